// SPDX-License-Identifier: GPL-3.0-or-later
// The Compute command on the largest perceptron, against the floor of a plain double loop over
// the same matrix and inputs.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "core/forward_pass.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "core/random_sequence.h"
#include "core/weight_fill.h"
#include "core/worker_pool.h"
#include "tests/support/port_fakes.h"

namespace perceptron {
namespace {

// Each benchmark builds its filled state before the timed loop, so allocation and filling stay out
// of the figures. The two that call forwardPass then lower the counts to one side, take their
// inputs as text and reuse one output list, one set of selections and one progress sink for all
// passes. The plain loop keeps the full size and puts its inputs straight into InputVector. All
// three hand OutputVector to DoNotOptimize, so that the compiler cannot drop the sums.
class CountingProgress : public ProgressSink {
 public:
  void setPosition(int) override { ++calls; }
  long calls = 0;
};

// The counts are set after the fill, so they hold the maximum whatever the fill does to the state.
std::unique_ptr<PerceptronState> largestPerceptron() {
  auto state = std::make_unique<PerceptronState>();
  RandomSequence random;
  fillStartupWeights(*state, random);
  state->NeuronCount = kMaxNeurons;
  state->AxonCount = kMaxAxons;
  return state;
}

// The texts take the decimal separator in force at the call, so setDecimalSeparator must come
// first. The values rise by 0.001: axon 1 gets -0.399 and axon 1000 gets 0.6.
testing::MemoryTextList inputList(int axons) {
  testing::MemoryTextList list;
  for (int j = 1; j <= axons; ++j) list.append(generalText(j * 0.001 - 0.4));
  return list;
}

// Square perceptrons of 100, 300 and 1000 neurons and axons, on one thread and on every core.
void BM_ForwardPass(benchmark::State& bench) {
  const int threads = static_cast<int>(bench.range(0));
  const int side = static_cast<int>(bench.range(1));
  setDecimalSeparator('.');
  auto state = largestPerceptron();
  state->NeuronCount = side;
  state->AxonCount = side;
  const auto input = inputList(side);
  testing::MemoryTextList output;
  testing::FixedSelections selections;
  selections.transferFunction = SFunction::Sigmoid;
  state->Slope = 0.001;
  CountingProgress progress;
  long passes = 0;
  for (auto _ : bench) {
    // Reset before each pass, so the sink counter reports the last pass alone; the selection reads
    // are divided by the passes instead.
    progress.calls = 0;
    forwardPass(*state, input, output, selections, progress, threads);
    benchmark::DoNotOptimize(state->OutputVector.data());
    ++passes;
  }
  // An item is one weight: side 300 gives 90,000 a pass. The 64-bit iteration count comes first,
  // so the product is not computed in int.
  bench.SetItemsProcessed(bench.iterations() * side * side);
  bench.counters["sink_calls_per_pass"] = static_cast<double>(progress.calls);
  bench.counters["selection_reads_per_pass"] =
      static_cast<double>(selections.nonlinearReads) / static_cast<double>(passes);
}
BENCHMARK(BM_ForwardPass)
    ->ArgNames({"threads", "side"})
    ->ArgsProduct({{1, kAllCores}, {100, 300, 1000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same on the kept threads of a pool, as the window runs it.
void BM_ForwardPassPooled(benchmark::State& bench) {
  const int side = static_cast<int>(bench.range(0));
  setDecimalSeparator('.');
  auto state = largestPerceptron();
  state->NeuronCount = side;
  state->AxonCount = side;
  const auto input = inputList(side);
  testing::MemoryTextList output;
  testing::FixedSelections selections;
  CountingProgress progress;
  WorkerPool pool;
  for (auto _ : bench) {
    forwardPass(*state, input, output, selections, progress, pool);
    benchmark::DoNotOptimize(state->OutputVector.data());
  }
  bench.SetItemsProcessed(bench.iterations() * side * side);
}
BENCHMARK(BM_ForwardPassPooled)
    ->ArgNames({"side"})
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: the same weighted sums with nothing around them.
void BM_PlainDoubleLoop(benchmark::State& bench) {
  auto state = largestPerceptron();
  for (int j = 1; j <= kMaxAxons; ++j) state->InputVector[j] = j * 0.001 - 0.4;
  for (auto _ : bench) {
    for (int i = 1; i <= kMaxNeurons; ++i) {
      // The row pointer counts from 0 while InputVector counts from 1, so InputVector[1] meets
      // weights[0].
      const double* weights = state->Weights.row(i);
      double sum = 0;
      for (int j = 1; j <= kMaxAxons; ++j) sum = sum + state->InputVector[j] * weights[j - 1];
      state->OutputVector[i] = sum;
    }
    benchmark::DoNotOptimize(state->OutputVector.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainDoubleLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace perceptron

BENCHMARK_MAIN();
