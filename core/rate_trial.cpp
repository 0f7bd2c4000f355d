// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rate_trial.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/set_evaluation.h"
#include "core/shuffle_generator.h"
#include "core/transfer.h"

namespace perceptron {

namespace {

// The epochs each rate of the trial trains for, at most.
constexpr int kTrialEpochs = 4;
// The trial's passes against the training's: with the work of setting up each rate, the trial
// takes about a fifth of the training's time.
constexpr double kTrialShare = 0.15;
// An evaluation's pass over an example costs about half a training pass: a sum and no update.
constexpr double kEvaluationCost = 0.5;
// However short the training was, the trial trains and judges this many examples at least
// (all of a smaller training part): fewer tell rates apart by chance, and so many take
// milliseconds.
constexpr std::size_t kLeastSample = 200;

// The largest sum of squared synapse inputs over the training examples, as the training saw
// them (scaled, squared with nonlinear synapses, with the bias axon's 1).
double largestSquares(const ExampleSet& set, const EpochOptions& options,
                      const std::vector<double>& scales, bool nonlinear,
                      const std::vector<std::size_t>& examples) {
  double largest = 0;
  for (const std::size_t k : examples) {
    const double* in = set.input(k);
    double squares = options.biasAxon ? 1.0 : 0.0;
    for (int j = 0; j < set.inputCount; ++j) {
      double x = scales.empty() ? in[j] : in[j] / scales[static_cast<std::size_t>(j)];
      if (nonlinear) x = x * x;
      squares += x * x;
    }
    largest = std::max(largest, squares);
  }
  return largest;
}

}  // namespace

bool rateTrialWanted(const SetTrainingResult& result, const NeuronRule& rule) {
  return result.training.hasLabels && !result.cancelled && !result.figuresSkipped &&
         !result.epochs.empty() && result.training.exampleCount > 0 &&
         result.training.accuracy() < kLearnedShare && rule.learningRate > 0;
}

std::vector<double> trialRates(double learningRate) {
  std::vector<double> rates;
  // Halving is exact, so each rate is the one used over a power of two.
  for (double rate = learningRate / 2; rate >= learningRate / 100; rate /= 2) rates.push_back(rate);
  return rates;
}

RateTrial tryRates(const ExampleSet& set, const NeuronRule& rule, const EpochOptions& options,
                   const std::vector<double>& start, const SetTrainingResult& result,
                   RateTrialMonitor& monitor) {
  RateTrial trial;
  trial.learningRate = rule.learningRate;
  for (const EpochFigures& figures : result.epochs)
    trial.trainingBest = std::max(trial.trainingBest, figures.trainingAccuracy);
  trial.trainingBest = std::max(trial.trainingBest, result.training.accuracy());

  const std::vector<std::size_t>& part = result.split.training;
  const std::vector<double> rates = trialRates(rule.learningRate);
  if (rates.empty() || part.empty()) return trial;

  // The work of the training: its epochs' passes and the evaluations after each of them.
  const double trainingCount = static_cast<double>(part.size());
  const double testCount = static_cast<double>(result.test.exampleCount);
  const double epochsRun = static_cast<double>(result.epochs.size());
  const double trainingWork =
      epochsRun * (trainingCount + kEvaluationCost * (trainingCount + testCount));
  trial.epochs = std::min<int>(kTrialEpochs, static_cast<int>(result.epochs.size()));
  // Each rate trains a sample and is judged on the training part, or on a larger sample of it
  // that takes up to a third of the rate's share of the work. The judgement is on examples
  // beyond the ones trained, as the training's own figure is, so that what the trial promises
  // a full training keeps.
  const double perRate = kTrialShare * trainingWork / static_cast<double>(rates.size());
  const std::size_t judged = static_cast<std::size_t>(std::max(perRate / 3 / kEvaluationCost, 0.0));
  const std::size_t evaluatedCount =
      std::clamp(judged, std::min(part.size(), kLeastSample), part.size());
  const double left = perRate - kEvaluationCost * static_cast<double>(evaluatedCount);
  const std::size_t fits = static_cast<std::size_t>(std::max(left / trial.epochs, 0.0));
  trial.sampleSize = std::clamp(fits, std::min(part.size(), kLeastSample), part.size());
  trial.sampled = evaluatedCount < part.size();

  // Both samples are the first examples of the training part shuffled by the seed.
  std::vector<std::size_t> shuffled = part;
  ShuffleGenerator random(options.seed);
  random.shuffle(shuffled);
  auto firstOf = [&](std::size_t count) {
    if (count >= part.size()) return part;
    std::vector<std::size_t> first(shuffled.begin(),
                                   shuffled.begin() + static_cast<std::ptrdiff_t>(count));
    std::sort(first.begin(), first.end());
    return first;
  };
  const std::vector<std::size_t> sample = firstOf(trial.sampleSize);
  const std::vector<std::size_t> evaluated = firstOf(evaluatedCount);

  if (linearTransfer(rule.sFunction)) {
    const double squares =
        largestSquares(set, options, result.scales, rule.nonlinearSynapses, part);
    if (squares > 0 && std::isfinite(squares)) trial.linearBound = 2 / squares;
  }

  EpochOptions shortOptions = options;
  shortOptions.epochs = trial.epochs;
  const std::int64_t perStep =
      static_cast<std::int64_t>(sample.size()) * static_cast<std::int64_t>(trial.epochs) +
      static_cast<std::int64_t>(evaluated.size());
  const std::int64_t total = perStep * static_cast<std::int64_t>(rates.size());
  for (std::size_t k = 0; k < rates.size(); ++k) {
    monitor.rateStarted(rates[k], static_cast<int>(k) + 1, static_cast<int>(rates.size()));
    NeuronRule smaller = rule;
    smaller.learningRate = rates[k];
    const std::int64_t before = perStep * static_cast<std::int64_t>(k);
    std::optional<ShortTraining> run;
    try {
      run = shortTraining(set, smaller, shortOptions, result.scales, sample, evaluated, start,
                          [&](std::int64_t done) { return monitor.working(before + done, total); });
    } catch (const FloatingPointError&) {
      // A rate that overflows learns nothing; smaller ones may.
      trial.steps.push_back({rates[k], 0});
      continue;
    }
    if (!run) {
      trial.cancelled = true;
      return trial;
    }
    trial.steps.push_back({rates[k], run->evaluation.accuracy()});
  }

  for (const RateTrialStep& step : trial.steps) {
    if (trial.linearBound && !(step.learningRate < *trial.linearBound)) continue;
    if (!trial.better || step.trainingAccuracy > trial.better->trainingAccuracy)
      trial.better = step;
  }
  if (trial.better && trial.better->trainingAccuracy < trial.trainingBest + kClearlyBetter)
    trial.better.reset();
  return trial;
}

}  // namespace perceptron
