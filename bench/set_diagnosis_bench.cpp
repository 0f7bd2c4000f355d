// SPDX-License-Identifier: GPL-3.0-or-later
// Beside epoch_training_bench: on the hand-written digits (python3-sklearn), what counting the
// training part after every epoch and diagnosing a training part not learned cost.
//
// BM_TrainingAgainstItsFloor times thirty epochs of the training in each iteration and, in the
// same iteration, its floor: the same epochs with the test part counted after each of them and
// the training part once at the end, which is what the training counted before it counted the
// training part after every epoch. `against_floor` is the ratio of the two (target ≤ 1.15).
//
// BM_TrialAgainstTheTraining times the training the main window's defaults give (no function,
// the rate 10 %), which leaves the training part not learned, and then the trial of smaller
// rates that looks into it. `trial_share` is the trial's time over the training's (target
// ≤ 0.25).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/epoch_training.h"
#include "core/rate_trial.h"
#include "core/set_evaluation.h"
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

class Silent : public EpochMonitor {
 public:
  bool working(std::int64_t, std::int64_t) override { return true; }
  bool epochDone(const EpochFigures& figures) override {
    benchmark::DoNotOptimize(figures.trainingAccuracy);
    return true;
  }
};

class SilentTrial : public RateTrialMonitor {
 public:
  void rateStarted(double, int, int) override {}
  bool working(std::int64_t, std::int64_t) override { return true; }
};

EpochOptions thirtyEpochs() {
  EpochOptions options;
  options.stopEarly = false;
  options.threads = 1;
  return options;
}

double secondsOf(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The epochs with the training part counted once at the end, and the test part as often as
// there are epochs (on the final weights; the work is the same).
void floorTraining(const ExampleSet& set, const NeuronRule& rule, const EpochOptions& options) {
  ShuffleGenerator random(options.seed);
  const ExampleSplit split = splitExamples(set, options.testShare, random);
  const std::vector<double> scales = inputScales(set, split.training);
  const std::optional<ShortTraining> trained =
      shortTraining(set, rule, options, scales, split.training, split.training, {},
                    [](std::int64_t) { return true; });
  const SynapseTerms terms = synapseTerms(set, options.biasAxon, scales, rule.nonlinearSynapses);
  const ExampleTargets targets(set, targetLevelsFor(rule.sFunction));
  NeuronWorkers workers(1, set.targetCount, terms.axonCount);
  for (int epoch = 0; epoch < options.epochs; ++epoch) {
    const std::optional<SetEvaluation> test = evaluateExamples(
        trained->layer.rows(), rule, terms, targets, set, split.test, workers, [] { return true; });
    benchmark::DoNotOptimize(test->correct);
  }
}

void BM_TrainingAgainstItsFloor(benchmark::State& bench) {
  const ExampleSet& set = digits();
  const NeuronRule rule = testing::heavisideRule();
  const EpochOptions options = thirtyEpochs();
  double training = 0;
  double floor = 0;
  Silent monitor;
  for (auto _ : bench) {
    training += secondsOf([&] {
      const SetTrainingResult result = trainOnSet(set, nullptr, rule, options, {}, monitor);
      benchmark::DoNotOptimize(result.layer.weights.data());
    });
    floor += secondsOf([&] { floorTraining(set, rule, options); });
  }
  bench.counters["training_ms"] = training * 1000 / static_cast<double>(bench.iterations());
  bench.counters["floor_ms"] = floor * 1000 / static_cast<double>(bench.iterations());
  bench.counters["against_floor"] = training / floor;
}
BENCHMARK(BM_TrainingAgainstItsFloor)->Unit(benchmark::kMillisecond);

void BM_TrialAgainstTheTraining(benchmark::State& bench) {
  const ExampleSet& set = digits();
  NeuronRule rule;  // no function
  rule.learningRate = 0.1;
  const EpochOptions options = thirtyEpochs();
  double training = 0;
  double trial = 0;
  Silent monitor;
  SilentTrial trialMonitor;
  double promised = 0;
  for (auto _ : bench) {
    SetTrainingResult result;
    training += secondsOf([&] { result = trainOnSet(set, nullptr, rule, options, {}, monitor); });
    trial += secondsOf([&] {
      const RateTrial tried = tryRates(set, rule, options, {}, result, trialMonitor);
      promised = tried.better ? tried.better->trainingAccuracy : 0;
    });
  }
  bench.counters["training_ms"] = training * 1000 / static_cast<double>(bench.iterations());
  bench.counters["trial_ms"] = trial * 1000 / static_cast<double>(bench.iterations());
  bench.counters["trial_share"] = trial / training;
  bench.counters["promised_percent"] = promised * 100;
}
BENCHMARK(BM_TrialAgainstTheTraining)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace perceptron

BENCHMARK_MAIN();
