// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace perceptron {
namespace {

TEST(ErrorCurve, AMillionPassesStayWithinItsBucketsAndKeepTheExtremes) {
  ErrorCurve curve(512);
  curve.restart(3);
  double least = INFINITY;
  double greatest = 0;
  for (std::int64_t pass = 1; pass <= 1'000'000; ++pass) {
    // A slow decline with a spike and a dip that must survive every merge.
    double error = -1000.0 / static_cast<double>(pass);
    // Without these two passes the magnitudes would lie between 0.001 and 1000, so both extremes
    // sit in the middle of the run, where buckets get merged.
    if (pass == 777'777) error = 5e6;
    if (pass == 123'457) error = 1e-12;
    least = std::min(least, std::fabs(error));
    greatest = std::max(greatest, std::fabs(error));
    curve.add(pass, error);
  }
  EXPECT_EQ(curve.neuron(), 3);
  EXPECT_EQ(curve.lastPass(), 1'000'000);
  ASSERT_LE(curve.buckets().size(), 512u);
  EXPECT_GE(curve.buckets().size(), 256u) << "merging halves, never more";
  double seenLeast = INFINITY;
  double seenGreatest = 0;
  std::int64_t previous = 0;
  // Starting from 0, each first pass must be above the one before, so the buckets stay in order
  // and none starts at the same pass as another.
  for (const auto& bucket : curve.buckets()) {
    EXPECT_GT(bucket.firstPass, previous);
    EXPECT_LE(bucket.least, bucket.greatest);
    previous = bucket.firstPass;
    seenLeast = std::min(seenLeast, bucket.least);
    seenGreatest = std::max(seenGreatest, bucket.greatest);
  }
  // Exact equality holds because a merge has only to pick the smaller or larger of two values;
  // averaging would lose both extremes.
  EXPECT_EQ(seenLeast, least);
  EXPECT_EQ(seenGreatest, greatest);
  EXPECT_EQ(curve.buckets().front().firstPass, 1);
  // Pass 1 has the error -1000, so the curve keeps magnitudes without their sign.
  EXPECT_EQ(curve.buckets().front().greatest, 1000);
}

TEST(ErrorCurve, FewPassesKeepEveryPassAndARestartForgetsThem) {
  ErrorCurve curve(16);
  curve.restart(1);
  for (std::int64_t pass = 1; pass <= 10; ++pass) curve.add(pass, -0.5 * static_cast<double>(pass));
  ASSERT_EQ(curve.buckets().size(), 10u);
  EXPECT_EQ(curve.passesPerBucket(), 1);
  // The fourth pass has the error -0.5 * 4 = -2. Ten passes fit into 16 buckets, so none is
  // merged.
  EXPECT_EQ(curve.buckets()[3].least, 2);
  curve.restart(2);
  EXPECT_TRUE(curve.buckets().empty());
  EXPECT_EQ(curve.neuron(), 2);
}

}  // namespace
}  // namespace perceptron
