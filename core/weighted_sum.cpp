// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/weighted_sum.h"

#include <cmath>

#include "core/errors.h"

namespace perceptron {

// Computes weighted sums in two stages: the inputs become terms once, then the terms meet the
// weight rows, singly or four at a time. The four-row path leaves a group with a sum out of range
// to the single-row path, which alone throws.
void synapseInputs(const WorkingVector& input, int axonCount, bool squared, double* terms) {
  for (int j = 1; j <= axonCount; ++j) {
    const double x = input[j];
    terms[j - 1] = squared ? x * x : x;
  }
}

void accumulateWeightedSum(double& sum, const double* weights, const double* terms, int axonCount) {
  double running = sum;
  for (int j = 0; j < axonCount; ++j) running = running + terms[j] * weights[j];
  // One test at the end is enough, because a running sum that has become infinite or NaN never
  // turns finite again.
  if (std::isfinite(running)) {
    sum = running;
    return;
  }
  // Rare: find the first term that left the range.
  running = sum;
  for (int j = 0; j < axonCount; ++j) {
    const double next = running + terms[j] * weights[j];
    // From a sum of 0, two products of 1e308 stop at the second and leave 1e308.
    if (!std::isfinite(terms[j]) || !std::isfinite(next)) break;
    running = next;
  }
  sum = running;
  throw FloatingPointError(FloatingPointFault::Overflow);
}

void weightedSumsOfRows(double* sums, const double* weights, std::size_t stride,
                        const double* terms, int axonCount, int rows) {
  int r = 0;
  for (; r + 4 <= rows; r += 4) {
    const double* w0 = weights + static_cast<std::size_t>(r) * stride;
    const double* w1 = w0 + stride;
    const double* w2 = w1 + stride;
    const double* w3 = w2 + stride;
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int j = 0; j < axonCount; ++j) {
      const double x = terms[j];
      s0 = s0 + x * w0[j];
      s1 = s1 + x * w1[j];
      s2 = s2 + x * w2[j];
      s3 = s3 + x * w3[j];
    }
    // Nothing of this group is stored yet and r still names its first row, so the loop below
    // redoes it from there.
    if (!(std::isfinite(s0) && std::isfinite(s1) && std::isfinite(s2) && std::isfinite(s3))) break;
    sums[r] = s0;
    sums[r + 1] = s1;
    sums[r + 2] = s2;
    sums[r + 3] = s3;
  }
  // The rest, and a group that left the range, row by row with the overflow's own reporting.
  for (; r < rows; ++r) {
    sums[r] = 0;
    accumulateWeightedSum(sums[r], weights + static_cast<std::size_t>(r) * stride, terms,
                          axonCount);
  }
}

}  // namespace perceptron
