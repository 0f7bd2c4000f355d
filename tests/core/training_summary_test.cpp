// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training_summary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/iterative_training.h"
#include "core/number_text.h"
#include "tests/support/failure.h"
#include "tests/support/port_fakes.h"

namespace perceptron {
namespace {

using testing::FixedSelections;

// Feeds a summary from the real training, as the progress dialog does.
class SummaryMonitor : public TrainingMonitor {
 public:
  // A stopAt of 0 lets training run to its own end. The summary is held by reference and has to
  // outlive the monitor.
  SummaryMonitor(TrainingSummary& summary, std::int64_t stopAt)
      : summary_(summary), stopAt_(stopAt) {}
  // The pass is recorded before the decision to stop, so the pass that triggers the stop still
  // counts in the summary. With stopAt 13 the first twelve calls return true and the thirteenth
  // returns false.
  bool passDone(int neuron, int, std::int64_t pass, double error) override {
    summary_.passDone(neuron, pass, error);
    return stopAt_ == 0 || ++calls_ < stopAt_;
  }

 private:
  TrainingSummary& summary_;
  std::int64_t stopAt_;
  std::int64_t calls_ = 0;
};

// Three neurons of one axon under the identity, input 1, rate 0.5, so that every pass halves
// the error: neurons 1 and 3 reach their results, neuron 2's result is too far away to be
// reached within twenty passes.
std::unique_ptr<PerceptronState> threeNeurons() {
  auto state = std::make_unique<PerceptronState>();
  state->NeuronCount = 3;
  state->AxonCount = 1;
  state->InputVector[1] = 1;
  state->ResultVector[1] = 1;
  // Halving 1e9 nineteen times still leaves about 1907 in pass 20, far above the accuracy of 0.01.
  state->ResultVector[2] = 1e9;
  state->ResultVector[3] = 2;
  state->LearningRate = 0.5;
  state->Accuracy = 0.01;
  return state;
}

TEST(TrainingSummary, NamesHowEachNeuronEnded) {
  setDecimalSeparator(',');
  auto state = threeNeurons();
  // The summary gets the same accuracy and pass limit as the training call below; with other
  // values its verdicts would not match what the training did.
  TrainingSummary summary(state->Accuracy, 20);
  SummaryMonitor monitor(summary, 0);
  FixedSelections selections;
  const TrainingOutcome outcome = iterativeTraining(*state, selections, monitor, 20, 1);
  const auto rows = summary.rows(&outcome);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].end, NeuronEnd::Reached);
  // The first pass reports an error of 1 and each later one half of that. Pass 7 reports 0.015625,
  // still too much, and pass 8 reports 0.0078125, which is below 0.01.
  EXPECT_EQ(rows[0].passes, 8);
  EXPECT_EQ(rows[1].end, NeuronEnd::Missed);
  EXPECT_EQ(rows[1].passes, 20);
  EXPECT_EQ(rows[2].end, NeuronEnd::Reached);
  EXPECT_FALSE(summary.diverged());
  const std::string text = summaryText(rows);
  EXPECT_EQ(text.substr(0, text.find('\n')), "Нейрон\tПроходов\t|Ошибка|\tИтог");
  EXPECT_NE(text.find("\n1\t8\t0,0078125\tточность достигнута"), std::string::npos) << text;
  EXPECT_NE(text.find("\n2\t20\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\tне достигнута\n3\t"), std::string::npos) << text;
  setDecimalSeparator('.');
}

TEST(TrainingSummary, AStopIsNamedOnTheNeuronItHappenedIn) {
  auto state = threeNeurons();
  TrainingSummary summary(state->Accuracy, 20);
  SummaryMonitor monitor(summary, 8 + 5);  // five passes into neuron 2
  FixedSelections selections;
  const TrainingOutcome outcome = iterativeTraining(*state, selections, monitor, 20, 1);
  const auto rows = summary.rows(&outcome);
  // Neuron 3 was never started, so it gets no row.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].end, NeuronEnd::Reached);
  EXPECT_EQ(rows[1].end, NeuronEnd::Stopped);
  EXPECT_EQ(rows[1].passes, 5);
}

// Three inputs of 1 under the identity at the rate field's 100 %: every pass multiplies the
// error by 1 - 3 = -2 until it overflows.
TEST(TrainingSummary, TheDefaultRateWithThreeOnesDivergesAndNamesTheRateThatConverges) {
  setDecimalSeparator(',');
  PerceptronState state;
  state.NeuronCount = 1;
  state.AxonCount = 3;
  for (int j = 1; j <= 3; ++j) state.InputVector[j] = 1;
  state.ResultVector[1] = 1;
  state.LearningRate = 1;
  state.Accuracy = 0.0001;
  TrainingSummary summary(state.Accuracy, kPassLimitPerNeuron);
  SummaryMonitor monitor(summary, 0);
  FixedSelections selections;
  EXPECT_EQ(testing::failureText([&] { iterativeTraining(state, selections, monitor); }),
            "Floating point overflow");
  EXPECT_TRUE(summary.diverged());
  // The training threw and left no outcome to pass. With a null outcome, the neuron that was still
  // running is taken to have overflowed.
  const auto rows = summary.rows(nullptr);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].end, NeuronEnd::Overflowed);
  // Doubling an error of 1 leaves the range of a double near 2^1024, so the overflow comes only
  // after more than a thousand passes.
  EXPECT_GT(rows[0].passes, 1000);

  // The squares of the inputs add up to 3, and the rate times 3 must stay below 2, so the bound is
  // 200 / 3 percent.
  const auto percent = convergingRatePercent(state, SFunction::None, false);
  ASSERT_TRUE(percent.has_value());
  EXPECT_EQ(generalText(*percent), "66,6666666666667");
  EXPECT_EQ(divergenceText(percent),
            "Обучение расходится: скорость обучения слишком велика для этих входов. Ctrl+Z вернёт "
            "веса, какими они были до обучения. Линейный нейрон обучается, только пока скорость × "
            "(x₁² + … + x_M²) < 2: здесь это скорость обучения меньше 66,6666666666667\u00A0%.");
  // The bound holds for a linear neuron, so the sigmoid gets no value, while Analytic, which
  // passes its argument through unchanged, gets the same one as None.
  EXPECT_FALSE(convergingRatePercent(state, SFunction::Sigmoid, false).has_value());
  EXPECT_EQ(*convergingRatePercent(state, SFunction::Analytic, true), 200.0 / 3);
  setDecimalSeparator('.');
}

TEST(TrainingSummary, AnOverflowInTheFirstPassOfTheNextNeuronGetsARowOfItsOwn) {
  TrainingSummary summary(0.01, 100);
  summary.passDone(1, 1, 0.5);
  summary.passDone(1, 2, 0.001);
  // Neuron 1 had already reached the accuracy with 0.001, so the overflow must belong to neuron 2.
  // That neuron never reported a pass, hence zero passes and no last error.
  const auto rows = summary.rows(nullptr);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].end, NeuronEnd::Reached);
  EXPECT_EQ(rows[1].neuron, 2);
  EXPECT_EQ(rows[1].passes, 0);
  EXPECT_FALSE(rows[1].lastError.has_value());
  EXPECT_EQ(rows[1].end, NeuronEnd::Overflowed);
}

}  // namespace
}  // namespace perceptron
