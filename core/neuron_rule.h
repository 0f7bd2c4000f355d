// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rule of a training on a set of examples.

#include "core/transfer.h"

namespace perceptron {

// The function, its parameters and the rule's rate and accuracy, fixed for one training.
struct NeuronRule {
  SFunction sFunction = SFunction::None;
  double delay = 0;
  double slope = 0;
  double learningRate = 1;
  double accuracy = 0.0001;
  bool nonlinearSynapses = false;
};

}  // namespace perceptron
