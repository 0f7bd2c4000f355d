// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/set_training_report.h"

#include "core/messages.h"
#include "core/number_text.h"

namespace perceptron {

namespace {

// A test part this far below a learned training part is not learned.
constexpr double kTestGap = 0.1;

// Starts with a line break, so that an empty line parts it from the text before it when the parts
// are joined.
std::string partText(std::string_view name, const SetEvaluation& evaluation) {
  return "\n" + std::string(name) + "\n" + evaluationText(evaluation);
}

}  // namespace

// Fills the report's texts one by one; a text that does not apply is left as it was created.
// `trial` may be null when none was run, and the failure is then worded by another message.
SetTrainingReport setTrainingReport(const SetTrainingResult& result, const RateTrial* trial,
                                    ReportReader reader) {
  SetTrainingReport report;
  const SetEvaluation& training = result.training;
  const std::string epochs = countText(result.epochs.size());
  // With labels, every training example must be answered right, so 99 of 100 is not learned.
  // Without labels, stopping early is what counts as learned.
  report.learned =
      training.hasLabels ? training.correct == training.exampleCount : result.stoppedEarly;
  if (result.cancelled)
    report.cancelled =
        (result.epochs.empty() ? std::string(messages::kSetTrainingCancelledBeforeFirstEpoch)
                               : messages::setTrainingCancelled(epochs)) +
        "\n";
  report.epochs = messages::setTrainingEpochsRun(epochs) + "\n";
  if (result.stoppedEarly) report.epochs += std::string(messages::kSetTrainingStoppedEarly) + "\n";
  // With a trial at hand the message states the fact with its percentage, and the cause is dealt
  // with separately further down.
  if (!report.learned)
    report.notLearned =
        !training.hasLabels ? messages::trainingPartNotWithinAccuracy(epochs)
        : trial != nullptr  ? messages::trainingPartNotLearnedFact(
                                  epochs, countText(training.correct),
                                  countText(training.exampleCount), percentText(training.accuracy()))
                           : messages::trainingPartNotLearned(epochs, countText(training.correct),
                                                              countText(training.exampleCount));
  report.parts = partText(messages::kTrainingPart, training);
  if (result.hasTest()) report.parts += partText(messages::kTestPart, result.test);
  // Ends before any diagnosis: neither the rate, the limit of one layer nor the test part is
  // spoken of.
  if (result.figuresSkipped) return report;

  // Labels are required because the trial compares accuracies.
  if (trial != nullptr && !report.learned && training.hasLabels) {
    // Asked first, so that a cancelled trial blames nothing, even if it already holds a better
    // rate.
    if (trial->cancelled) {
      // Nothing is known of the cause.
      report.rateTooLarge = messages::kRateTrialCancelled;
    } else if (trial->better) {
      // Rates are held as factors and shown as percentages: 0.005 is shown as 0.5.
      const std::string better = generalText(trial->better->learningRate * 100);
      report.rateTooLarge = messages::rateTooLarge(
          generalText(trial->learningRate * 100), better,
          percentText(trial->better->trainingAccuracy), countText(trial->epochs), trial->sampled,
          reader == ReportReader::Window ? messages::rateAdviceInWindow(better)
                                         : messages::rateAdviceOnCommandLine(better));
      if (trial->linearBound)
        report.rateTooLarge += messages::linearRateBound(generalText(*trial->linearBound * 100));
      // The hint on undoing goes to readers at the window only.
      if (reader == ReportReader::Window) report.rateUndo = messages::kSetTrainingUndo;
    } else if (!trial->steps.empty() && training.accuracy() < kLearnedShare) {
      // Each rate is half the one before, so the last step holds the smallest rate tried. The
      // accuracy test before it keeps a training part learned to 95 % or more from being called
      // beyond one layer.
      report.beyondOneLayer =
          messages::smallerRatesNoBetter(generalText(trial->steps.back().learningRate * 100));
    }
  }
  // With 98 % on the training part the test part is reported at 88 % or less, so 85 % is and 90 %
  // is not. As the training part must reach kLearnedShare, this never appears together with
  // beyondOneLayer.
  if (training.hasLabels && result.hasTest() && training.accuracy() >= kLearnedShare &&
      result.test.accuracy() <= training.accuracy() - kTestGap)
    report.testNotLearned = messages::testPartNotLearned(percentText(training.accuracy()),
                                                         percentText(result.test.accuracy()));
  return report;
}

// Describes the settings a training used. A named test file goes before a share split off the set;
// with neither, the text says that there was no test part.
std::string setTrainingUsedText(const SetTrainingResult& result, const NeuronRule& rule,
                                const EpochOptions& options, std::string_view function,
                                std::string_view testFile) {
  const std::string test =
      !testFile.empty()  ? messages::setTrainingTestFile(testFile)
      : result.hasTest() ? messages::setTrainingTestShare(generalText(options.testShare * 100))
                         : std::string(messages::kSetTrainingNoTest);
  // The epochs given are those actually run, not the number asked for.
  return messages::setTrainingUsed(function, generalText(rule.learningRate * 100),
                                   countText(result.epochs.size()),
                                   countText(static_cast<std::size_t>(options.seed)),
                                   options.biasAxon, options.normaliseInputs, test);
}

}  // namespace perceptron
