// SPDX-License-Identifier: GPL-3.0-or-later
// The diagnosis of a training part not learned, on the hand-written digits and on small sets:
// a rate too large is named with a rate that then keeps its promise, classes beyond one layer
// only when no smaller rate helps, and a test part not learned beside a learned training part.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/rate_trial.h"
#include "core/set_training_report.h"
#include "storage/example_file.h"
#include "tests/support/set_training.h"

namespace perceptron {
namespace {

using testing::Silent;

// Counts the trial's calls and stops it at the one it is told (0: never).
class TrialCounter : public RateTrialMonitor {
 public:
  void rateStarted(double, int step, int) override { steps = step; }
  bool working(std::int64_t done, std::int64_t total) override {
    ++calls;
    lastDone = done;
    lastTotal = total;
    return stopAt == 0 || calls < stopAt;
  }
  int stopAt = 0;
  int calls = 0;
  int steps = 0;
  std::int64_t lastDone = 0;
  std::int64_t lastTotal = 0;
};

const ExampleSet& digits() {
  static const ExampleSet set = readExampleFile(DIGITS_PATH, 0);
  return set;
}

ExampleSet xorSet() {
  ExampleSet set;
  set.exampleCount = 4;
  set.inputCount = 2;
  set.targetCount = 2;
  set.inputs = {0, 0, 0, 1, 1, 0, 1, 1};
  set.labels = {0, 1, 1, 0};
  return set;
}

// Two classes drawn at random over many inputs: a few training examples are always separable,
// and the test part can only be guessed.
ExampleSet noiseSet(std::size_t count, int inputs) {
  ShuffleGenerator random(7);
  ExampleSet set;
  set.exampleCount = count;
  set.inputCount = inputs;
  set.targetCount = 2;
  for (std::size_t k = 0; k < count; ++k) {
    for (int j = 0; j < inputs; ++j)
      set.inputs.push_back(static_cast<double>(random.below(1000)) / 1000.0);
    set.labels.push_back(static_cast<int>(random.below(2)));
  }
  return set;
}

// The main window's defaults: no function, the accuracy 0,0001, and the rate asked for.
NeuronRule linearRule(double rate) {
  NeuronRule rule;
  rule.learningRate = rate;
  return rule;
}

struct Diagnosed {
  SetTrainingResult result;
  RateTrial trial;
  SetTrainingReport report;
};

Diagnosed diagnose(const ExampleSet& set, const NeuronRule& rule, const EpochOptions& options) {
  Silent silent;
  Diagnosed d{trainOnSet(set, nullptr, rule, options, {}, silent), {}, {}};
  TrialCounter counter;
  if (rateTrialWanted(d.result, rule))
    d.trial = tryRates(set, rule, options, {}, d.result, counter);
  d.report = setTrainingReport(d.result, &d.trial);
  return d;
}

TEST(SetDiagnosis, TheTableOfCauses) {
  ASSERT_TRUE(std::filesystem::exists(DIGITS_PATH))
      << DIGITS_PATH << " is missing: tools/install-deps.sh installs python3-sklearn";
  setDecimalSeparator(',');
  struct Case {
    const char* name;
    ExampleSet set;
    NeuronRule rule;
    double testShare;
    bool rateTooLarge;
    bool beyondOneLayer;
    bool testNotLearned;
  };
  NeuronRule heaviside = testing::heavisideRule();
  NeuronRule heavisideSlow = heaviside;
  heavisideSlow.learningRate = 0.01;
  const Case cases[] = {
      {"digits, no function, 10 %", digits(), linearRule(0.1), 0.3, true, false, false},
      {"digits, no function, 1 %", digits(), linearRule(0.01), 0.3, false, false, false},
      {"XOR, Heaviside, 100 %", xorSet(), heaviside, 0, false, true, false},
      {"XOR, Heaviside, 1 %", xorSet(), heavisideSlow, 0, false, true, false},
      {"a tiny training part", noiseSet(200, 60), heaviside, 0.8, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EpochOptions options;
    options.testShare = c.testShare;
    options.epochs = 30;
    const Diagnosed d = diagnose(c.set, c.rule, options);
    EXPECT_EQ(!d.report.rateTooLarge.empty(), c.rateTooLarge) << d.report.rateTooLarge;
    EXPECT_EQ(!d.report.beyondOneLayer.empty(), c.beyondOneLayer) << d.report.beyondOneLayer;
    EXPECT_EQ(!d.report.testNotLearned.empty(), c.testNotLearned) << d.report.testNotLearned;
    if (!c.rateTooLarge) continue;
    ASSERT_TRUE(d.trial.better.has_value());
    EXPECT_EQ(d.report.rateUndo, messages::kSetTrainingUndo);
    if (d.trial.linearBound) {
      EXPECT_LT(d.trial.better->learningRate, *d.trial.linearBound);
    }
    // Training again at the proposed rate keeps the promise.
    const Diagnosed again = diagnose(c.set, linearRule(d.trial.better->learningRate), options);
    EXPECT_GE(again.result.training.accuracy(), d.trial.better->trainingAccuracy);
    EXPECT_GE(again.result.training.accuracy(), 0.9);
  }
  setDecimalSeparator('.');
}

// "Отмена" during the trial leaves the training's result as it was and says nothing of the
// cause; the trial's progress runs up to its total.
TEST(SetDiagnosis, ACancelDuringTheTrialSaysNothingOfTheCause) {
  const NeuronRule rule = linearRule(0.1);
  EpochOptions options;
  Silent silent;
  const SetTrainingResult result = trainOnSet(digits(), nullptr, rule, options, {}, silent);
  ASSERT_TRUE(rateTrialWanted(result, rule));
  TrialCounter whole;
  const RateTrial finished = tryRates(digits(), rule, options, {}, result, whole);
  EXPECT_FALSE(finished.cancelled);
  EXPECT_EQ(whole.steps, 6);
  EXPECT_LE(whole.lastDone, whole.lastTotal);
  EXPECT_GE(whole.lastDone, whole.lastTotal * 9 / 10);

  TrialCounter stopping;
  stopping.stopAt = whole.calls / 2;
  const RateTrial cut = tryRates(digits(), rule, options, {}, result, stopping);
  EXPECT_TRUE(cut.cancelled);
  EXPECT_FALSE(cut.better.has_value());
  const SetTrainingReport report = setTrainingReport(result, &cut);
  EXPECT_EQ(report.rateTooLarge, messages::kRateTrialCancelled);
  EXPECT_TRUE(report.beyondOneLayer.empty());
  EXPECT_TRUE(report.rateUndo.empty());
  EXPECT_EQ(report.parts, setTrainingReport(result, &finished).parts);
}

}  // namespace
}  // namespace perceptron
