// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests and benchmarks of the training on example sets share.

#include <cstdint>

#include "core/neuron_rule.h"
#include "core/ports.h"

namespace perceptron::testing {

// The classic perceptron: Heaviside steps, the rate 1 and a small accuracy.
inline NeuronRule heavisideRule() {
  NeuronRule rule;
  rule.sFunction = SFunction::Heaviside;
  rule.learningRate = 1;
  rule.accuracy = 0.0001;
  return rule;
}

// A monitor that lets every training run to its end and shows nothing.
class Silent : public EpochMonitor {
 public:
  bool working(std::int64_t, std::int64_t) override { return true; }
  bool epochDone(const EpochFigures&) override { return true; }
};

}  // namespace perceptron::testing
