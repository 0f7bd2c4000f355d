// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of a training that changed the whole 1000 x 1000 matrix (target: an undo within
// 50 ms), and what recording such a step costs the command.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/undo_history.h"
#include "tests/support/state_helpers.h"

namespace perceptron {
namespace {

void trainEverything(PerceptronState& state) {
  for (int i = 1; i <= kMaxNeurons; ++i) {
    double* row = state.Weights.row(i);
    for (int j = 0; j < kMaxAxons; ++j) row[j] = row[j] * 0.5 + 1;
  }
}

void BM_UndoOfAFullTraining(benchmark::State& bench) {
  auto state = testing::makePattern();
  UndoHistory history;
  history.begin(*state, {});
  trainEverything(*state);
  history.commit(*state, {});
  for (auto _ : bench) {
    history.undo(*state);
    benchmark::DoNotOptimize(state->Weights.row(1));
    bench.PauseTiming();
    history.redo(*state);
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_UndoOfAFullTraining)->Unit(benchmark::kMillisecond);

// Taking the copy before the command and keeping the changed rows after it.
void BM_RecordingAFullTraining(benchmark::State& bench) {
  auto state = testing::makePattern();
  UndoHistory history;
  for (auto _ : bench) {
    history.begin(*state, {});
    bench.PauseTiming();
    trainEverything(*state);
    bench.ResumeTiming();
    history.commit(*state, {});
  }
}
BENCHMARK(BM_RecordingAFullTraining)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace perceptron

BENCHMARK_MAIN();
