// SPDX-License-Identifier: GPL-3.0-or-later
// Beside epoch_training_bench: on the hand-written digits (python3-sklearn), what counting the
// training part after every epoch and diagnosing a training part not learned cost.
//
// BM_TrainingAgainstItsFloor times thirty epochs of the training in each iteration and, in the
// same iteration, its floor: today's training as it was before it counted the training part
// after every epoch (TodaysTraining below). `against_floor` is the ratio of the two (target
// ≤ 1.15).
//
// BM_TrialAgainstTheTraining times the training the main window's defaults give (no function,
// the rate 10 %), which leaves the training part not learned, and then the trial of smaller
// rates that looks into it. `trial_share` is the trial's time over the training's (target
// ≤ 0.25).
//
// BM_CheckerAnswerThousandByThousand times the example checker's answer on the largest layer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/epoch_training.h"
#include "core/example_check.h"
#include "core/rate_trial.h"
#include "core/set_evaluation.h"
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

// Today's training before the training part was counted after each epoch, rebuilt as it ran on
// one thread: the epochs on the workers asking the monitor every 16 examples, the training
// part's figures taken during them from each output before its update, the test part counted
// after each epoch with the neurons' sums formed row by row, and the training part counted once
// at the end in the same way.
class TodaysTraining {
 public:
  TodaysTraining(const ExampleSet& set, const NeuronRule& rule, const EpochOptions& options)
      : set_(set), rule_(rule), options_(options) {}

  double run() {
    ShuffleGenerator random(options_.seed);
    const ExampleSplit split = splitExamples(set_, options_.testShare, random);
    const std::vector<double> scales = inputScales(set_, split.training);
    const SynapseTerms terms =
        synapseTerms(set_, options_.biasAxon, scales, rule_.nonlinearSynapses);
    const ExampleTargets targets(set_, targetLevelsFor(rule_.sFunction));
    const int n = set_.targetCount;
    const std::size_t nn = static_cast<std::size_t>(n);
    auto state = std::make_unique<PerceptronState>();
    state->NeuronCount = n;
    state->AxonCount = terms.axonCount;
    state->LearningRate = rule_.learningRate;
    state->Accuracy = rule_.accuracy;
    TrainingRule pass = trainingRule(rule_.sFunction, rule_.slope, nullptr, 0);
    for (const double term : terms.values)
      pass.largestTerm = std::max(pass.largestTerm, std::fabs(term));
    std::vector<WeightBound> bounds(nn);
    std::vector<std::size_t> order = split.training;
    std::vector<double> outputs(order.size() * nn);
    std::vector<double> sums(order.size() * nn);
    double figures = 0;
    NeuronWorkers workers(1, n, terms.axonCount);
    Silent monitor;
    const std::int64_t total = static_cast<std::int64_t>(order.size()) * options_.epochs;
    for (int epoch = 0; epoch < options_.epochs; ++epoch) {
      random.shuffle(order);
      std::vector<double> squared(nn, 0.0);
      std::vector<std::size_t> missed(nn, 0);
      std::size_t correct = 0;
      std::atomic<std::size_t> steps{0};
      const std::int64_t before = static_cast<std::int64_t>(order.size()) * epoch;
      // As today's training ran an epoch: on the workers, asking the monitor as it went.
      workers.run(
          [&](int first, int last, KeepGoing& keepGoing) {
            TrainingRule mine = pass;
            for (std::size_t k = 0; k < order.size(); ++k) {
              if ((k & 15) == 15) {
                steps.fetch_add(16 * static_cast<std::size_t>(last - first),
                                std::memory_order_relaxed);
                if (!keepGoing()) return;
              }
              mine.terms = terms.row(order[k]);
              for (int i = first; i < last; ++i) {
                state->ResultVector[i + 1] = targets.at(order[k], i);
                const PassResult step = trainingPass(*state, i + 1, mine, bounds[i]);
                outputs[k * nn + i] = state->OutputVector[i + 1];
                sums[k * nn + i] = step.sum;
                squared[i] += step.error * step.error;
                if (!(std::fabs(step.error) < rule_.accuracy)) ++missed[i];
              }
            }
          },
          [&] {
            return monitor.working(before + static_cast<std::int64_t>(steps.load() / nn), total);
          });
      for (std::size_t k = 0; k < order.size(); ++k)
        if (predictedClass(outputs.data() + k * nn, sums.data() + k * nn, n, 1) ==
            set_.labels[order[k]])
          ++correct;
      figures += static_cast<double>(correct) + squared[0] + static_cast<double>(missed[0]);
      figures += rowByRow(*state, terms, targets, split.test, workers, monitor);
      EpochFigures done;
      monitor.epochDone(done);
    }
    return figures + rowByRow(*state, terms, targets, split.training, workers, monitor);
  }

 private:
  // As today's evaluation: the sums row by row, on the workers.
  double rowByRow(const PerceptronState& state, const SynapseTerms& terms,
                  const ExampleTargets& targets, const std::vector<std::size_t>& examples,
                  NeuronWorkers& workers, EpochMonitor& monitor) {
    const int n = state.NeuronCount;
    const std::size_t nn = static_cast<std::size_t>(n);
    std::vector<double> sums(examples.size() * nn);
    std::vector<double> outputs(examples.size() * nn);
    double squared = 0;
    std::size_t correct = 0;
    workers.run(
        [&](int first, int last, KeepGoing& keepGoing) {
          std::vector<double> rowSums(static_cast<std::size_t>(last - first));
          for (std::size_t k = 0; k < examples.size(); ++k) {
            if ((k & 63) == 63 && !keepGoing()) return;
            weightedSumsOfRows(rowSums.data(), state.Weights.row(first + 1), kMaxAxons,
                               terms.row(examples[k]), state.AxonCount, last - first);
            for (int i = first; i < last; ++i) {
              const double sum = rowSums[static_cast<std::size_t>(i - first)];
              sums[k * nn + i] = sum;
              outputs[k * nn + i] = applyTransfer(rule_.sFunction, sum, rule_.delay, rule_.slope);
              const double error = outputs[k * nn + i] - targets.at(examples[k], i);
              squared += error * error;
            }
          }
        },
        [&] { return monitor.working(0, 1); });
    for (std::size_t k = 0; k < examples.size(); ++k)
      if (predictedClass(outputs.data() + k * nn, sums.data() + k * nn, n, 1) ==
          set_.labels[examples[k]])
        ++correct;
    return squared + static_cast<double>(correct);
  }

  const ExampleSet& set_;
  NeuronRule rule_;
  EpochOptions options_;
};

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
    floor += secondsOf([&] { benchmark::DoNotOptimize(TodaysTraining(set, rule, options).run()); });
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

// The example checker's answer to a drawn change on a 1000 × 1000 layer (target: within 16 ms),
// against the floor of the same products summed in a bare loop.
void BM_CheckerAnswerThousandByThousand(benchmark::State& bench) {
  constexpr int kSize = 1000;
  LayerWeights layer{kSize, kSize, std::vector<double>(std::size_t{kSize} * kSize)};
  for (std::size_t k = 0; k < layer.weights.size(); ++k)
    layer.weights[k] = std::sin(static_cast<double>(k)) * 1e-3;
  std::vector<double> input(kSize - 1, 0.5);
  NeuronRule rule;
  rule.sFunction = SFunction::Sigmoid;
  rule.slope = 1;
  double answer = 0;
  double floor = 0;
  for (auto _ : bench) {
    answer += secondsOf([&] {
      const ExampleAnswer a = answerOf(layer, rule, input.data(), kSize - 1);
      benchmark::DoNotOptimize(a.answer);
    });
    floor += secondsOf([&] {
      double total = 0;
      for (int i = 0; i < kSize; ++i) {
        const double* w = layer.row(i);
        double sum = 0;
        for (int j = 0; j < kSize - 1; ++j) sum = sum + input[j] * w[j];
        total += sum + w[kSize - 1];
      }
      benchmark::DoNotOptimize(total);
    });
  }
  bench.counters["answer_ms"] = answer * 1000 / static_cast<double>(bench.iterations());
  bench.counters["floor_ms"] = floor * 1000 / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_CheckerAnswerThousandByThousand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace perceptron

BENCHMARK_MAIN();
