// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A set of examples for training by epochs: M inputs per example and either N target values
// or one class label from 0 to N - 1, which becomes N one-hot targets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/transfer.h"

namespace perceptron {

// Bounds like the perceptron's: at most 1000 inputs and 1000 targets or classes, and a
// million examples.
inline constexpr std::size_t kMaxExamples = 1'000'000;

struct ExampleSet {
  std::size_t exampleCount = 0;
  int inputCount = 0;           // M
  int targetCount = 0;          // N: the target columns, or the classes when there are labels
  std::vector<double> inputs;   // example after example, M values each
  std::vector<double> targets;  // example after example, N values each; empty with labels
  std::vector<int> labels;      // one class per example, or empty with target columns

  std::size_t size() const { return exampleCount; }
  bool hasLabels() const { return !labels.empty(); }
  const double* input(std::size_t example) const {
    return inputs.data() + example * static_cast<std::size_t>(inputCount);
  }
};

// The values a one-hot target takes: 1 for the example's own class and 0 for the others, or
// -1 for the others with the hyperbolic tangent, whose outputs run from -1 to 1.
struct TargetLevels {
  double high = 1;
  double low = 0;
};
TargetLevels targetLevelsFor(SFunction sFunction);

// The targets of every example, example after example, N values each: the target columns as
// they are, or one-hot targets built from the labels with `levels` for `classCount` classes
// (0: the set's own; more when the set lacks the last classes of a layer it is checked on).
std::vector<double> targetMatrix(const ExampleSet& set, TargetLevels levels, int classCount = 0);

}  // namespace perceptron
