// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/example_set.h"

#include "core/number_text.h"

namespace perceptron {

// Gives classes their display text and builds the full table of target values, using the levels
// the transfer function's row supplies.
std::string classNameOf(const std::vector<std::string>& names, int k) {
  const auto at = static_cast<std::size_t>(k);
  return k >= 0 && at < names.size() && !names[at].empty() ? names[at] : integerText(k);
}

TargetLevels targetLevelsFor(SFunction sFunction) {
  const TransferFunction* row = transferFunction(sFunction);
  return row != nullptr ? row->levels : TargetLevels{};
}

std::vector<double> targetMatrix(const ExampleSet& set, TargetLevels levels, int classCount) {
  // Target columns are copied as they stand; levels and classCount play no part.
  if (!set.hasLabels()) return set.targets;
  const ExampleTargets targets(set, levels, classCount);
  std::vector<double> table;
  table.reserve(set.labels.size() * static_cast<std::size_t>(targets.count()));
  // Label 1 of three classes gives low, high, low; with classCount 4 another low follows.
  for (std::size_t example = 0; example < set.labels.size(); ++example)
    for (int target = 0; target < targets.count(); ++target)
      table.push_back(targets.at(example, target));
  return table;
}

}  // namespace perceptron
