// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/messages.h"
#include "core/weighted_sum.h"
#include "tests/support/failure.h"

namespace perceptron {
namespace {

using testing::failsWith;

// The evaluation of a set sums several neurons side by side; each sum must be the one sum
// Compute and the trainings form, bit for bit, for every count of rows around the groups of four
// and two, over an odd count of axons.
TEST(WeightedSumsOfRows, EachRowIsTheSharedSum) {
  constexpr int kAxons = 97;
  std::vector<double> terms(kAxons);
  for (int j = 0; j < kAxons; ++j) terms[j] = std::sin(j + 1.0) * 1e3 / (j + 1);
  for (int rows : {1, 2, 3, 4, 5, 6, 9, 10}) {
    SCOPED_TRACE(rows);
    std::vector<double> weights(static_cast<std::size_t>(rows) * kAxons);
    for (std::size_t k = 0; k < weights.size(); ++k)
      weights[k] = std::cos(3.0 * k) * (k % 7 == 0 ? 1e6 : 1e-3);
    std::vector<double> sums(rows);
    weightedSumsOfRows(sums.data(), weights.data(), kAxons, terms.data(), kAxons, rows);
    for (int r = 0; r < rows; ++r) {
      double expected = 0;
      accumulateWeightedSum(expected, weights.data() + r * kAxons, terms.data(), kAxons);
      EXPECT_EQ(sums[r], expected) << r;
    }
  }
}

TEST(WeightedSumsOfRows, OverflowInAnyRowStops) {
  const double terms[] = {1e300, 1};
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    std::vector<double> weights(12, 1);
    weights[row * 2] = 1e300;
    std::vector<double> sums(6);
    EXPECT_TRUE(failsWith([&] { weightedSumsOfRows(sums.data(), weights.data(), 2, terms, 2, 6); },
                          messages::kFloatingPointOverflow));
  }
}

// The same weights laid out axon after axon, for one example or two at once, around the groups
// of eight, four, two and one.
TEST(WeightedSumsOfColumns, EachRowIsTheSharedSum) {
  constexpr int kAxons = 97;
  std::vector<double> terms(kAxons);
  std::vector<double> otherTerms(kAxons);
  for (int j = 0; j < kAxons; ++j) {
    terms[j] = std::sin(j + 1.0) * 1e3 / (j + 1);
    otherTerms[j] = std::cos(j * 0.7) * 1e-2 * (j + 1);
  }
  for (int rows : {1, 2, 3, 7, 8, 10, 15, 23}) {
    SCOPED_TRACE(rows);
    std::vector<double> weights(static_cast<std::size_t>(rows) * kAxons);
    for (std::size_t k = 0; k < weights.size(); ++k)
      weights[k] = std::cos(3.0 * k) * (k % 7 == 0 ? 1e6 : 1e-3);
    std::vector<double> columns(weights.size());
    for (int r = 0; r < rows; ++r)
      for (int j = 0; j < kAxons; ++j) columns[j * rows + r] = weights[r * kAxons + j];
    std::vector<double> one(rows);
    std::vector<double> first(rows);
    std::vector<double> second(rows);
    weightedSumsOfColumns(one.data(), columns.data(), terms.data(), kAxons, rows);
    weightedSumsOfColumns(first.data(), second.data(), columns.data(), terms.data(),
                          otherTerms.data(), kAxons, rows);
    for (int r = 0; r < rows; ++r) {
      double expected = 0;
      accumulateWeightedSum(expected, weights.data() + r * kAxons, terms.data(), kAxons);
      double otherExpected = 0;
      accumulateWeightedSum(otherExpected, weights.data() + r * kAxons, otherTerms.data(), kAxons);
      EXPECT_EQ(one[r], expected) << r;
      EXPECT_EQ(first[r], expected) << r;
      EXPECT_EQ(second[r], otherExpected) << r;
    }
  }
}

TEST(WeightedSumsOfColumns, OverflowInAnyRowOfEitherExampleStops) {
  const double terms[] = {1e300, 1};
  const double small[] = {1, 1};
  for (int row = 0; row < 11; ++row) {
    SCOPED_TRACE(row);
    std::vector<double> columns(22, 1);
    columns[row] = 1e300;  // axon 0 of the row
    std::vector<double> sums(11);
    std::vector<double> other(11);
    EXPECT_TRUE(failsWith([&] { weightedSumsOfColumns(sums.data(), columns.data(), terms, 2, 11); },
                          messages::kFloatingPointOverflow));
    EXPECT_TRUE(failsWith(
        [&] {
          weightedSumsOfColumns(sums.data(), other.data(), columns.data(), small, terms, 2, 11);
        },
        messages::kFloatingPointOverflow));
  }
}

}  // namespace
}  // namespace perceptron
