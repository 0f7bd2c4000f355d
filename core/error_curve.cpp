// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_curve.h"

#include <algorithm>
#include <cmath>

namespace perceptron {

// Keeps the size of an error per pass as a list of least and greatest values over equal spans of
// passes. Each new pass either widens the last bucket or opens another; a full list is first
// halved by doubling the span. Restarting returns the span to one pass and keeps the capacity.
void ErrorCurve::restart(int neuron) {
  neuron_ = neuron;
  lastPass_ = 0;
  width_ = 1;
  buckets_.clear();
}

void ErrorCurve::add(std::int64_t pass, double error) {
  const double magnitude = std::fabs(error);
  lastPass_ = pass;
  // Integer division finds the span's first pass: with width_ 4, pass 7 gives 6 / 4 * 4 + 1 = 5.
  const std::int64_t firstPass = (pass - 1) / width_ * width_ + 1;
  if (!buckets_.empty() && buckets_.back().firstPass == firstPass) {
    Bucket& bucket = buckets_.back();
    bucket.least = std::min(bucket.least, magnitude);
    bucket.greatest = std::max(bucket.greatest, magnitude);
    return;
  }
  if (static_cast<int>(buckets_.size()) == capacity_) {
    mergeNeighbours();
    // The width has doubled, so firstPass must be worked out again; the pass may now belong to the
    // last merged bucket.
    add(pass, error);
    return;
  }
  buckets_.push_back({firstPass, magnitude, magnitude});
}

void ErrorCurve::mergeNeighbours() {
  width_ *= 2;
  std::vector<Bucket> merged;
  merged.reserve(buckets_.size() / 2 + 1);
  for (const Bucket& bucket : buckets_) {
    const std::int64_t firstPass = (bucket.firstPass - 1) / width_ * width_ + 1;
    if (!merged.empty() && merged.back().firstPass == firstPass) {
      merged.back().least = std::min(merged.back().least, bucket.least);
      merged.back().greatest = std::max(merged.back().greatest, bucket.greatest);
    } else {
      merged.push_back({firstPass, bucket.least, bucket.greatest});
    }
  }
  buckets_ = std::move(merged);
}

}  // namespace perceptron
