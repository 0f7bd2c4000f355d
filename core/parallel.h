// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Work over independent rows (neurons, lines) shared out among threads. Every caller keeps the
// results identical to one thread: each row is computed by exactly the code the sequential
// order runs, and whatever depends on the order (the first error, progress) is settled by the
// caller afterwards, row by row.

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "core/thread_counts.h"
#include "core/worker_pool.h"

namespace perceptron {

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
