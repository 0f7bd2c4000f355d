// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/set_training_report.h"

#include "core/messages.h"
#include "core/number_text.h"

namespace perceptron {

namespace {

std::string partText(std::string_view name, const SetEvaluation& evaluation) {
  return "\n" + std::string(name) + "\n" + evaluationText(evaluation);
}

}  // namespace

SetTrainingReport setTrainingReport(const SetTrainingResult& result) {
  SetTrainingReport report;
  const SetEvaluation& training = result.training;
  const std::string epochs = countText(result.epochs.size());
  report.learned =
      training.hasLabels ? training.correct == training.exampleCount : result.stoppedEarly;
  if (result.cancelled)
    report.cancelled =
        (result.epochs.empty() ? std::string(messages::kSetTrainingCancelledBeforeFirstEpoch)
                               : messages::setTrainingCancelled(epochs)) +
        "\n";
  report.epochs = messages::setTrainingEpochsRun(epochs) + "\n";
  if (result.stoppedEarly) report.epochs += std::string(messages::kSetTrainingStoppedEarly) + "\n";
  if (!report.learned)
    report.notLearned = training.hasLabels
                            ? messages::trainingPartNotLearned(epochs, countText(training.correct),
                                                               countText(training.exampleCount))
                            : messages::trainingPartNotWithinAccuracy(epochs);
  report.parts = partText(messages::kTrainingPart, training);
  if (result.hasTest()) report.parts += partText(messages::kTestPart, result.test);
  return report;
}

}  // namespace perceptron
