// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a training on a set left its training part not learned, found out before anything is
// said about it: a short trial of a few epochs at smaller rates, each half the one before, down
// to a hundredth of the rate used, on the training's own split and seed. A rate that learns the
// training part clearly better shows the rate was too large; only when none does may the
// classes be beyond one layer. On a large set the trial trains on a sample, so that it takes
// about a fifth of the work of the training it looks into.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/epoch_training.h"

namespace perceptron {

struct RateTrialStep {
  double learningRate = 0;      // a factor, as the rule holds it
  double trainingAccuracy = 0;  // on the training part, or the sample of it the trial judged on
};

struct RateTrial {
  double learningRate = 0;  // the training's
  bool cancelled = false;
  int epochs = 0;              // of each rate
  std::size_t sampleSize = 0;  // the examples of the training part it trained on
  bool sampled = false;        // judged on a sample, not on the whole training part
  // The best accuracy of the training part after any epoch of the training.
  double trainingBest = 0;
  std::vector<RateTrialStep> steps;
  // For a linear neuron, the rate below which rate × (x₁² + … + x_M²) < 2 holds on every
  // training example; the trial proposes no rate beyond it.
  std::optional<double> linearBound;
  // The best rate of the trial, when it learned the training part by kClearlyBetter more than
  // the training did.
  std::optional<RateTrialStep> better;
};

// How much better a smaller rate must learn the training part to blame the rate.
inline constexpr double kClearlyBetter = 0.05;
// A training part learned to this share needs no diagnosis, and never hears that one layer
// cannot learn it.
inline constexpr double kLearnedShare = 0.95;

// Whether a training's result calls for the trial: labelled, ended by itself after at least
// one epoch, its training part learned to less than kLearnedShare, at a rate above zero.
bool rateTrialWanted(const SetTrainingResult& result, const NeuronRule& rule);

// Told how the trial goes, and asked whether to go on.
class RateTrialMonitor {
 public:
  virtual ~RateTrialMonitor() = default;
  // Before each rate: `step` from 1 of `stepCount`.
  virtual void rateStarted(double learningRate, int step, int stepCount) = 0;
  // `done` of `total` passes; false stops the trial, which then comes back cancelled.
  virtual bool working(std::int64_t done, std::int64_t total) = 0;
};

// The rates of the trial for `learningRate`: its half, its quarter, … down to a hundredth of it.
std::vector<double> trialRates(double learningRate);

// `set`, `rule`, `options` and `start` as the training had them, `result` what it gave.
RateTrial tryRates(const ExampleSet& set, const NeuronRule& rule, const EpochOptions& options,
                   const std::vector<double>& start, const SetTrainingResult& result,
                   RateTrialMonitor& monitor);

}  // namespace perceptron
