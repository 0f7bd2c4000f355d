// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One example through a trained layer, as Compute takes it from the main window's Input list:
// the raw inputs (squared with nonlinear synapses) and a 1 on the bias axon when the layer has
// one, the same sums in the same order, the same transfer; and the class it is given.

#include <cstddef>
#include <vector>

#include "core/example_set.h"
#include "core/neuron_rule.h"
#include "core/set_evaluation.h"

namespace perceptron {

struct ExampleAnswer {
  std::vector<double> outputs;  // one per neuron
  std::vector<double> sums;
  int answer = 0;  // the class given, from 0
};

// `inputs` holds the set's inputCount inputs; the layer has as many axons, or one more for the
// bias axon. FloatingPointError (overflow) as Compute has it.
ExampleAnswer answerOf(const LayerWeights& layer, const NeuronRule& rule, const double* inputs,
                       int inputCount);

// The lines of the main window's Input list for `inputs`: the inputs, and 1 for the bias axon.
std::vector<double> inputListOf(const LayerWeights& layer, const double* inputs, int inputCount);

// The examples of a labelled set (numbers from 0, increasing) that the layer gives a class
// other than their own.
std::vector<std::size_t> misclassifiedExamples(const LayerWeights& layer, const NeuronRule& rule,
                                               const ExampleSet& set);

}  // namespace perceptron
