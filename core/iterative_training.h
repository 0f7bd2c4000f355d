// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The delta-rule training, neuron by neuron, until each output is within the accuracy of its
// result, a neuron has used up its passes, or the monitor stops it.

#include <cstdint>

#include "core/parallel.h"
#include "core/perceptron_state.h"
#include "core/ports.h"
#include "core/training_outcome.h"

namespace perceptron {

inline constexpr std::int64_t kPassLimitPerNeuron = 1'000'000;

// Reads InputVector, ResultVector, the parameters and the selections (once, at the start);
// writes Weights rows 1..N, columns 1..M, and OutputVector 1..N (each neuron's output of its
// last pass, before that pass's update). FloatingPointError (overflow) stops it with the values
// reached. On several threads the neurons train side by side, and the monitor, the outcome and
// the state at the end (after a stop or an overflow too) are exactly those of one thread.
TrainingOutcome iterativeTraining(PerceptronState& state, const Selections& selections,
                                  TrainingMonitor& monitor,
                                  std::int64_t passLimit = kPassLimitPerNeuron,
                                  int threads = kAllCores);

}  // namespace perceptron
