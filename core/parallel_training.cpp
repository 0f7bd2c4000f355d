// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/parallel_training.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace perceptron {

namespace {

// A worker runs at most this many passes ahead of the monitor; it bounds the memory each
// neuron in flight holds.
constexpr std::int64_t kLookahead = 1 << 16;
// Every this many passes the worker keeps a copy of its row, so that a stop is rolled back to
// the exact pass by replaying at most this many updates.
constexpr std::int64_t kCheckpointEvery = 1024;

struct PassRecord {
  double error;
  double output;
  double step;
};

struct Checkpoint {
  std::int64_t pass;  // the row after this pass's update; 0 is the row before the training
  std::vector<double> row;
};

// One neuron's training as its worker ran it and the monitor has seen it.
struct NeuronRun {
  std::mutex mutex;
  std::condition_variable replayAdvanced;
  std::deque<PassRecord> records;  // passes firstRecord .. passesDone
  std::int64_t firstRecord = 1;
  std::int64_t passesDone = 0;
  std::int64_t replayed = 0;  // passes the monitor has seen
  bool started = false;
  bool finished = false;
  std::exception_ptr failure;  // the pass after passesDone overflowed
  std::deque<Checkpoint> checkpoints;
  double outputBefore = 0;
};

class ParallelTraining {
 public:
  ParallelTraining(PerceptronState& state, const TrainingRule& rule, TrainingMonitor& monitor,
                   std::int64_t passLimit)
      : state_(state),
        rule_(rule),
        monitor_(monitor),
        passLimit_(passLimit),
        neuronCount_(state.NeuronCount),
        axonCount_(state.AxonCount),
        runs_(static_cast<std::size_t>(neuronCount_) + 1) {
    for (auto& run : runs_) run = std::make_unique<NeuronRun>();
  }

  TrainingOutcome run(int threads) {
    std::vector<std::jthread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int k = 0; k < threads; ++k) workers.emplace_back([this] { work(); });
    try {
      return replay(workers);
    } catch (...) {
      stopWorkers(workers);
      throw;
    }
  }

 private:
  void work() {
    while (!stop_.load(std::memory_order_relaxed)) {
      const int neuron = nextNeuron_.fetch_add(1);
      if (neuron > neuronCount_) return;
      train(neuron, *runs_[static_cast<std::size_t>(neuron)]);
    }
  }

  void train(int neuron, NeuronRun& run) {
    double* row = state_.Weights.row(neuron);
    {
      const std::lock_guard lock(run.mutex);
      run.checkpoints.push_back({0, std::vector<double>(row, row + axonCount_)});
      run.outputBefore = state_.OutputVector[neuron];
      run.started = true;
    }
    WeightBound bound;
    // The neuron's output lives here while it trains and goes into OutputVector whenever the
    // worker leaves the neuron, as it stands after the last pass begun.
    double output = state_.OutputVector[neuron];
    for (std::int64_t pass = 1; pass <= passLimit_; ++pass) {
      PassResult result{};
      try {
        result = trainingPass(state_, neuron, rule_, bound, output);
      } catch (...) {
        state_.OutputVector[neuron] = output;
        const std::lock_guard lock(run.mutex);
        run.failure = std::current_exception();
        run.finished = true;
        return;
      }
      const bool reached = std::fabs(result.error) < state_.Accuracy;
      std::unique_lock lock(run.mutex);
      run.records.push_back({result.error, output, result.step});
      run.passesDone = pass;
      if (pass % kCheckpointEvery == 0)
        run.checkpoints.push_back({pass, std::vector<double>(row, row + axonCount_)});
      if (reached) break;
      run.replayAdvanced.wait(lock, [&] {
        return stop_.load(std::memory_order_relaxed) || run.passesDone - run.replayed < kLookahead;
      });
      if (stop_.load(std::memory_order_relaxed)) {
        state_.OutputVector[neuron] = output;
        return;
      }
    }
    state_.OutputVector[neuron] = output;
    const std::lock_guard lock(run.mutex);
    run.finished = true;
  }

  // Shows the monitor every pass in the order of one thread, neuron after neuron.
  TrainingOutcome replay(std::vector<std::jthread>& workers) {
    TrainingOutcome outcome;
    outcome.neuronCount = neuronCount_;
    outcome.passLimit = passLimit_;
    std::vector<PassRecord> batch;
    for (int neuron = 1; neuron <= neuronCount_; ++neuron) {
      NeuronRun& run = *runs_[static_cast<std::size_t>(neuron)];
      std::int64_t pass = 0;
      bool reached = false;
      for (;;) {
        bool finished = false;
        std::exception_ptr failure;
        {
          const std::lock_guard lock(run.mutex);
          batch.assign(run.records.begin() + (pass + 1 - run.firstRecord), run.records.end());
          finished = run.finished;
          failure = run.failure;
        }
        for (const PassRecord& record : batch) {
          ++pass;
          reached = std::fabs(record.error) < state_.Accuracy;
          if (!monitor_.passDone(neuron, neuronCount_, pass, record.error)) {
            stopWorkers(workers);
            rollBack(neuron, run, pass);
            outcome.stopped = true;
            outcome.stoppedNeuron = neuron;
            return outcome;
          }
        }
        markReplayed(run, pass);
        if (finished) {
          if (failure) {
            stopWorkers(workers);
            restoreAfter(neuron);
            std::rethrow_exception(failure);
          }
          break;
        }
        if (batch.empty()) std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      if (!reached) outcome.missedNeurons.push_back(neuron);
      release(run);
    }
    return outcome;
  }

  // Lets the worker run ahead again, and drops what no stop can need any more: everything
  // before the last checkpoint the monitor has passed.
  static void markReplayed(NeuronRun& run, std::int64_t pass) {
    {
      const std::lock_guard lock(run.mutex);
      run.replayed = pass;
      while (run.checkpoints.size() > 1 && run.checkpoints[1].pass <= pass)
        run.checkpoints.pop_front();
      while (!run.checkpoints.empty() && run.firstRecord <= run.checkpoints.front().pass) {
        run.records.pop_front();
        ++run.firstRecord;
      }
    }
    run.replayAdvanced.notify_all();
  }

  static void release(NeuronRun& run) {
    const std::lock_guard lock(run.mutex);
    run.records = {};
    run.checkpoints = {};
  }

  void stopWorkers(std::vector<std::jthread>& workers) {
    stop_.store(true);
    for (auto& run : runs_) {
      { const std::lock_guard lock(run->mutex); }
      run->replayAdvanced.notify_all();
    }
    for (auto& worker : workers)
      if (worker.joinable()) worker.join();
  }

  // The stopped neuron as it stood after `pass`, and the neurons after it as they were.
  void rollBack(int neuron, NeuronRun& run, std::int64_t pass) {
    const Checkpoint* from = &run.checkpoints.front();
    for (const Checkpoint& checkpoint : run.checkpoints)
      if (checkpoint.pass <= pass) from = &checkpoint;
    double* row = state_.Weights.row(neuron);
    std::copy(from->row.begin(), from->row.end(), row);
    for (std::int64_t p = from->pass + 1; p <= pass; ++p)
      applyStep(row, rule_.terms, axonCount_,
                run.records[static_cast<std::size_t>(p - run.firstRecord)].step);
    state_.OutputVector[neuron] =
        run.records[static_cast<std::size_t>(pass - run.firstRecord)].output;
    restoreAfter(neuron);
  }

  void restoreAfter(int neuron) {
    for (int later = neuron + 1; later <= neuronCount_; ++later) {
      NeuronRun& run = *runs_[static_cast<std::size_t>(later)];
      if (!run.started) continue;
      const std::vector<double>& before = run.checkpoints.front().row;
      std::copy(before.begin(), before.end(), state_.Weights.row(later));
      state_.OutputVector[later] = run.outputBefore;
    }
  }

  PerceptronState& state_;
  const TrainingRule rule_;
  TrainingMonitor& monitor_;
  const std::int64_t passLimit_;
  const int neuronCount_;
  const int axonCount_;
  std::vector<std::unique_ptr<NeuronRun>> runs_;
  std::atomic<int> nextNeuron_{1};
  std::atomic<bool> stop_{false};
};

}  // namespace

TrainingOutcome trainNeuronsInParallel(PerceptronState& state, const TrainingRule& rule,
                                       TrainingMonitor& monitor, std::int64_t passLimit,
                                       int threads) {
  ParallelTraining training(state, rule, monitor, passLimit);
  return training.run(threads);
}

}  // namespace perceptron
