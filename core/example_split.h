// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which examples train and which test.

#include <cstddef>
#include <vector>

#include "core/example_set.h"
#include "core/shuffle_generator.h"

namespace perceptron {

struct ExampleSplit {
  std::vector<std::size_t> training;  // example numbers, increasing
  std::vector<std::size_t> test;      // example numbers, increasing
};

// Puts `testShare` (0 .. 1) of the examples into the test part, chosen by `random`. With labels
// every class gives its own share, rounded to the nearest whole example, so that the test part
// has the classes in the proportions of the set.
ExampleSplit splitExamples(const ExampleSet& set, double testShare, ShuffleGenerator& random);

}  // namespace perceptron
