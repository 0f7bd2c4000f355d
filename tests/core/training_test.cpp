// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/number_text.h"
#include "tests/support/failure.h"
#include "tests/support/port_fakes.h"

namespace perceptron {
namespace {

using testing::CancellingMonitor;
using testing::failureText;
using testing::FixedSelections;
using testing::MemoryTextList;
using Lines = std::vector<std::string>;

// "Зависимость" answers from a script, one index per read; the last one repeats.
class ScriptedSelections : public FixedSelections {
 public:
  // The script must hold at least one index, because size() - 1 would wrap around on an empty one.
  explicit ScriptedSelections(std::vector<int> kinds) : kinds_(std::move(kinds)) {}
  // Counts the read as well as answering it, so a test can tell how often the command asked. The
  // script 0, 1, 7 answers 0, 1, 7, 7 and so on.
  int dependencyKind() const override {
    const std::size_t read = static_cast<std::size_t>(dependencyReads++);
    return kinds_[std::min(read, kinds_.size() - 1)];
  }

 private:
  std::vector<int> kinds_;
};

// Two neurons, two axons, inputs 1 and 2, with the last outputs 2 and 6; every weight in
// use starts at 9 and the Tran list holds the texts of an earlier command.
class TrainCommand : public ::testing::Test {
 protected:
  // Tests that loop over cases call this again to undo the weights and outputs of the previous
  // round. It leaves the three text lists, the Tran vector and the monitor as they are, so a loop
  // that needs those fresh sets them itself.
  void SetUp() override {
    setDecimalSeparator(',');
    state.NeuronCount = 2;
    state.AxonCount = 2;
    state.OutputVector[1] = 2;
    state.OutputVector[2] = 6;
    state.LearningRate = 0.1;
    state.Accuracy = 0.001;
    // The 9s reach one row and one column beyond the two by two corner in use, so a write outside
    // it can be noticed.
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) state.Weights(i, j) = 9;
  }
  void TearDown() override { setDecimalSeparator('.'); }

  TrainingOutcome train(const Selections& selections) {
    return trainCommand(state, result, input, tran, selections, monitor);
  }
  // Relies on SetUp having put 9 in each cell, and looks only at the corner in use.
  void expectWeightsUntouched() {
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) EXPECT_EQ(state.Weights(i, j), 9) << i << "," << j;
  }

  PerceptronState state;
  MemoryTextList result{"4", "4"};
  MemoryTextList input{"1", "2"};
  MemoryTextList tran{"old 1", "old 2", "old 3"};
  CancellingMonitor monitor;
};

TEST_F(TrainCommand, ArithmeticMeanAssignsTheWeightsInOneSweep) {
  FixedSelections selections;
  selections.dependencyIndex = 0;

  const TrainingOutcome outcome = train(selections);

  EXPECT_TRUE(outcome.complete());
  // The targets are the means of last output and wanted result: (2 + 4) / 2 = 3 and (6 + 4) / 2 =
  // 5.
  EXPECT_EQ(tran.all(), (Lines{"3", "5"}));
  // Each weight is the target divided by the axon count times the input: 3 / (2 * 1) = 1.5, 3 / (2
  // * 2) = 0.75, then 5 / 2 and 5 / 4 in the second row.
  EXPECT_EQ(state.Weights(1, 1), 1.5);
  EXPECT_EQ(state.Weights(1, 2), 0.75);
  EXPECT_EQ(state.Weights(2, 1), 2.5);
  EXPECT_EQ(state.Weights(2, 2), 1.25);
  EXPECT_EQ(state.Weights(1, 3), 9);
  EXPECT_EQ(state.Weights(3, 1), 9);
  // The assignment is a single step that never reports a pass; calls would show that the iterative
  // training had run.
  EXPECT_EQ(monitor.calls, 0);
  // The outputs are not recomputed.
  EXPECT_EQ(state.OutputVector[1], 2);
}

TEST_F(TrainCommand, EachModeShowsItsTargetsInTheTranList) {
  struct Case {
    const char* name;
    int kind;
    Lines results;
    Lines tranLines;
  };
  // With outputs 2 and 6, the geometric mean of 6 and -6 is taken from the absolute product, the
  // root of 36. The harmonic mean of 6 and 3 is 2 * 18 / 9 = 4, and the quadratic mean of 2 and 4
  // is the root of (4 + 16) / 2 = 10. An unknown index copies the results.
  const Case cases[] = {
      {"arithmetic", 0, {"4", "-2"}, {"3", "2"}},
      {"geometric", 1, {"8", "-6"}, {"4", "6"}},
      {"harmonic", 2, {"2", "3"}, {"2", "4"}},
      {"quadratic", 3, {"4", "0"}, {"3,16227766016838", "4,24264068711928"}},
      {"unknown index", 9, {"4", "0,5"}, {"4", "0,5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    result.clear();
    for (const auto& line : c.results) result.append(line);
    FixedSelections selections;
    selections.dependencyIndex = c.kind;
    train(selections);
    EXPECT_EQ(tran.all(), c.tranLines);
    // One read for each of the two neurons and one more to choose the weight step.
    EXPECT_EQ(selections.dependencyReads, 3);
  }
}

TEST_F(TrainCommand, UnknownIndexChangesNoWeight) {
  FixedSelections selections;
  selections.dependencyIndex = 5;
  EXPECT_TRUE(train(selections).complete());
  expectWeightsUntouched();
  EXPECT_EQ(monitor.calls, 0);
}

TEST_F(TrainCommand, NothingSelectedShowsTheResultsAndTrainsIteratively) {
  // Index 4 behaves like no selection at all, unlike 5, 7 or 9, which train nothing.
  for (int kind : {-1, 4}) {
    SCOPED_TRACE(kind);
    // The first round has already trained the weights and outputs, so the second needs the
    // starting values back.
    SetUp();
    result = MemoryTextList{"1", "-0,5"};
    FixedSelections selections;
    selections.dependencyIndex = kind;
    selections.transferFunction = SFunction::Analytic;

    const TrainingOutcome outcome = train(selections);

    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(tran.all(), (Lines{"1", "-0,5"}));
    EXPECT_GT(monitor.calls, 2);
    // The iterative training leaves its last outputs in the state, in contrast to the one-sweep
    // assignment.
    EXPECT_NEAR(state.OutputVector[1], 1, state.Accuracy);
    EXPECT_NEAR(state.OutputVector[2], -0.5, state.Accuracy);
  }
}

TEST_F(TrainCommand, ReadsTheKindAfreshForEveryNeuronAndOnceMoreForTheStep) {
  // Neuron 1 arithmetic, neuron 2 geometric, then no weight step.
  ScriptedSelections selections({0, 1, 7});
  result = MemoryTextList{"4", "24"};
  train(selections);
  // Neuron 1 gets (2 + 4) / 2 = 3 and neuron 2 the root of 6 * 24 = 144, which is 12. The third
  // read returns 7, so no weights follow.
  EXPECT_EQ(tran.all(), (Lines{"3", "12"}));
  expectWeightsUntouched();
  EXPECT_EQ(monitor.calls, 0);
}

TEST_F(TrainCommand, ReportsTheIterativeOutcome) {
  FixedSelections selections;
  selections.transferFunction = SFunction::Analytic;
  // The monitor refuses at its first call, which falls in neuron 1.
  CancellingMonitor stopAtOnce(1);
  const TrainingOutcome outcome = trainCommand(state, result, input, tran, selections, stopAtOnce);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.stoppedNeuron, 1);
  EXPECT_EQ(outcome.neuronCount, 2);
}

TEST_F(TrainCommand, LineThatIsNoNumberStopsWithTheVectorsReadSoFar) {
  struct Case {
    const char* name;
    MemoryTextList result;
    MemoryTextList input;
    std::string message;
    double result2;
    double input1;
  };
  const Case cases[] = {
      {"missing result line", {"4"}, {"1", "2"}, messages::notValidFloat(""), 0, 0},
      {"result in the wrong separator",
       {"4", "0.5"},
       {"1", "2"},
       messages::notValidFloat("0.5"),
       0,
       0},
      {"input that is no number", {"4", "5"}, {"x1", "2"}, messages::notValidFloat("x1"), 5, 0},
      {"missing input line", {"4", "5"}, {"7"}, messages::notValidFloat(""), 5, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Clearing both vectors makes an entry that was never stored show as 0. The results are read
    // before the inputs, so a bad input line leaves both results in place, while a bad result line
    // leaves the inputs at 0.
    state.ResultVector = {};
    state.InputVector = {};
    result = c.result;
    input = c.input;
    FixedSelections selections;
    selections.dependencyIndex = 0;

    EXPECT_EQ(failureText([&] { train(selections); }), c.message);
    EXPECT_EQ(state.ResultVector[1], 4);
    EXPECT_EQ(state.ResultVector[2], c.result2);
    EXPECT_EQ(state.InputVector[1], c.input1);
    EXPECT_EQ(tran.all(), (Lines{"old 1", "old 2", "old 3"}));
    expectWeightsUntouched();
  }
}

TEST_F(TrainCommand, HarmonicMeanOfOppositeValuesKeepsTheTranListAndTheTargetsSoFar) {
  result = MemoryTextList{"2", "-6"};
  // The 77 marks the second target as not written. Neuron 1 gets the harmonic mean of 2 and 2, but
  // for neuron 2 the reciprocals of 6 and -6 add up to zero. The list is filled only after all
  // targets are known, so it keeps its old texts.
  state.TranVector[2] = 77;
  FixedSelections selections;
  selections.dependencyIndex = 2;

  EXPECT_EQ(failureText([&] { train(selections); }), messages::kFloatingPointDivisionByZero);
  EXPECT_EQ(state.TranVector[1], 2);
  EXPECT_EQ(state.TranVector[2], 77);
  EXPECT_EQ(tran.all(), (Lines{"old 1", "old 2", "old 3"}));
  expectWeightsUntouched();
}

TEST_F(TrainCommand, ZeroInputStopsTheAssignmentAfterTheTranListIsShown) {
  input = MemoryTextList{"1", "0"};
  FixedSelections selections;
  selections.dependencyIndex = 0;

  EXPECT_EQ(failureText([&] { train(selections); }), messages::kFloatingPointDivisionByZero);
  EXPECT_EQ(tran.all(), (Lines{"3", "5"}));
  // The sweep goes along row 1 first: 3 / (2 * 1) is stored, then the zero input fails the second
  // cell, and the cells after it keep their 9.
  EXPECT_EQ(state.Weights(1, 1), 1.5);
  EXPECT_EQ(state.Weights(1, 2), 9);
  EXPECT_EQ(state.Weights(2, 1), 9);
}

TEST_F(TrainCommand, NoNeuronsReadsNoResultAndEmptiesTheTranList) {
  state.NeuronCount = 0;
  // This text is no number, so reading even one result line would fail the command.
  result = MemoryTextList{"not read"};
  for (int kind : {-1, 0}) {
    SCOPED_TRACE(kind);
    FixedSelections selections;
    selections.dependencyIndex = kind;
    EXPECT_TRUE(train(selections).complete());
    EXPECT_TRUE(tran.all().empty());
    EXPECT_EQ(monitor.calls, 0);
    expectWeightsUntouched();
  }
}

TEST_F(TrainCommand, CountsBeyondTheMatrixAreRefused) {
  state.NeuronCount = 1001;
  FixedSelections selections;
  EXPECT_EQ(failureText([&] { train(selections); }), messages::neuronCountOutOfRange("1001"));
  // The counts are checked before the Tran list is touched.
  EXPECT_EQ(tran.all(), (Lines{"old 1", "old 2", "old 3"}));
}

}  // namespace
}  // namespace perceptron
