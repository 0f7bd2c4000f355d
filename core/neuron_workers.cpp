// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/neuron_workers.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "core/parallel.h"

namespace perceptron {

namespace {

// Splits a layer's neurons into ranges, one per thread, while the calling thread waits and asks
// whether to go on. With one thread the work's questions go straight to the caller's poll, and a
// refusal is remembered; with several they read an atomic flag that a refusal or a failed range
// sets. The threads use locals of run by reference, so they must be joined before it returns.
class PollingKeepGoing : public KeepGoing {
 public:
  explicit PollingKeepGoing(const std::function<bool()>& poll) : poll_(poll) {}
  bool operator()() override {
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
    : threads_(threads <= 0 ? threadCountForCells(kAllCores, neuronCount, axonCount)
                            : threadCountFor(threads, neuronCount)),
      neuronCount_(neuronCount) {}

bool NeuronWorkers::run(const Work& work, const std::function<bool()>& poll) {
  if (threads_ == 1) {
    PollingKeepGoing keepGoing(poll);
    work(0, neuronCount_, keepGoing);
    // Asks once more, so that a stop requested after the work's last question still counts.
    return !keepGoing.stopped() && poll();
  }

  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable finished;
  int running = threads_;
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(threads_));
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(threads_));
  for (int t = 0; t < threads_; ++t) {
    // Neighbours share a bound, leaving no gap: 10 neurons on 3 threads give 0–3, 3–6 and 6–10,
    // ends excluded.
    const int first = neuronCount_ * t / threads_;
    const int last = neuronCount_ * (t + 1) / threads_;
    threads.emplace_back([&, t, first, last] {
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
    while (!finished.wait_for(lock, std::chrono::milliseconds(5), [&] { return running == 0; })) {
      // Poll runs unlocked, so finishing threads needn't wait for it to update `running`.
      lock.unlock();
      if (!stoppedByPoll && !poll()) {
        stoppedByPoll = true;
        stop = true;
      }
      lock.lock();
    }
  }
  // Joining comes before rethrowing, because destroying a joinable std::thread ends the program.
  for (auto& thread : threads) thread.join();
  for (auto& failure : failures)
    if (failure) std::rethrow_exception(failure);
  return !stoppedByPoll && poll();
}

}  // namespace perceptron
