// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/neuron_workers.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "core/parallel.h"
#include "core/thread_counts.h"

namespace perceptron {

namespace {

// Splits a count of items into contiguous ranges and runs one work function over them, on the
// calling thread or on threads started for that call. The work asks its KeepGoing whether to go
// on: with one thread the question goes straight to the caller's poll, with several it reads a
// stop flag set by the waiting caller or a failing range. The public runs differ in how they
// choose the thread count; runRanges does the rest.
class PollingKeepGoing : public KeepGoing {
 public:
  explicit PollingKeepGoing(const std::function<bool()>& poll) : poll_(poll) {}
  bool operator()() override {
    // A refusal sticks and poll is not asked again, so runRanges can tell afterwards that the work
    // was cut short.
    if (stopped_) return false;
    stopped_ = !poll_();
    return !stopped_;
  }
  bool stopped() const { return stopped_; }

 private:
  const std::function<bool()>& poll_;
  bool stopped_ = false;
};

class FlagKeepGoing : public KeepGoing {
 public:
  explicit FlagKeepGoing(const std::atomic<bool>& stop) : stop_(stop) {}
  bool operator()() override { return !stop_.load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>& stop_;
};

}  // namespace

NeuronWorkers::NeuronWorkers(int threads, int neuronCount, int axonCount)
    : requested_(threads),
      threads_(threads <= 0 ? threadCountForCells(kAllCores, neuronCount, axonCount)
                            : threadCountFor(threads, neuronCount)),
      neuronCount_(neuronCount) {}

NeuronWorkers NeuronWorkers::forTraining(int threads, int neuronCount, int axonCount,
                                         std::size_t examples) {
  // The passes of a run cost about as the sums of a layer `examples` times as wide.
  const long long cells = static_cast<long long>(std::max(axonCount, 1)) *
                          static_cast<long long>(std::max<std::size_t>(examples, 1));
  // The product is capped before it narrows to int: 100 axons and 50,000,000 examples give
  // 5,000,000,000 cells, passed on as 2,147,483,647.
  const int chosen =
      threads <= 0
          ? threadCountForSums(kAllCores, neuronCount,
                               static_cast<int>(std::min<long long>(cells, INT32_MAX)))
          : threadCountFor(threads, neuronCount);
  return NeuronWorkers(Chosen{}, threads, chosen, neuronCount);
}

bool NeuronWorkers::run(const Work& work, const std::function<bool()>& poll) {
  return runRanges(threads_, neuronCount_, work, poll);
}

bool NeuronWorkers::runOver(int count, long long cellsPerItem, const Work& work,
                            const std::function<bool()>& poll) {
  const int cells = static_cast<int>(std::clamp<long long>(cellsPerItem, 1, INT32_MAX));
  // Goes back to the requested number, since threads_ was sized for the neurons and count may
  // differ from theirs.
  const int threads = requested_ > 0 ? threadCountFor(requested_, count)
                                     : threadCountForSums(kAllCores, count, cells);
  return runRanges(threads, count, work, poll);
}

bool NeuronWorkers::runRanges(int threads, int count, const Work& work,
                              const std::function<bool()>& poll) {
  if (threads <= 1 || count <= 1) {
    PollingKeepGoing keepGoing(poll);
    work(0, count, keepGoing);
    // The last poll catches a stop that came after the work's final question.
    return !keepGoing.stopped() && poll();
  }

  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable finished;
  int running = threads;
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(threads));
  std::vector<std::thread> started;
  started.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) {
    // Each last is the next first, so no item is skipped or done twice: 10 items on 4 threads give
    // 0-2, 2-5, 5-7 and 7-10, ends excluded.
    const int first = count * t / threads;
    const int last = count * (t + 1) / threads;
    started.emplace_back([&, t, first, last] {
      try {
        FlagKeepGoing keepGoing(stop);
        work(first, last, keepGoing);
      } catch (...) {
        failures[static_cast<std::size_t>(t)] = std::current_exception();
        stop = true;
      }
      const std::lock_guard lock(mutex);
      if (--running == 0) finished.notify_one();
    });
  }

  bool stoppedByPoll = false;
  {
    std::unique_lock lock(mutex);
    // The lock is dropped around poll so that ranges can count themselves out meanwhile. After a
    // refusal the loop still waits for running to reach 0.
    while (!finished.wait_for(lock, std::chrono::milliseconds(5), [&] { return running == 0; })) {
      lock.unlock();
      if (!stoppedByPoll && !poll()) {
        stoppedByPoll = true;
        stop = true;
      }
      lock.lock();
    }
  }
  for (auto& thread : started) thread.join();
  for (auto& failure : failures)
    if (failure) std::rethrow_exception(failure);
  return !stoppedByPoll && poll();
}

}  // namespace perceptron
