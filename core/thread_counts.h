// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How many threads a piece of work is worth: the rules that the short-lived threads of
// forEachSlice and the kept threads of a WorkerPool share.

#include <algorithm>
#include <cmath>

namespace perceptron {

// 0 asks for every core; 1 runs everything on the calling thread.
inline constexpr int kAllCores = 0;

// The cores this process may run on: those of its CPU affinity where the system tells it
// (taskset, a container's cpuset), else all the machine has.
int availableCores();

inline int threadCountFor(int requested, int rows) {
  const int threads = requested > 0 ? requested : availableCores();
  return std::clamp(threads, 1, std::max(rows, 1));
}

// Threads worth starting for `rows` rows of `cellsPerRow` cells each: a thread costs about as
// much to start as some ten thousand cells of work, so small perceptrons stay on one thread.
inline int threadCountForCells(int requested, int rows, long long cellsPerRow) {
  constexpr long long kCellsPerThread = 32768;
  const long long cells = static_cast<long long>(rows) * std::max(cellsPerRow, 1LL);
  const long long worthwhile = std::max(1LL, cells / kCellsPerThread);
  return static_cast<int>(std::min<long long>(threadCountFor(requested, rows), worthwhile));
}

// What it costs to put one more thread to work: starting and joining a new one (with the caches
// it starts cold on), or waking one kept in a WorkerPool. A wake costs a fraction of a start,
// and a pool thread that wakes late leaves its chunks to the others.
inline constexpr double kThreadStartNanoseconds = 120'000;
inline constexpr double kPoolThreadWakeNanoseconds = 4'000;

// Threads worth putting to work on the weighted sums of `rows` neurons of `axons` axons each. A
// sum costs its cells, and every further thread its start, so the time
// work / threads + start × threads is least near threads = √(work / start): the largest
// perceptron's sums are over before a new thread would help, and take seven of a pool. The sums
// of a few neurons run side by side, a quarter of a nanosecond a cell.
inline int threadCountForSums(int requested, int rows, int axons,
                              double startNanoseconds = kThreadStartNanoseconds) {
  constexpr double kNanosecondsPerCell = 0.25;
  const double work = static_cast<double>(rows) * std::max(axons, 1) * kNanosecondsPerCell;
  const int worthwhile = std::max(1, static_cast<int>(std::sqrt(work / startNanoseconds)));
  return std::min(threadCountFor(requested, rows), worthwhile);
}

}  // namespace perceptron
