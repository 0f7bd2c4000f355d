// SPDX-License-Identifier: GPL-3.0-or-later
// The synapse map of the largest perceptron, against the floor of the cell texts alone for
// the same million weights.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "core/synapse_map.h"

namespace perceptron {
namespace {

// Weights with full-length digit strings and both signs, the same in every run.
std::unique_ptr<PerceptronState> largestPerceptron() {
  auto state = std::make_unique<PerceptronState>();
  std::mt19937_64 engine(12345);
  std::uniform_real_distribution<double> weight(-10.0, 10.0);
  for (int row = 1; row <= kMaxNeurons; ++row)
    for (int column = 1; column <= kMaxAxons; ++column)
      state->Weights(row, column) = weight(engine);
  state->NeuronCount = kMaxNeurons;
  state->AxonCount = kMaxAxons;
  return state;
}

// Square perceptrons of 100, 300 and 1000 neurons and axons: the cost per cell stays the same.
void BM_SynapseMap(benchmark::State& bench) {
  setDecimalSeparator('.');
  const auto state = largestPerceptron();
  state->NeuronCount = static_cast<int>(bench.range(0));
  state->AxonCount = static_cast<int>(bench.range(0));
  for (auto _ : bench) {
    LineBuffer lines = synapseMapLines(*state);
    benchmark::DoNotOptimize(lines.characterCount());
  }
  bench.SetItemsProcessed(bench.iterations() * bench.range(0) * bench.range(0));
}
BENCHMARK(BM_SynapseMap)
    ->ArgName("side")
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

void BM_ScientificTextAlone(benchmark::State& bench) {
  setDecimalSeparator('.');
  const auto state = largestPerceptron();
  for (auto _ : bench) {
    std::size_t characters = 0;
    for (int row = 1; row <= kMaxNeurons; ++row) {
      const double* weights = state->Weights.row(row);
      for (int column = 0; column < kMaxAxons; ++column)
        characters += scientificText(weights[column]).size();
    }
    benchmark::DoNotOptimize(characters);
  }
}
BENCHMARK(BM_ScientificTextAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace perceptron

BENCHMARK_MAIN();
