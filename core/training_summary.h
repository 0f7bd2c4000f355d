// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a person reads after the iterative training: a row per neuron (passes, final |error|,
// how it ended) and, when the training diverged, why and what rate would have converged.
// Built from what the training monitor sees, so it works for every way the training ends.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/perceptron_state.h"
#include "core/training_outcome.h"
#include "core/transfer.h"

namespace perceptron {

enum class NeuronEnd { Reached, Missed, Stopped, Overflowed };

struct NeuronSummary {
  int neuron = 0;
  std::int64_t passes = 0;
  std::optional<double> lastError;  // |error| of the last pass; none before the first
  NeuronEnd end = NeuronEnd::Missed;
};

class TrainingSummary {
 public:
  TrainingSummary(double accuracy, std::int64_t passLimit)
      : accuracy_(accuracy), passLimit_(passLimit) {}

  // Every pass the monitor is shown, in order.
  void passDone(int neuron, std::int64_t pass, double error);

  // Some neuron's |error| grew to more than a million times that of its first pass.
  bool diverged() const { return diverged_; }

  // The neurons the training worked on, in order. `outcome` is what the training returned, or
  // nullptr when it stopped with an overflow, which then happened in the neuron after the last
  // one that ended, or in the last one seen.
  std::vector<NeuronSummary> rows(const TrainingOutcome* outcome) const;

 private:
  struct Seen {
    int neuron;
    std::int64_t passes;
    double firstError;
    double lastError;
  };
  bool endedWithoutOverflow(const Seen& seen) const;

  double accuracy_;
  std::int64_t passLimit_;
  std::vector<Seen> seen_;
  bool diverged_ = false;
};

// One line per neuron, tab-separated, under a line of column heads.
std::string summaryText(const std::vector<NeuronSummary>& rows);

// For a linear neuron (no function, or "Аналитическая") the delta rule converges only while
// rate x (x1^2 + ... + xM^2) < 2: the largest rate that converges, as the rate field's
// percentage. None for other functions or when every synapse input is 0.
std::optional<double> convergingRatePercent(const PerceptronState& state, SFunction sFunction,
                                            bool squaredInputs);

// The sentence added to the end message when the training diverged or overflowed.
std::string divergenceText(std::optional<double> convergingPercent);

// What the window shows when the iterative training ends: nothing (an empty message), a plain
// message, or a message with the summary table. The table comes when the training ran longer
// than the progress dialog's delay or a neuron missed its accuracy; the divergence sentence
// when a neuron diverged or the training stopped with an overflow (`outcome` is nullptr then).
struct TrainingEndReport {
  std::string message;
  std::string table;
};
TrainingEndReport trainingEndReport(const TrainingSummary& summary, const TrainingOutcome* outcome,
                                    bool ranLong, std::optional<double> convergingPercent);

}  // namespace perceptron
