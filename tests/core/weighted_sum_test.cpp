// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/weighted_sum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "tests/support/failure.h"

namespace perceptron {
namespace {

using testing::failsWith;

// Compute, the iterative training and every later training call this one sum, so that the
// output the training sees is the very value Compute shows for the same weights.
TEST(WeightedSum, AddsTheTermsInAxonOrderRoundingEveryTerm) {
  constexpr int kAxons = 1000;
  WorkingVector input{};
  std::vector<double> weights(kAxons);
  for (int j = 1; j <= kAxons; ++j) {
    input[j] = std::sin(j) * 1e3 / j;
    weights[j - 1] = std::cos(3.0 * j) * (j % 7 == 0 ? 1e6 : 1e-3);
  }
  for (bool nonlinear : {false, true}) {
    SCOPED_TRACE(nonlinear);
    std::vector<double> terms(kAxons);
    synapseInputs(input, kAxons, nonlinear, terms.data());

    // The reference: one product and one rounded addition after another.
    volatile double expected = 0;
    for (int j = 1; j <= kAxons; ++j) {
      const volatile double x = nonlinear ? input[j] * input[j] : input[j];
      const volatile double product = x * weights[j - 1];
      expected = expected + product;
    }
    double sum = 0;
    accumulateWeightedSum(sum, weights.data(), terms.data(), kAxons);
    EXPECT_EQ(sum, expected);
  }
}

TEST(WeightedSum, StartsFromTheSumItIsGiven) {
  const double weights[] = {2, 3};
  const double terms[] = {1, 1};
  double sum = 0.5;
  accumulateWeightedSum(sum, weights, terms, 2);
  EXPECT_EQ(sum, 5.5);
}

TEST(WeightedSum, OverflowStopsWithTheSumOfTheTermsBefore) {
  const struct {
    const char* name;
    std::vector<double> weights;
    std::vector<double> terms;
    double sumBefore;
  } cases[] = {
      {"in the first term", {1e308, 1}, {10, 1}, 0},
      {"in a middle sum", {1, 2, 1e308, 1e308, 5}, {1, 1, 1, 1, 1}, 3 + 1e308},
      {"in a squared input", {1, 1, 1}, {2, INFINITY, 3}, 2},
      {"an infinite term times a zero weight", {1, 0}, {4, INFINITY}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double sum = 0;
    EXPECT_TRUE(failsWith<FloatingPointError>(
        [&] {
          accumulateWeightedSum(sum, c.weights.data(), c.terms.data(),
                                static_cast<int>(c.weights.size()));
        },
        messages::kFloatingPointOverflow));
    EXPECT_EQ(sum, c.sumBefore);
  }
}

}  // namespace
}  // namespace perceptron
