// SPDX-License-Identifier: GPL-3.0-or-later
// Thirty epochs on the hand-written digits (1797 examples, 64 inputs, 10 classes; python3-sklearn)
// with the Heaviside function, the bias axon, scaled inputs and a 30 % test share, watched by a
// monitor that reads a clock as the dialog does, against the floor of the same rule in a bare
// loop: the same examples in the same order, the same sums, transfer and updates, without the
// per-epoch figures, the fault checks and the monitor.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/epoch_training.h"
#include "core/example_split.h"
#include "core/training_pass.h"
#include "core/transfer.h"
#include "core/weighted_sum.h"
#include "storage/example_file.h"
#include "tests/support/set_training.h"

namespace perceptron {
namespace {

const char* const kDigits = "/usr/lib/python3/dist-packages/sklearn/datasets/data/digits.csv.gz";

const ExampleSet& digits() {
  static const ExampleSet set = [] {
    try {
      return readExampleFile(kDigits, 0);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s (install python3-sklearn)\n", error.what());
      std::exit(1);
    }
  }();
  return set;
}

EpochOptions thirtyEpochs(int threads) {
  EpochOptions options;
  options.epochs = 30;
  options.stopEarly = false;
  options.threads = threads;
  return options;
}

class ClockWatchingMonitor : public EpochMonitor {
 public:
  bool working(std::int64_t, std::int64_t) override {
    const auto now = std::chrono::steady_clock::now();
    if (now >= next_) next_ = now + std::chrono::milliseconds(50);
    return true;
  }
  bool epochDone(const EpochFigures& figures) override {
    benchmark::DoNotOptimize(figures.testAccuracy);
    return true;
  }

 private:
  std::chrono::steady_clock::time_point next_{};
};

void runTraining(benchmark::State& bench, int threads) {
  const ExampleSet& set = digits();
  ClockWatchingMonitor monitor;
  double accuracy = 0;
  for (auto _ : bench) {
    const SetTrainingResult result =
        trainOnSet(set, nullptr, testing::heavisideRule(), thirtyEpochs(threads), {}, monitor);
    accuracy = result.test.accuracy();
    benchmark::DoNotOptimize(result.layer.weights.data());
  }
  bench.counters["test_accuracy_percent"] = accuracy * 100;
}

void BM_DigitsThirtyEpochsOneThread(benchmark::State& bench) { runTraining(bench, 1); }
BENCHMARK(BM_DigitsThirtyEpochsOneThread)->Unit(benchmark::kMillisecond);

void BM_DigitsThirtyEpochsAllCores(benchmark::State& bench) { runTraining(bench, 0); }
BENCHMARK(BM_DigitsThirtyEpochsAllCores)->Unit(benchmark::kMillisecond);

// The floor: the rule alone, on the examples the training takes, in the order it takes them.
// `Sum` forms one neuron's weighted sum.
template <class Sum>
void bareLoop(benchmark::State& bench, Sum weightedSum) {
  const ExampleSet& set = digits();
  const NeuronRule rule = testing::heavisideRule();
  const EpochOptions options = thirtyEpochs(1);
  for (auto _ : bench) {
    ShuffleGenerator random(options.seed);
    const ExampleSplit split = splitExamples(set, options.testShare, random);
    const std::vector<double> scales = inputScales(set, split.training);
    const SynapseTerms terms = synapseTerms(set, true, scales, false);
    const std::vector<double> targets = targetMatrix(set, targetLevelsFor(rule.sFunction));
    const int n = set.targetCount;
    const int axons = terms.axonCount;
    std::vector<double> weights(static_cast<std::size_t>(n) * axons, 0.0);
    std::vector<std::size_t> order = split.training;
    for (int epoch = 0; epoch < options.epochs; ++epoch) {
      random.shuffle(order);
      for (const std::size_t example : order) {
        const double* x = terms.row(example);
        for (int i = 0; i < n; ++i) {
          double* w = weights.data() + static_cast<std::size_t>(i) * axons;
          const double sum = weightedSum(x, w, axons);
          const double output = applyTransfer(rule.sFunction, sum, rule.delay, rule.slope);
          const double step = rule.learningRate * (targets[example * n + i] - output);
          for (int j = 0; j < axons; ++j) w[j] = w[j] + step * x[j];
        }
      }
    }
    benchmark::DoNotOptimize(weights.data());
  }
}

// The sum written out in the loop.
void BM_FloorBareLoop(benchmark::State& bench) {
  bareLoop(bench, [](const double* x, const double* w, int axons) {
    double sum = 0;
    for (int j = 0; j < axons; ++j) sum = sum + x[j] * w[j];
    return sum;
  });
}
BENCHMARK(BM_FloorBareLoop)->Unit(benchmark::kMillisecond);

// The sum through the one function that Compute and every training call.
void BM_FloorBareLoopSharedSum(benchmark::State& bench) {
  bareLoop(bench, [](const double* x, const double* w, int axons) {
    double sum = 0;
    accumulateWeightedSum(sum, w, x, axons);
    return sum;
  });
}
BENCHMARK(BM_FloorBareLoopSharedSum)->Unit(benchmark::kMillisecond);

// The program's own pass in a bare loop: what the training adds beyond it is the shuffle's
// bookkeeping, the figures of every epoch, the test part's evaluation and the monitor.
void BM_FloorBareLoopSharedPass(benchmark::State& bench) {
  const ExampleSet& set = digits();
  const NeuronRule rule = testing::heavisideRule();
  const EpochOptions options = thirtyEpochs(1);
  for (auto _ : bench) {
    ShuffleGenerator random(options.seed);
    const ExampleSplit split = splitExamples(set, options.testShare, random);
    const SynapseTerms terms = synapseTerms(set, true, inputScales(set, split.training), false);
    const std::vector<double> targets = targetMatrix(set, targetLevelsFor(rule.sFunction));
    const int n = set.targetCount;
    auto state = std::make_unique<PerceptronState>();
    state->NeuronCount = n;
    state->AxonCount = terms.axonCount;
    state->LearningRate = rule.learningRate;
    TrainingRule pass = trainingRule(rule.sFunction, rule.slope, terms.values.data(),
                                     static_cast<int>(terms.values.size()));
    std::vector<WeightBound> bounds(static_cast<std::size_t>(n));
    std::vector<std::size_t> order = split.training;
    for (int epoch = 0; epoch < options.epochs; ++epoch) {
      random.shuffle(order);
      for (const std::size_t example : order) {
        pass.terms = terms.row(example);
        for (int i = 0; i < n; ++i) {
          state->ResultVector[i + 1] = targets[example * n + i];
          benchmark::DoNotOptimize(trainingPass(*state, i + 1, pass, bounds[i]));
        }
      }
    }
    benchmark::DoNotOptimize(state->Weights.row(1));
  }
}
BENCHMARK(BM_FloorBareLoopSharedPass)->Unit(benchmark::kMillisecond);

// The training part's and the test part's example numbers, a line each, for the peer script
// (bench/set_training_peer.py), which fits scikit-learn on the same split.
void writeSplit(const char* path) {
  ShuffleGenerator random(thirtyEpochs(1).seed);
  const ExampleSplit split = splitExamples(digits(), thirtyEpochs(1).testShare, random);
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) std::exit(1);
  for (const auto* part : {&split.training, &split.test}) {
    for (const std::size_t example : *part) std::fprintf(out, "%zu ", example);
    std::fputc('\n', out);
  }
  std::fclose(out);
}

}  // namespace
}  // namespace perceptron

int main(int argc, char** argv) {
  constexpr std::string_view kSplitFlag = "--write_split=";
  if (argc == 2 && std::string_view(argv[1]).starts_with(kSplitFlag)) {
    perceptron::writeSplit(argv[1] + kSplitFlag.size());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
