// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests and benchmarks of the training on example sets share.

#include "core/neuron_rule.h"

namespace perceptron::testing {

// The classic perceptron: Heaviside steps, the rate 1 and a small accuracy.
inline NeuronRule heavisideRule() {
  NeuronRule rule;
  rule.sFunction = SFunction::Heaviside;
  rule.learningRate = 1;
  rule.accuracy = 0.0001;
  return rule;
}

}  // namespace perceptron::testing
