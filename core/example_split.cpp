// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/example_split.h"

#include <algorithm>
#include <cmath>

namespace perceptron {

namespace {

// Splits example numbers into training and test parts by shuffling a group and cutting it at the
// rounded share. Labelled sets are cut class by class, others as one group, all drawing on the
// same generator in turn.
void takeShare(std::vector<std::size_t> members, double share, ShuffleGenerator& random,
               ExampleSplit& split) {
  random.shuffle(members);
  // Halves round away from zero: a share of 0.25 of 10 members is 2.5, so 3 go to the test part.
  const auto testCount =
      static_cast<std::size_t>(std::llround(share * static_cast<double>(members.size())));
  split.test.insert(split.test.end(), members.begin(), members.begin() + testCount);
  split.training.insert(split.training.end(), members.begin() + testCount, members.end());
}

}  // namespace

ExampleSplit splitExamples(const ExampleSet& set, double testShare, ShuffleGenerator& random) {
  // A share above 1 would put the cut past the end of the members.
  const double share = std::clamp(testShare, 0.0, 1.0);
  ExampleSplit split;
  const std::size_t count = set.size();
  if (set.hasLabels()) {
    std::vector<std::vector<std::size_t>> classes(static_cast<std::size_t>(set.targetCount));
    // Labels serve as indices here, so each must lie from 0 to targetCount - 1.
    for (std::size_t example = 0; example < count; ++example)
      classes[static_cast<std::size_t>(set.labels[example])].push_back(example);
    for (auto& members : classes) takeShare(std::move(members), share, random, split);
  } else {
    std::vector<std::size_t> all(count);
    for (std::size_t example = 0; example < count; ++example) all[example] = example;
    takeShare(std::move(all), share, random, split);
  }
  // The shuffle decides only membership; sorting restores the increasing order the header
  // promises.
  std::sort(split.training.begin(), split.training.end());
  std::sort(split.test.begin(), split.test.end());
  return split;
}

}  // namespace perceptron
