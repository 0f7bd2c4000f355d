// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Threads kept for the life of their owner, so that a command that shares out a millisecond of
// work does not spend a good part of it starting and joining threads. No thread starts before
// the first run that needs it, and between runs the threads sleep.
//
// The work of a run is cut into chunks that the calling thread and the woken workers take in
// turn. A worker that wakes late (on a shared machine a sleeping core may take a while) finds
// the chunks taken and leaves the run at once, so it never holds the others up. Each worker
// sleeps on a wake of its own, and a woken worker wakes two more: the calling thread wakes
// only the first, and no worker a run does not ask for wakes at all.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace perceptron {

class WorkerPool {
 public:
  // At most `threads` threads in all, the caller's included; 0 asks for every core the process
  // may run on.
  explicit WorkerPool(int threads = 0);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return threads_; }

  // Calls work(chunk) once for every chunk in [0, chunks), on the calling thread and on up to
  // threads - 1 workers (fewer when `threads` asks for fewer), and returns when every chunk is
  // done. Which thread does a chunk depends on timing, so work must give the same result on any
  // of them. Work must not throw. A run that finds the pool busy (one started from inside a
  // chunk) does all its chunks on its own thread.
  // Wakes the workers of a run of up to `threads` threads that is about to start, so that they
  // are up when it does; they wait for it a little while without sleeping, then go back to
  // sleep. For a caller that has some work of its own to do first.
  void prepare(int threads);

  template <class Work>
  void forEachChunk(int chunks, int threads, const Work& work) {
    run(
        chunks, threads,
        [](const void* context, int chunk) { (*static_cast<const Work*>(context))(chunk); }, &work);
  }

 private:
  struct Shared;
  struct Wake;
  using Call = void (*)(const void* context, int chunk);

  void run(int chunks, int threads, Call call, const void* context);
  void startWorkers(int count);
  static void work(Shared& shared, int index);
  // Wakes the workers that worker `index` wakes for run `generation` (-1: the calling thread).
  static void wakeFrom(Shared& shared, int index, std::uint32_t generation);

  int threads_;
  std::unique_ptr<Shared> shared_;
  std::vector<std::thread> workers_;
  std::atomic<bool> busy_{false};
  int preparedHelpers_ = 0;
  std::chrono::steady_clock::time_point preparedAt_;
};

}  // namespace perceptron
