// SPDX-License-Identifier: GPL-3.0-or-later
// The kept threads: every chunk of a run done once, on no more threads than asked for, run
// after run; a run from inside a chunk stays on its thread, and no thread starts before a run
// needs it.

#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace perceptron {
namespace {

TEST(WorkerPool, DoesEveryChunkOnceRunAfterRun) {
  WorkerPool pool(6);
  const struct {
    int chunks;
    int threads;
  } runs[] = {{1, 6}, {3, 3}, {24, 6}, {2, 6}, {40, 9}, {24, 4}, {7, 2}, {100, 6}};
  for (const auto& run : runs) {
    SCOPED_TRACE(std::to_string(run.chunks) + " chunks on " + std::to_string(run.threads));
    for (int round = 0; round < 50; ++round) {
      std::vector<std::atomic<int>> done(static_cast<std::size_t>(run.chunks));
      std::mutex mutex;
      std::set<std::thread::id> threads;
      pool.forEachChunk(run.chunks, run.threads, [&](int chunk) {
        done[static_cast<std::size_t>(chunk)].fetch_add(1);
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
      });
      for (int chunk = 0; chunk < run.chunks; ++chunk)
        ASSERT_EQ(done[static_cast<std::size_t>(chunk)].load(), 1) << chunk;
      ASSERT_LE(static_cast<int>(threads.size()), std::min(run.threads, pool.threads()));
    }
  }
}

// Workers woken ahead of a run join it, whether it comes at once, after they have gone back to
// sleep, asks for more threads than were woken, or never comes before the next prepare.
TEST(WorkerPool, APreparedRunDoesEveryChunkOnce) {
  WorkerPool pool(6);
  const struct {
    const char* name;
    int prepared;
    int threads;
    std::chrono::microseconds pause;
    int prepares;
  } cases[] = {
      {"at once", 6, 6, std::chrono::microseconds(0), 1},
      {"after the workers slept again", 6, 6, std::chrono::microseconds(2000), 1},
      {"more threads than woken", 3, 6, std::chrono::microseconds(0), 1},
      {"fewer threads than woken", 6, 2, std::chrono::microseconds(0), 1},
      {"prepared twice", 6, 6, std::chrono::microseconds(50), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 50; ++round) {
      for (int k = 0; k < c.prepares; ++k) pool.prepare(c.prepared);
      if (c.pause.count() > 0) std::this_thread::sleep_for(c.pause);
      constexpr int kChunks = 24;
      std::vector<std::atomic<int>> done(kChunks);
      pool.forEachChunk(kChunks, c.threads,
                        [&](int chunk) { done[static_cast<std::size_t>(chunk)].fetch_add(1); });
      for (int chunk = 0; chunk < kChunks; ++chunk)
        ASSERT_EQ(done[static_cast<std::size_t>(chunk)].load(), 1) << chunk;
    }
  }
}

// A worker that wakes after the others have taken every chunk leaves the run: the caller does
// not wait for it.
TEST(WorkerPool, ASlowChunkDoesNotStopTheOthers) {
  WorkerPool pool(4);
  std::atomic<int> done{0};
  pool.forEachChunk(64, 4, [&](int chunk) {
    if (chunk == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    done.fetch_add(1);
  });
  EXPECT_EQ(done.load(), 64);
}

TEST(WorkerPool, ARunInsideAChunkIsDoneOnItsOwnThread) {
  WorkerPool pool(4);
  std::atomic<int> inner{0};
  pool.forEachChunk(4, 4, [&](int) {
    const std::thread::id outer = std::this_thread::get_id();
    pool.forEachChunk(3, 4, [&](int) {
      EXPECT_EQ(std::this_thread::get_id(), outer);
      inner.fetch_add(1);
    });
  });
  EXPECT_EQ(inner.load(), 12);
}

// The threads of this process, as the system counts them.
int threadsOfProcess() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

// A window builds its pool at start-up, where a thread started too early costs time before the
// first paint.
TEST(WorkerPool, StartsThreadsOnlyWhenARunNeedsThem) {
  const int before = threadsOfProcess();
  if (before < 0) GTEST_SKIP() << "the system does not count this process's threads";
  WorkerPool pool(8);
  EXPECT_EQ(threadsOfProcess(), before);
  pool.forEachChunk(12, 3, [](int) {});
  EXPECT_EQ(threadsOfProcess(), before + 2);
  pool.forEachChunk(12, 1, [](int) {});
  pool.forEachChunk(12, 2, [](int) {});
  EXPECT_EQ(threadsOfProcess(), before + 2);
}

}  // namespace
}  // namespace perceptron
