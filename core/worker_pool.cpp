// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "core/thread_counts.h"

namespace perceptron {

struct WorkerPool::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable done;
  std::uint64_t generation = 0;  // one more for every run
  bool open = false;             // whether workers may still join the latest run
  int helpers = 0;               // the workers the latest run asked for
  int joined = 0;                // workers in the latest run that have not left it
  int chunks = 0;
  std::atomic<int> nextChunk{0};
  Call call = nullptr;
  const void* context = nullptr;
  bool stopping = false;

  // Takes chunks until none is left.
  void takeChunks() {
    for (int chunk = nextChunk.fetch_add(1); chunk < chunks; chunk = nextChunk.fetch_add(1))
      call(context, chunk);
  }
};

WorkerPool::WorkerPool(int threads)
    : threads_(threads > 0 ? threads : availableCores()), shared_(std::make_unique<Shared>()) {}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->wake.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::work(Shared& shared, int index, std::uint64_t seen) {
  std::unique_lock lock(shared.mutex);
  for (;;) {
    shared.wake.wait(lock, [&] { return shared.stopping || shared.generation != seen; });
    if (shared.stopping) return;
    seen = shared.generation;
    if (!shared.open || index >= shared.helpers) continue;
    ++shared.joined;
    lock.unlock();
    shared.takeChunks();
    lock.lock();
    if (--shared.joined == 0) shared.done.notify_one();
  }
}

void WorkerPool::startWorkers(int count) {
  // A worker started now waits for the next run, not the one already over.
  const std::lock_guard lock(shared_->mutex);
  while (static_cast<int>(workers_.size()) < count) {
    const int index = static_cast<int>(workers_.size());
    workers_.emplace_back([shared = shared_.get(), index, seen = shared_->generation] {
      work(*shared, index, seen);
    });
  }
}

void WorkerPool::run(int chunks, int threads, Call call, const void* context) {
  const int helpers = std::min({threads, threads_, chunks}) - 1;
  if (helpers <= 0 || busy_.exchange(true)) {
    for (int chunk = 0; chunk < chunks; ++chunk) call(context, chunk);
    return;
  }
  startWorkers(helpers);
  Shared& shared = *shared_;
  {
    const std::lock_guard lock(shared.mutex);
    shared.chunks = chunks;
    shared.nextChunk.store(0);
    shared.call = call;
    shared.context = context;
    shared.helpers = helpers;
    shared.open = true;
    ++shared.generation;
  }
  shared.wake.notify_all();
  shared.takeChunks();
  {
    // Every chunk is taken; the workers still asleep stay out, those inside finish theirs.
    std::unique_lock lock(shared.mutex);
    shared.open = false;
    shared.done.wait(lock, [&] { return shared.joined == 0; });
  }
  busy_.store(false);
}

}  // namespace perceptron
