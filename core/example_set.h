// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A set of examples for training by epochs: M inputs per example and either N target values
// or one class label from 0 to N - 1, which becomes N one-hot targets. The classes may have
// names: those of a class column of text, or a header's names of the target columns.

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
  // N names, class after class; empty when the classes go by their numbers.
  std::vector<std::string> classNames;
  // With labels: the line of the file where each class first appears (0 for a number no
  // example has), so that a test file's class can be refused where it stands.
  std::vector<std::size_t> classLines;

  std::size_t size() const { return exampleCount; }
  bool hasLabels() const { return !labels.empty(); }
  const double* input(std::size_t example) const {
    return inputs.data() + example * static_cast<std::size_t>(inputCount);
  }
};

// What class `k` is called: its name, or its number when the classes have none.
std::string classNameOf(const std::vector<std::string>& names, int k);

// The levels of the function's row in the transfer table; 1 and 0 for a value outside it.
TargetLevels targetLevelsFor(SFunction sFunction);

// The targets of the examples as the training and the evaluation ask for them, N per example:
// the target columns as they stand, or the one-hot value of a label made when it is asked for,
// so that a million labelled examples of a thousand classes never need the 8 GB a full table
// of their targets would take. It refers to the set, which must outlive it.
class ExampleTargets {
 public:
  // `classCount` as for targetMatrix below.
  ExampleTargets(const ExampleSet& set, TargetLevels levels, int classCount = 0)
      : set_(&set),
        levels_(levels),
        count_(set.hasLabels() && classCount > 0 ? classCount : set.targetCount) {}
  int count() const { return count_; }
  double at(std::size_t example, int target) const {
    if (set_->hasLabels()) return set_->labels[example] == target ? levels_.high : levels_.low;
    return set_
        ->targets[example * static_cast<std::size_t>(count_) + static_cast<std::size_t>(target)];
  }

 private:
  const ExampleSet* set_;
  TargetLevels levels_;
  int count_;
};

// The targets of every example, example after example, N values each: the target columns as
// they are, or one-hot targets built from the labels with `levels` for `classCount` classes
// (0: the set's own; more when the set lacks the last classes of a layer it is checked on).
std::vector<double> targetMatrix(const ExampleSet& set, TargetLevels levels, int classCount = 0);

}  // namespace perceptron
