// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The synapse map: one text line per neuron, each weight as its scientific cell text after four
// blanks (weights of 0 or more) or three blanks (negative weights), so every entry takes 25
// characters and the columns line up.

#include "core/line_buffer.h"
#include "core/parallel.h"
#include "core/perceptron_state.h"

namespace perceptron {

// No lines when NeuronCount <= 0; empty lines when AxonCount is 0. The rows are formatted on
// `threads` threads into one buffer; the text is the same for any number.
LineBuffer synapseMapLines(const PerceptronState& state, int threads = kAllCores);

}  // namespace perceptron
