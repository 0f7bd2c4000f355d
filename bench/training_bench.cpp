// SPDX-License-Identifier: GPL-3.0-or-later
// Passes of the iterative training over one neuron with 1000 axons, watched by a monitor that
// looks at a clock on every pass as the progress dialog does, against two floors: the same
// arithmetic with no monitor and no fault checks, and the bare arithmetic. Then the largest
// training on one thread and on every core.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/iterative_training.h"
#include "core/parallel.h"
#include "core/perceptron_state.h"
#include "core/transfer.h"
#include "tests/support/port_fakes.h"
#include "tests/support/training_fixtures.h"

namespace perceptron {
namespace {

constexpr int kAxons = 1000;
constexpr std::int64_t kPassesPerRun = 1000;

// Reads a steady clock on every pass and would repaint every 50 ms, like the dialog.
class ClockWatchingMonitor : public TrainingMonitor {
 public:
  bool passDone(int, int, std::int64_t, double error) override {
    const auto now = std::chrono::steady_clock::now();
    if (now >= nextUpdate_) {
      nextUpdate_ = now + std::chrono::milliseconds(50);
      ++updates;
      shownError = error;
    }
    return !cancelled;
  }
  bool cancelled = false;
  std::int64_t updates = 0;
  double shownError = 0;

 private:
  std::chrono::steady_clock::time_point nextUpdate_{};
};

void BM_IterativeTrainingPasses(benchmark::State& bench) {
  auto state = testing::unreachableNeuron(kAxons);
  testing::FixedSelections selections;
  selections.transferFunction = SFunction::Analytic;
  ClockWatchingMonitor monitor;
  for (auto _ : bench) {
    iterativeTraining(*state, selections, monitor, kPassesPerRun);
    benchmark::DoNotOptimize(state->OutputVector[1]);
  }
  bench.SetItemsProcessed(bench.iterations() * kPassesPerRun);
  bench.counters["monitor_updates"] = static_cast<double>(monitor.updates);
}
BENCHMARK(BM_IterativeTrainingPasses)->Unit(benchmark::kMicrosecond);

// The same passes as the training makes: the synapse inputs taken once, the transfer through
// the shared table, the update of every weight; no checks, no monitor.
void bareLoop(PerceptronState& state, SFunction sFunction, const double* terms) {
  double* weights = state.Weights.row(1);
  for (std::int64_t pass = 0; pass < kPassesPerRun; ++pass) {
    double sum = 0;
    for (int j = 0; j < kAxons; ++j) sum = sum + terms[j] * weights[j];
    const double output = applyTransfer(sFunction, sum, state.Delay, state.Slope);
    state.OutputVector[1] = output;
    const double step = state.LearningRate * (state.ResultVector[1] - output);
    for (int j = 0; j < kAxons; ++j) weights[j] = weights[j] + step * terms[j];
  }
}

void BM_FloorBareLoop(benchmark::State& bench) {
  auto state = testing::unreachableNeuron(kAxons);
  SFunction sFunction = SFunction::Analytic;
  benchmark::DoNotOptimize(sFunction);
  double terms[kAxons];
  for (int j = 0; j < kAxons; ++j) terms[j] = state->InputVector[j + 1];
  for (auto _ : bench) {
    bareLoop(*state, sFunction, terms);
    benchmark::DoNotOptimize(state->OutputVector[1]);
  }
  bench.SetItemsProcessed(bench.iterations() * kPassesPerRun);
}
BENCHMARK(BM_FloorBareLoop)->Unit(benchmark::kMicrosecond);

// The largest training: 1000 neurons of 1000 axons, 1000 passes each, on one thread and on
// every core. The throughput of all cores is to be at least 0.6 x cores x that of one.
void BM_TrainingAllNeurons(benchmark::State& bench) {
  const int threads = static_cast<int>(bench.range(0));
  auto state = std::make_unique<PerceptronState>();
  state->NeuronCount = kMaxNeurons;
  state->AxonCount = kAxons;
  for (int j = 1; j <= kAxons; ++j) state->InputVector[j] = 0.001 * (j % 17) - 0.008;
  for (int i = 1; i <= kMaxNeurons; ++i) {
    for (int j = 1; j <= kAxons; ++j) state->Weights(i, j) = 0.01 * ((i + j) % 13) - 0.06;
    state->ResultVector[i] = 0.5;
  }
  state->Accuracy = -1;
  testing::FixedSelections selections;
  selections.transferFunction = SFunction::Analytic;
  ClockWatchingMonitor monitor;
  for (auto _ : bench) {
    iterativeTraining(*state, selections, monitor, kPassesPerRun, threads);
    benchmark::DoNotOptimize(state->OutputVector[1]);
  }
  bench.SetItemsProcessed(bench.iterations() * kPassesPerRun * kMaxNeurons);
  bench.counters["threads"] = threadCountFor(threads, kMaxNeurons);
}
BENCHMARK(BM_TrainingAllNeurons)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(kAllCores)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The arithmetic alone: plain inputs, identity transfer.
void BM_FloorArithmeticOnly(benchmark::State& bench) {
  auto state = testing::unreachableNeuron(kAxons);
  double* weights = state->Weights.row(1);
  for (auto _ : bench) {
    for (std::int64_t pass = 0; pass < kPassesPerRun; ++pass) {
      double sum = 0;
      for (int j = 0; j < kAxons; ++j) sum = sum + state->InputVector[j + 1] * weights[j];
      state->OutputVector[1] = sum;
      const double step = state->LearningRate * (state->ResultVector[1] - sum);
      for (int j = 0; j < kAxons; ++j) weights[j] = weights[j] + step * state->InputVector[j + 1];
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(state->OutputVector[1]);
  }
  bench.SetItemsProcessed(bench.iterations() * kPassesPerRun);
}
BENCHMARK(BM_FloorArithmeticOnly)->Unit(benchmark::kMicrosecond);

// What this machine gives to work like the training's on many cores: the bare arithmetic of
// 1000 passes for each of 1000 neurons, each neuron's row its own, shared out as the training
// shares its neurons, without monitor, replay or checks. Its ratio of one thread to all cores
// is the floor the training's ratio is compared with.
void BM_FloorArithmeticAllNeurons(benchmark::State& bench) {
  const int threads = static_cast<int>(bench.range(0));
  auto state = std::make_unique<PerceptronState>();
  for (int j = 1; j <= kAxons; ++j) state->InputVector[j] = 0.001 * (j % 17) - 0.008;
  for (int i = 1; i <= kMaxNeurons; ++i)
    for (int j = 1; j <= kAxons; ++j) state->Weights(i, j) = 0.01 * ((i + j) % 13) - 0.06;
  const double* x = &state->InputVector[1];
  for (auto _ : bench) {
    forEachSlice(kMaxNeurons, threads, [&](int begin, int end) {
      for (int i = begin + 1; i <= end; ++i) {
        double* weights = state->Weights.row(i);
        double output = 0;
        for (std::int64_t pass = 0; pass < kPassesPerRun; ++pass) {
          double sum = 0;
          for (int j = 0; j < kAxons; ++j) sum = sum + x[j] * weights[j];
          output = sum;
          const double step = 1e-6 * (0.5 - sum);
          for (int j = 0; j < kAxons; ++j) weights[j] = weights[j] + step * x[j];
        }
        benchmark::DoNotOptimize(output);
      }
    });
  }
  bench.SetItemsProcessed(bench.iterations() * kPassesPerRun * kMaxNeurons);
  bench.counters["threads"] = threadCountFor(threads, kMaxNeurons);
}
BENCHMARK(BM_FloorArithmeticAllNeurons)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(kAllCores)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace perceptron

BENCHMARK_MAIN();
