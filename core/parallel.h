// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Work over independent rows (neurons, lines) shared out among threads. Every caller keeps the
// results identical to one thread: each row is computed by exactly the code the sequential
// order runs, and whatever depends on the order (the first error, progress) is settled by the
// caller afterwards, row by row.

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>
#include <vector>

#include "core/worker_pool.h"

namespace perceptron {

// 0 asks for every core; 1 runs everything on the calling thread.
inline constexpr int kAllCores = 0;

// The cores this process may run on: those of its CPU affinity where the system tells it
// (taskset, a container's cpuset), else all the machine has.
inline int availableCores() {
#if defined(__linux__)
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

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

// What it costs to put one more thread to work: starting and joining a new one, or waking one
// kept in a WorkerPool. A wake costs a fraction of a start, and a pool thread that wakes late
// leaves its chunks to the others.
inline constexpr double kThreadStartNanoseconds = 45'000;
inline constexpr double kPoolThreadWakeNanoseconds = 4'000;

// Threads worth putting to work on the weighted sums of `rows` neurons of `axons` axons each. A
// sum costs about a nanosecond a cell, and every further thread its start, so the time
// work / threads + start × threads is least near threads = √(work / start): five new threads
// for the largest perceptron rather than every core, and every core of a pool.
inline int threadCountForSums(int requested, int rows, int axons,
                              double startNanoseconds = kThreadStartNanoseconds) {
  constexpr double kNanosecondsPerCell = 1.3;
  const double work = static_cast<double>(rows) * std::max(axons, 1) * kNanosecondsPerCell;
  const int worthwhile = std::max(1, static_cast<int>(std::sqrt(work / startNanoseconds)));
  return std::min(threadCountFor(requested, rows), worthwhile);
}

// Calls work(begin, end) for contiguous slices of [0, rows), the first slice on the calling
// thread, and returns when every slice is done: on new threads, or on the threads of `pool`
// when one is given. An exception thrown by a slice is rethrown here (the one of the lowest
// slice); callers that need the first failing row catch inside their slices instead.
template <class Work>
void forEachSlice(int rows, int threads, Work work, WorkerPool* pool = nullptr) {
  threads = threadCountFor(threads, rows);
  if (pool != nullptr) threads = std::min(threads, pool->threads());
  if (threads == 1) {
    work(0, rows);
    return;
  }
  // A pool's threads take several slices each, so that one that wakes late leaves its share to
  // the others instead of holding them up.
  constexpr int kSlicesPerPooledThread = 4;
  const int slices = pool != nullptr ? std::min(rows, threads * kSlicesPerPooledThread) : threads;
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(slices));
  const auto slice = [&](int index) {
    const int begin = static_cast<int>(static_cast<long long>(rows) * index / slices);
    const int end = static_cast<int>(static_cast<long long>(rows) * (index + 1) / slices);
    try {
      work(begin, end);
    } catch (...) {
      failures[static_cast<std::size_t>(index)] = std::current_exception();
    }
  };
  if (pool != nullptr) {
    pool->forEachChunk(slices, threads, slice);
  } else {
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<std::size_t>(threads - 1));
    for (int index = 1; index < threads; ++index) helpers.emplace_back(slice, index);
    slice(0);
  }
  for (const auto& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace perceptron
