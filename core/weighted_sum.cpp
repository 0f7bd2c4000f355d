// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/weighted_sum.h"

#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// `Width` rows side by side, each its own chain of additions in axon order. False, with nothing
// stored, when a sum leaves the range.
template <int Width>
bool rowGroup(double* sums, const double* weights, std::size_t stride, const double* terms,
              int axonCount) {
  const double* w[Width];
  double s[Width];
#pragma GCC unroll 4
  for (int q = 0; q < Width; ++q) {
    w[q] = weights + static_cast<std::size_t>(q) * stride;
    s[q] = 0;
  }
  int j = 0;
#if defined(__SSE2__)
  if constexpr (Width % 2 == 0) {
    // Two rows to a register: the two axons j and j + 1 of rows q and q + 1 are rearranged into
    // the pairs (q, q + 1) of axon j and of axon j + 1, and each lane adds its terms in order.
    __m128d acc[Width / 2];
#pragma GCC unroll 4
    for (int p = 0; p < Width / 2; ++p) acc[p] = _mm_setzero_pd();
    for (; j + 2 <= axonCount; j += 2) {
      const __m128d x0 = _mm_set1_pd(terms[j]);
      const __m128d x1 = _mm_set1_pd(terms[j + 1]);
#pragma GCC unroll 4
      for (int p = 0; p < Width / 2; ++p) {
        const __m128d a = _mm_loadu_pd(w[2 * p] + j);
        const __m128d b = _mm_loadu_pd(w[2 * p + 1] + j);
        acc[p] = _mm_add_pd(acc[p], _mm_mul_pd(x0, _mm_unpacklo_pd(a, b)));
        acc[p] = _mm_add_pd(acc[p], _mm_mul_pd(x1, _mm_unpackhi_pd(a, b)));
      }
    }
#pragma GCC unroll 4
    for (int p = 0; p < Width / 2; ++p) {
      _mm_storel_pd(&s[2 * p], acc[p]);
      _mm_storeh_pd(&s[2 * p + 1], acc[p]);
    }
  }
#endif
  for (; j < axonCount; ++j) {
    const double x = terms[j];
#pragma GCC unroll 4
    for (int q = 0; q < Width; ++q) s[q] = s[q] + x * w[q][j];
  }
  bool finite = true;
#pragma GCC unroll 4
  for (int q = 0; q < Width; ++q) finite = finite && std::isfinite(s[q]);
  if (!finite) return false;
#pragma GCC unroll 4
  for (int q = 0; q < Width; ++q) sums[q] = s[q];
  return true;
}

}  // namespace

void weightedSumsOfRows(double* sums, const double* weights, std::size_t stride,
                        const double* terms, int axonCount, int rows) {
  const auto at = [&](int r) { return weights + static_cast<std::size_t>(r) * stride; };
  int r = 0;
  bool finite = true;
  for (; finite && r + 4 <= rows; r += 4)
    finite = rowGroup<4>(sums + r, at(r), stride, terms, axonCount);
  if (finite && r + 2 <= rows) {
    finite = rowGroup<2>(sums + r, at(r), stride, terms, axonCount);
    if (finite) r += 2;
  } else if (!finite) {
    r -= 4;
  }
  // The last row, and a group that left the range, row by row with the overflow's own
  // reporting.
  for (; r < rows; ++r) {
    sums[r] = 0;
    accumulateWeightedSum(sums[r], at(r), terms, axonCount);
  }
}

namespace {

// `Width` rows of `Examples` examples at a time; every row's sum is its own chain of additions
// in axon order, two rows to a vector register where there are such registers.
template <int Width, int Examples>
void columnGroup(double* const* sums, const double* columns, const double* const* terms,
                 int axonCount, int rows) {
  const std::size_t step = static_cast<std::size_t>(rows);
#if defined(__SSE2__)
  if constexpr (Width % 2 == 0) {
    __m128d acc[Examples][Width / 2];
#pragma GCC unroll 8
    for (int e = 0; e < Examples; ++e)
#pragma GCC unroll 8
      for (int q = 0; q < Width / 2; ++q) acc[e][q] = _mm_setzero_pd();
    const double* c = columns;
    for (int j = 0; j < axonCount; ++j, c += step) {
      __m128d w[Width / 2];
#pragma GCC unroll 8
      for (int q = 0; q < Width / 2; ++q) w[q] = _mm_loadu_pd(c + 2 * q);
#pragma GCC unroll 8
      for (int e = 0; e < Examples; ++e) {
        const __m128d x = _mm_set1_pd(terms[e][j]);
#pragma GCC unroll 8
        for (int q = 0; q < Width / 2; ++q) acc[e][q] = _mm_add_pd(acc[e][q], _mm_mul_pd(x, w[q]));
      }
    }
#pragma GCC unroll 8
    for (int e = 0; e < Examples; ++e)
#pragma GCC unroll 8
      for (int q = 0; q < Width / 2; ++q) _mm_storeu_pd(sums[e] + 2 * q, acc[e][q]);
    return;
  }
#endif
  double acc[Examples][Width] = {};
  const double* c = columns;
  for (int j = 0; j < axonCount; ++j, c += step)
#pragma GCC unroll 8
    for (int e = 0; e < Examples; ++e) {
      const double x = terms[e][j];
#pragma GCC unroll 8
      for (int q = 0; q < Width; ++q) acc[e][q] = acc[e][q] + x * c[q];
    }
#pragma GCC unroll 8
  for (int e = 0; e < Examples; ++e)
#pragma GCC unroll 8
    for (int q = 0; q < Width; ++q) sums[e][q] = acc[e][q];
}

template <int Examples>
void sumsOfColumns(double* const* sums, const double* columns, const double* const* terms,
                   int axonCount, int rows) {
  double* at[Examples];
  auto group = [&]<int Width>(int r) {
    for (int e = 0; e < Examples; ++e) at[e] = sums[e] + r;
    columnGroup<Width, Examples>(at, columns + r, terms, axonCount, rows);
  };
  int r = 0;
  for (; r + 8 <= rows; r += 8) group.template operator()<8>(r);
  if (r + 4 <= rows) {
    group.template operator()<4>(r);
    r += 4;
  }
  if (r + 2 <= rows) {
    group.template operator()<2>(r);
    r += 2;
  }
  if (r < rows) group.template operator()<1>(r);
  for (int e = 0; e < Examples; ++e)
    for (r = 0; r < rows; ++r) {
      if (std::isfinite(sums[e][r])) continue;
      // A sum that left the range, again with the overflow's own reporting.
      std::vector<double> row(static_cast<std::size_t>(axonCount));
      for (int j = 0; j < axonCount; ++j)
        row[static_cast<std::size_t>(j)] =
            columns[static_cast<std::size_t>(j) * static_cast<std::size_t>(rows) +
                    static_cast<std::size_t>(r)];
      sums[e][r] = 0;
      accumulateWeightedSum(sums[e][r], row.data(), terms[e], axonCount);
    }
}

}  // namespace

void weightedSumsOfColumns(double* sums, const double* columns, const double* terms, int axonCount,
                           int rows) {
  sumsOfColumns<1>(&sums, columns, &terms, axonCount, rows);
}

void weightedSumsOfColumns(double* sums, double* otherSums, const double* columns,
                           const double* terms, const double* otherTerms, int axonCount, int rows) {
  double* const both[2] = {sums, otherSums};
  const double* const bothTerms[2] = {terms, otherTerms};
  sumsOfColumns<2>(both, columns, bothTerms, axonCount, rows);
}

}  // namespace perceptron
