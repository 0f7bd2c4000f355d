// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training_summary.h"

#include <cmath>

#include "core/messages.h"
#include "core/number_text.h"

namespace perceptron {

namespace {
// Growth of the |error| over the first pass beyond which a training is said to diverge.
constexpr double kDivergenceFactor = 1e6;

std::string_view endText(NeuronEnd end) {
  switch (end) {
    case NeuronEnd::Reached:
      return messages::kNeuronReached;
    case NeuronEnd::Missed:
      return messages::kNeuronMissed;
    case NeuronEnd::Stopped:
      return messages::kNeuronStopped;
    case NeuronEnd::Overflowed:
      return messages::kNeuronOverflowed;
  }
  // Reached only by a value outside the enumerators, which gives an empty cell.
  return {};
}
}  // namespace

// A record opens whenever the neuron differs from the last one seen, so a neuron's passes must
// arrive together; a neuron that came back later would get a second row.
void TrainingSummary::passDone(int neuron, std::int64_t pass, double error) {
  const double magnitude = std::fabs(error);
  if (seen_.empty() || seen_.back().neuron != neuron)
    seen_.push_back({neuron, 0, magnitude, magnitude});
  Seen& current = seen_.back();
  current.passes = pass;
  current.lastError = magnitude;
  // A first error of 0.002 sets the flag above 2000; after a first error of 0, any larger one
  // does. The flag is never cleared.
  if (magnitude > current.firstError * kDivergenceFactor) diverged_ = true;
}

// Tells rows() whether the last neuron seen had finished, so that an overflow belongs to the one
// after it.
bool TrainingSummary::endedWithoutOverflow(const Seen& seen) const {
  return seen.lastError < accuracy_ || seen.passes >= passLimit_;
}

std::vector<NeuronSummary> TrainingSummary::rows(const TrainingOutcome* outcome) const {
  std::vector<NeuronSummary> rows;
  // Leaves room for a neuron that overflowed before any of its passes was recorded.
  rows.reserve(seen_.size() + 1);
  for (const Seen& seen : seen_) {
    NeuronSummary row{seen.neuron, seen.passes, seen.lastError, NeuronEnd::Missed};
    // Accuracy is tested first, so a neuron that got there on its last pass counts as reached even
    // if the stop names it.
    if (seen.lastError < accuracy_)
      row.end = NeuronEnd::Reached;
    else if (outcome != nullptr && outcome->stopped && outcome->stoppedNeuron == seen.neuron)
      row.end = NeuronEnd::Stopped;
    rows.push_back(row);
  }
  if (outcome == nullptr) {
    // With a limit of 100, neuron 3 last seen at pass 40 and still inaccurate is itself marked; at
    // pass 100 it keeps its end and neuron 4 is added with no passes.
    if (!seen_.empty() && !endedWithoutOverflow(seen_.back())) {
      rows.back().end = NeuronEnd::Overflowed;
    } else {
      const int failed = seen_.empty() ? 1 : seen_.back().neuron + 1;
      rows.push_back({failed, 0, std::nullopt, NeuronEnd::Overflowed});
    }
  }
  return rows;
}

std::string summaryText(const std::vector<NeuronSummary>& rows) {
  std::string text(messages::kSummaryHeads);
  for (const NeuronSummary& row : rows) {
    text += '\n';
    text += integerText(row.neuron);
    text += '\t';
    text += clampedIntegerText(row.passes);
    text += '\t';
    // Without an error the cell stays blank, but both tabs remain, so the columns line up.
    if (row.lastError) text += generalText(*row.lastError);
    text += '\t';
    text += endText(row.end);
  }
  return text;
}

std::optional<double> convergingRatePercent(const PerceptronState& state, SFunction sFunction,
                                            bool squaredInputs) {
  if (!linearTransfer(sFunction)) return std::nullopt;
  double squares = 0;
  for (int j = 1; j <= state.AxonCount; ++j) {
    // With squaredInputs the term is the squared input, so an input of 2 adds 16 to the sum, not
    // 4.
    const double x =
        squaredInputs ? state.InputVector[j] * state.InputVector[j] : state.InputVector[j];
    squares += x * x;
  }
  // The negated comparison also turns away NaN; an infinite sum would give a rate of 0.
  if (!(squares > 0) || !std::isfinite(squares)) return std::nullopt;
  // The bound 2 / squares as a percentage: inputs 1 and 2 sum to 5, giving 40.
  return 200 / squares;
}

std::string divergenceText(std::optional<double> convergingPercent) {
  std::string text(messages::kTrainingDiverged);
  if (convergingPercent) text += messages::linearRateBound(generalText(*convergingPercent));
  return text;
}

TrainingEndReport trainingEndReport(const TrainingSummary& summary, const TrainingOutcome* outcome,
                                    bool ranLong, std::optional<double> convergingPercent) {
  TrainingEndReport report;
  const std::vector<NeuronSummary> rows = summary.rows(outcome);
  if (outcome != nullptr) report.message = trainingEndMessage(*outcome);
  // Without an outcome there is no end message, so the divergence text stands alone; otherwise it
  // follows after a space.
  if (outcome == nullptr || summary.diverged()) {
    if (!report.message.empty()) report.message += ' ';
    report.message += divergenceText(convergingPercent);
  }
  bool missed = false;
  for (const NeuronSummary& row : rows) missed = missed || row.end == NeuronEnd::Missed;
  if (ranLong || missed) {
    // A long run in which every neuron reached its accuracy has no message yet, and the table
    // needs one above it.
    if (report.message.empty()) report.message = messages::kTrainingReportCompleted;
    report.table = summaryText(rows);
  }
  return report;
}

}  // namespace perceptron
