// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/weight_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace perceptron {

namespace {

// |w| by buckets of the largest one, so that the rank is found in one pass and a second one
// looks only at the bucket that holds it; a million weights need no copy.
constexpr int kBuckets = 4096;

// A weight the state cannot hold (infinite or NaN) would have no place in the buckets; it is
// left out, and a picture draws it at full colour or as neutral.
template <class Visit>
void forEachMagnitude(const ShownWeights& shown, Visit visit) {
  const int columns = shown.columns();
  for (int neuron = shown.firstNeuron; neuron < shown.firstNeuron + shown.neurons; ++neuron) {
    const double* row = shown.weights->row(neuron);
    for (int axon = 0; axon < columns; ++axon)
      if (std::isfinite(row[axon])) visit(std::fabs(row[axon]));
  }
}

int bucketOf(double magnitude, double largest) {
  const double place = magnitude / largest * kBuckets;
  return std::min(kBuckets - 1, static_cast<int>(place));
}

}  // namespace

double weightScaleLimit(const ShownWeights& shown, double percentile) {
  if (shown.weights == nullptr || shown.neurons <= 0 || shown.columns() <= 0) return 0;
  std::int64_t count = 0;
  double largest = 0;
  forEachMagnitude(shown, [&](double magnitude) {
    largest = std::max(largest, magnitude);
    ++count;
  });
  if (largest == 0 || percentile >= 100) return largest;
  // The nearest rank: the k-th smallest magnitude, k = ⌈p/100 · count⌉, at least the first.
  const auto rank = std::clamp<std::int64_t>(
      static_cast<std::int64_t>(std::ceil(std::max(0.0, percentile) / 100 * count)), 1, count);

  std::vector<std::int64_t> buckets(kBuckets, 0);
  forEachMagnitude(shown, [&](double magnitude) { ++buckets[bucketOf(magnitude, largest)]; });
  std::int64_t below = 0;
  int bucket = 0;
  while (below + buckets[bucket] < rank) below += buckets[bucket++];

  std::vector<double> inBucket;
  inBucket.reserve(static_cast<std::size_t>(buckets[bucket]));
  forEachMagnitude(shown, [&](double magnitude) {
    if (bucketOf(magnitude, largest) == bucket) inBucket.push_back(magnitude);
  });
  const auto nth = inBucket.begin() + (rank - below - 1);
  std::nth_element(inBucket.begin(), nth, inBucket.end());
  return *nth;
}

double weightShade(double weight, double limit) {
  if (!(limit > 0)) return 0;
  return std::clamp(weight / limit, -1.0, 1.0);
}

}  // namespace perceptron
