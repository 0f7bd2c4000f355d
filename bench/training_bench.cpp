// Passes of the iterative training over one neuron with 1000 axons, watched by a monitor that
// looks at a clock on every pass as the progress dialog does, against two floors: the same
// arithmetic and selection reads with no monitor and no fault checks, and the bare arithmetic.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/iterative_training.h"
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

// The same passes as the training makes: the check box read for every term through the port,
// the transfer through the shared table, the update of every weight; no checks, no monitor.
// The reads go through a member pointer the compiler cannot see through, so that they stay
// real virtual calls as in the training, not calls it has guessed and inlined.
void bareLoop(PerceptronState& state, const Selections& selections, double* synapseInputs) {
  bool (Selections::*nonlinearSynapses)() const = &Selections::nonlinearSynapses;
  benchmark::DoNotOptimize(nonlinearSynapses);
  double* weights = state.Weights.row(1);
  for (std::int64_t pass = 0; pass < kPassesPerRun; ++pass) {
    double sum = 0;
    for (int j = 0; j < kAxons; ++j) {
      double x = state.InputVector[j + 1];
      if ((selections.*nonlinearSynapses)()) x = x * x;
      synapseInputs[j] = x;
      sum = sum + x * weights[j];
    }
    const double output = applyTransfer(selections.sFunction(), sum, state.Delay, state.Slope);
    state.OutputVector[1] = output;
    const double step = state.LearningRate * (state.ResultVector[1] - output);
    for (int j = 0; j < kAxons; ++j) weights[j] = weights[j] + step * synapseInputs[j];
  }
}

void BM_FloorSameReads(benchmark::State& bench) {
  auto state = testing::unreachableNeuron(kAxons);
  testing::FixedSelections fixed;
  fixed.transferFunction = SFunction::Analytic;
  const Selections* selections = &fixed;
  benchmark::DoNotOptimize(selections);
  double synapseInputs[kAxons];
  for (auto _ : bench) {
    bareLoop(*state, *selections, synapseInputs);
    benchmark::DoNotOptimize(state->OutputVector[1]);
  }
  bench.SetItemsProcessed(bench.iterations() * kPassesPerRun);
}
BENCHMARK(BM_FloorSameReads)->Unit(benchmark::kMicrosecond);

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

}  // namespace
}  // namespace perceptron

BENCHMARK_MAIN();
