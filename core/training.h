// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Train command: reads the Result and Input lists, shows each neuron's training target in
// the Tran list, then sets the weights in one sweep or trains them iteratively.

#include "core/perceptron_state.h"
#include "core/ports.h"
#include "core/training_outcome.h"

namespace perceptron {

// Uses OutputVector as the last forward pass or training left it. The outcome is that of the
// iterative training, and complete when the weights were assigned directly or not at all.
// ConversionError for a Result or Input line that is not a number (a missing line reads as
// empty); FloatingPointError for the faults of the targets, the assignment and the training.
TrainingOutcome trainCommand(PerceptronState& state, const TextList& result, const TextList& input,
                             TextList& tran, const Selections& selections,
                             TrainingMonitor& monitor);

}  // namespace perceptron
