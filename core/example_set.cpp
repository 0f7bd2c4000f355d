// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/example_set.h"

namespace perceptron {

TargetLevels targetLevelsFor(SFunction sFunction) {
  if (sFunction == SFunction::HyperbolicTangent) return {1, -1};
  return {1, 0};
}

std::vector<double> targetMatrix(const ExampleSet& set, TargetLevels levels, int classCount) {
  if (!set.hasLabels()) return set.targets;
  const std::size_t n = static_cast<std::size_t>(classCount > 0 ? classCount : set.targetCount);
  std::vector<double> targets(set.labels.size() * n, levels.low);
  for (std::size_t example = 0; example < set.labels.size(); ++example)
    targets[example * n + static_cast<std::size_t>(set.labels[example])] = levels.high;
  return targets;
}

}  // namespace perceptron
