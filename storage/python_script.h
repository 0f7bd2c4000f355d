// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The perceptron as one self-contained Python script: its weights, the transfer function with
// its parameters, the nonlinear-synapse choice, compute(x) as Compute (F9) computes it and
// predict(x) for a perceptron trained on a set. It needs the standard library only, and NumPy
// for weights_array().

#include <string>

#include "core/neuron_rule.h"
#include "core/perceptron_state.h"

namespace perceptron {

// CountError for counts beyond the matrix.
std::string pythonScript(const PerceptronState& state, const NeuronRule& rule);

}  // namespace perceptron
