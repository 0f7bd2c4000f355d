// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worker_pool.h"

#include <algorithm>
#include <chrono>

#include "core/thread_counts.h"

namespace perceptron {

namespace {
// About the time of a chunk of the largest Compute; waiting longer is left to the system.
constexpr std::chrono::microseconds kSpinForLastChunks{30};
// How long a worker woken ahead of a run waits for it without sleeping.
constexpr std::chrono::microseconds kWaitForPreparedRun{200};

std::uint32_t nextGeneration(std::atomic<std::uint32_t>& generation) {
  // 0 is the wake of no run, skipped when the count comes round.
  std::uint32_t next = generation.fetch_add(1) + 1;
  if (next == 0) next = generation.fetch_add(1) + 1;
  return next;
}
}  // namespace

// What worker k sleeps on: the run it is asked to join, 0 before the first. Four bytes, which the
// system's futex waits on itself.
struct WorkerPool::Wake {
  std::atomic<std::uint32_t> generation{0};
};

struct WorkerPool::Shared {
  explicit Shared(int workers)
      : wakes(std::make_unique<Wake[]>(static_cast<std::size_t>(workers))) {}

  std::unique_ptr<Wake[]> wakes;
  std::atomic<std::uint32_t> generation{0};  // one more for every run
  std::atomic<bool> open{false};             // whether workers may still join the latest run
  std::atomic<std::uint32_t> prepared{0};  // the run the workers were woken ahead of, until it ends
  std::atomic<int> helpers{0};             // the workers the latest run asked for
  std::atomic<int> joined{0};              // workers in the latest run that have not left it
  std::atomic<bool> stopping{false};
  int chunks = 0;
  std::atomic<int> nextChunk{0};
  Call call = nullptr;
  const void* context = nullptr;

  // Takes chunks until none is left.
  void takeChunks() {
    for (int chunk = nextChunk.fetch_add(1); chunk < chunks; chunk = nextChunk.fetch_add(1))
      call(context, chunk);
  }

  void leave() {
    if (joined.fetch_sub(1) == 1) joined.notify_one();
  }
};

WorkerPool::WorkerPool(int threads)
    : threads_(threads > 0 ? threads : availableCores()),
      shared_(std::make_unique<Shared>(std::max(threads_ - 1, 0))) {}

WorkerPool::~WorkerPool() {
  shared_->stopping.store(true);
  for (std::size_t k = 0; k < workers_.size(); ++k) {
    shared_->wakes[k].generation.fetch_add(1);
    shared_->wakes[k].generation.notify_one();
  }
  for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::wakeFrom(Shared& shared, int index, std::uint32_t generation) {
  const int helpers = shared.helpers.load();
  for (const int next : {2 * index + 2, 2 * index + 3}) {
    if (next >= helpers) return;
    Wake& wake = shared.wakes[static_cast<std::size_t>(next)];
    wake.generation.store(generation);
    wake.generation.notify_one();
  }
}

void WorkerPool::work(Shared& shared, int index) {
  Wake& wake = shared.wakes[static_cast<std::size_t>(index)];
  // A worker's wake is only ever set once the worker runs, so it waits for the first one even
  // when it was set before the thread got here.
  std::uint32_t seen = 0;
  for (;;) {
    wake.generation.wait(seen);
    if (shared.stopping.load()) return;
    seen = wake.generation.load();
    wakeFrom(shared, index, seen);
    if (shared.prepared.load() == seen) {
      const auto until = std::chrono::steady_clock::now() + kWaitForPreparedRun;
      while (!shared.open.load() && shared.prepared.load() == seen && !shared.stopping.load() &&
             std::chrono::steady_clock::now() < until) {
      }
    }
    // Joined first, then checked: the caller does not end a run while a worker is counted in
    // it, and a worker that finds the run over or another one begun leaves at once. A run's
    // generation is set before it opens, so an open run of another generation is never joined.
    shared.joined.fetch_add(1);
    if (shared.open.load() && shared.generation.load() == seen && index < shared.helpers.load())
      shared.takeChunks();
    shared.leave();
  }
}

void WorkerPool::startWorkers(int count) {
  while (static_cast<int>(workers_.size()) < count) {
    const int index = static_cast<int>(workers_.size());
    workers_.emplace_back([shared = shared_.get(), index] { work(*shared, index); });
  }
}

void WorkerPool::prepare(int threads) {
  const int helpers = std::min(threads, threads_) - 1;
  if (helpers <= 0 || busy_.load()) return;
  startWorkers(helpers);
  Shared& shared = *shared_;
  shared.helpers.store(helpers);
  const std::uint32_t generation = nextGeneration(shared.generation);
  shared.prepared.store(generation);
  preparedHelpers_ = helpers;
  preparedAt_ = std::chrono::steady_clock::now();
  wakeFrom(shared, -1, generation);
}

void WorkerPool::run(int chunks, int threads, Call call, const void* context) {
  const int helpers = std::min({threads, threads_, chunks}) - 1;
  if (helpers <= 0 || busy_.exchange(true)) {
    for (int chunk = 0; chunk < chunks; ++chunk) call(context, chunk);
    return;
  }
  startWorkers(helpers);
  Shared& shared = *shared_;
  // The workers woken ahead wait for this run when it asks for no more of them.
  const std::uint32_t prepared = shared.prepared.load();
  const bool woken = prepared != 0 && prepared == shared.generation.load() &&
                     helpers <= preparedHelpers_ &&
                     std::chrono::steady_clock::now() - preparedAt_ < kWaitForPreparedRun / 2;
  shared.chunks = chunks;
  shared.nextChunk.store(0);
  shared.call = call;
  shared.context = context;
  shared.helpers.store(helpers);
  const std::uint32_t generation = woken ? prepared : nextGeneration(shared.generation);
  shared.open.store(true);
  if (!woken) wakeFrom(shared, -1, generation);
  shared.takeChunks();
  // Every chunk is taken; the workers still asleep stay out, those inside finish theirs, most
  // within a chunk's time, which is waited for without sleeping.
  shared.open.store(false);
  shared.prepared.store(0);
  const auto spinUntil = std::chrono::steady_clock::now() + kSpinForLastChunks;
  while (shared.joined.load() != 0 && std::chrono::steady_clock::now() < spinUntil) {
  }
  for (int inside = shared.joined.load(); inside != 0; inside = shared.joined.load())
    shared.joined.wait(inside);
  busy_.store(false);
}

}  // namespace perceptron
