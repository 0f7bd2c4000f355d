// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-written digits that Debian's python3-sklearn ships: 1797 examples of 8 x 8 pixels.

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/epoch_training.h"
#include "storage/example_file.h"
#include "tests/support/set_training.h"

namespace perceptron {
namespace {

using testing::Silent;

// Trains on the whole digits set twice with the same options except the thread setting. The first
// result must reach a minimum accuracy on the held-out examples, and the second must match its
// weights and confusion counts exactly.
TEST(Digits, HeavisideWithBiasAndScalingReachesTheTestAccuracy) {
  ASSERT_TRUE(std::filesystem::exists(DIGITS_PATH))
      << DIGITS_PATH << " is missing: tools/install-deps.sh installs python3-sklearn";
  const ExampleSet set = readExampleFile(DIGITS_PATH, 0);
  ASSERT_EQ(set.size(), 1797u);
  ASSERT_EQ(set.inputCount, 64);
  ASSERT_EQ(set.targetCount, 10);

  EpochOptions options;  // 30 epochs, bias, scaling, 30 % stratified test share, seed 1
  options.threads = 1;
  Silent monitor;
  const SetTrainingResult one =
      trainOnSet(set, nullptr, testing::heavisideRule(), options, {}, monitor);
  // The 30 % share of 1797 examples is 539, so an accuracy of 0.94 needs at least 507 right
  // answers.
  EXPECT_EQ(one.test.exampleCount, 539u);
  EXPECT_GE(one.test.accuracy(), 0.94) << one.test.correct << " of " << one.test.exampleCount;
  RecordProperty("test_accuracy", std::to_string(one.test.accuracy()));

  options.threads = 0;
  const SetTrainingResult all =
      trainOnSet(set, nullptr, testing::heavisideRule(), options, {}, monitor);
  // The sizes must agree first, because memcmp reads that many bytes from both arrays. Comparing
  // bytes allows no rounding difference between the runs.
  ASSERT_EQ(all.layer.weights.size(), one.layer.weights.size());
  EXPECT_EQ(std::memcmp(all.layer.weights.data(), one.layer.weights.data(),
                        one.layer.weights.size() * sizeof(double)),
            0);
  EXPECT_EQ(all.test.confusion.counts, one.test.confusion.counts);
}

}  // namespace
}  // namespace perceptron
