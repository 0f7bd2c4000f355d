// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/forward_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "tests/support/failure.h"
#include "tests/support/port_fakes.h"

namespace perceptron {
namespace {

using testing::failsWith;
using testing::FixedSelections;
using testing::MemoryTextList;
using testing::RecordingProgress;

// Every test gets a fresh fixture. The output list starts with a line of its own, so a pass that
// fails can be shown to have left the list alone, and one that succeeds to have replaced it.
class ForwardPassTest : public ::testing::Test {
 protected:
  // Numbers are read and written with this separator, which is why the texts below say "2,5" and
  // why "1.5" is refused.
  void SetUp() override { setDecimalSeparator(','); }

  void setRow(int row, std::initializer_list<double> weights) {
    int column = 1;
    // Only the given columns are written; the rest of the row keeps its earlier weights.
    for (double w : weights) state.Weights(row, column++) = w;
  }
  void setCounts(int neurons, int axons) {
    state.NeuronCount = neurons;
    state.AxonCount = axons;
  }
  // Marks every working element so that a test sees what the pass wrote.
  void markVectors(double mark) {
    state.InputVector.fill(mark);
    state.OutputVector.fill(mark);
  }
  void run() { forwardPass(state, input, output, selections, progress); }

  PerceptronState state;
  MemoryTextList input;
  MemoryTextList output{"old output"};
  FixedSelections selections;
  RecordingProgress progress;
};

TEST_F(ForwardPassTest, WritesWeightedSumsToOutputVectorAndList) {
  setCounts(2, 3);
  setRow(1, {1, 2, 3});
  setRow(2, {-1, 0.5, 4});
  input = {"1", "2,5", "-0,5"};
  markVectors(99);

  run();

  EXPECT_EQ(state.InputVector[1], 1);
  EXPECT_EQ(state.InputVector[2], 2.5);
  EXPECT_EQ(state.InputVector[3], -0.5);
  EXPECT_EQ(state.OutputVector[0], 0);
  // 1 * 1 + 2 * 2.5 + 3 * -0.5 = 4.5, and for the second neuron -1 + 1.25 - 2 = -1.75.
  EXPECT_EQ(state.OutputVector[1], 4.5);
  EXPECT_EQ(state.OutputVector[2], -1.75);
  EXPECT_EQ(output.all(), (std::vector<std::string>{"4,5", "-1,75"}));
  EXPECT_EQ(state.OutputVector[3], 99) << "only elements 0..N are zeroed";
}

TEST_F(ForwardPassTest, NoNeuronsZeroesOnlyElementZeroAndEmptiesTheList) {
  setCounts(0, 2);
  input = {"1", "2"};
  markVectors(7);

  run();

  EXPECT_EQ(state.OutputVector[0], 0);
  EXPECT_EQ(state.OutputVector[1], 7);
  EXPECT_EQ(state.InputVector[2], 2) << "the input is still read";
  EXPECT_TRUE(output.all().empty());
  EXPECT_TRUE(progress.positions.empty());
}

TEST_F(ForwardPassTest, NoAxonsTransformsZeroWithoutReadingInput) {
  setCounts(3, 0);
  // Reading this line would throw, so getting through the pass shows that it was not read.
  input = {"not a number"};
  selections.transferFunction =
      SFunction::HyperbolicTangent;  // hyperbolic tangent, offset by the delay
  // The sum over no axons is 0, and tanh(0) - 0.25 = -0.25 for each neuron.
  state.Delay = 0.25;

  run();

  EXPECT_EQ(output.all(), (std::vector<std::string>{"-0,25", "-0,25", "-0,25"}));
  EXPECT_TRUE(progress.positions.empty());
}

TEST_F(ForwardPassTest, IgnoresInputLinesAfterTheAxons) {
  setCounts(1, 2);
  // Were the third line read as an axon, the 5 would add 5000 to the sum of 3.
  setRow(1, {1, 1, 1000});
  input = {"1", "2", "5", "junk"};
  state.InputVector[3] = 0;

  run();

  EXPECT_EQ(output.all(), (std::vector<std::string>{"3"}));
  EXPECT_EQ(state.InputVector[3], 0);
}

TEST_F(ForwardPassTest, InputThatIsNotANumberStopsBeforeAnyOutput) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> lines;
    const char* message;
    // How many lines convert before the bad one; the tests on the input vector below follow from
    // it.
    int readBeforeFailure;
  } cases[] = {
      {"Letters", {"1", "abc", "3"}, "'abc' is not a valid floating point value", 1},
      {"MissingLine", {"1", "2"}, "'' is not a valid floating point value", 2},
      {"EmptyLine", {"", "2", "3"}, "'' is not a valid floating point value", 0},
      {"FullStopUnderComma", {"1", "2", "1.5"}, "'1.5' is not a valid floating point value", 2},
      {"BlanksKept", {" 1 2", "2", "3"}, "' 1 2' is not a valid floating point value", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setCounts(2, 3);
    setRow(1, {1, 1, 1});
    // Marked anew for each case, because the case before has overwritten some elements. No input
    // line has the value -8, so an element that still holds it was not written.
    markVectors(-8);
    input = MemoryTextList(c.lines);
    output = {"old output"};
    progress.positions.clear();

    EXPECT_TRUE(failsWith<ConversionError>([&] { run(); }, c.message));

    // The outputs are already zeroed when the input is read, so a failed pass leaves zeros and not
    // the old outputs.
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(state.OutputVector[i], 0) << i;
    EXPECT_EQ(state.OutputVector[3], -8);
    for (int j = 1; j <= c.readBeforeFailure; ++j) EXPECT_NE(state.InputVector[j], -8) << j;
    EXPECT_EQ(state.InputVector[c.readBeforeFailure + 1], -8);
    EXPECT_EQ(output.all(), (std::vector<std::string>{"old output"}));
    EXPECT_TRUE(progress.positions.empty());
  }
}

TEST_F(ForwardPassTest, NonlinearSynapsesSquareEveryInput) {
  struct Case {
    const char* name;
    bool nonlinear;
    const char* expected;
  } cases[] = {
      {"Linear", false, "-6"},
      {"Nonlinear", true, "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setCounts(1, 1);
    setRow(1, {3});
    input = {"-2"};
    // The input is squared before it meets the weight: 3 * (-2 * -2) = 12, where squaring the
    // product would give 36.
    selections.nonlinear = c.nonlinear;
    run();
    EXPECT_EQ(output.all(), (std::vector<std::string>{c.expected}));
  }
}

// Answers the check box and the transfer group from a script, one answer per read, so a test
// sees where the pass reads them.
class ScriptedSelections : public Selections {
 public:
  // Each read uses up one answer, and at() throws when the script has no more, so an extra read
  // fails the test by itself.
  SFunction sFunction() const override { return sFunctions.at(sFunctionReads++); }
  int dependencyKind() const override { return -1; }
  bool nonlinearSynapses() const override { return nonlinear.at(nonlinearReads++); }

  std::vector<SFunction> sFunctions;
  std::vector<bool> nonlinear;
  mutable std::size_t sFunctionReads = 0;
  mutable std::size_t nonlinearReads = 0;
};

// Nothing can change the box while Compute runs, so it is read once for all neurons; the
// transfer is read for every neuron.
TEST_F(ForwardPassTest, ReadsTheCheckBoxOnceAndTheTransferForEveryNeuron) {
  setCounts(2, 2);
  setRow(1, {1, 1});
  setRow(2, {1, -1});
  input = {"3", "-2"};
  ScriptedSelections scripted;
  // A single answer for two neurons: a second read of the box would throw.
  scripted.nonlinear = {true};
  scripted.sFunctions = {SFunction::Analytic, SFunction::Heaviside};
  // Far above both sums. The analytic neuron still gives 13, so it ignores the delay, while the
  // Heaviside neuron needs a sum that reaches it.
  state.Delay = 100;

  forwardPass(state, input, output, scripted, progress);

  EXPECT_EQ(scripted.nonlinearReads, 1u);
  EXPECT_EQ(scripted.sFunctionReads, 2u);
  EXPECT_EQ(state.OutputVector[1], 9 + 4);
  EXPECT_EQ(state.OutputVector[2], 0) << "9 - 4 is below the Heaviside delay";
}

TEST_F(ForwardPassTest, NothingSelectedGivesTheSameOutputsAsAnalytic) {
  setCounts(3, 2);
  setRow(1, {0.1, 0.2});
  setRow(2, {-7, 1e-5});
  setRow(3, {1e10, 3});
  input = {"1,5", "-2"};
  selections.transferFunction = SFunction::Analytic;
  run();
  const std::vector<std::string> analytic = output.all();

  selections.transferFunction = SFunction::None;
  run();

  EXPECT_EQ(output.all(), analytic);
  EXPECT_EQ(analytic.size(), 3u);
}

TEST_F(ForwardPassTest, SumsInAxonOrderRoundingEveryTerm) {
  struct Case {
    const char* name;
    std::initializer_list<double> weights;
    double expected;
  } cases[] = {
      // 1e16 + 1 rounds back to 1e16 as a double.
      {"SmallTermLostInTheMiddle", {1e16, 1, -1e16}, 0},
      {"SmallTermAfterCancellation", {1e16, -1e16, 1}, 1},
      {"SmallTermsLostOneByOne", {1e16, 1, 1, 1, 1, -1e16}, 0},
      {"TenthsDoNotSumToOne",
       {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
       0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setCounts(1, static_cast<int>(c.weights.size()));
    setRow(1, c.weights);
    // Every input is 1, so the terms added are the weights themselves and only their order and
    // rounding matter.
    input = testing::repeatedLines(static_cast<int>(c.weights.size()), "1");
    run();
    EXPECT_EQ(state.OutputVector[1], c.expected);
  }
  // Refers to the last case: ten tenths added one by one end just below 1.
  EXPECT_NE(state.OutputVector[1], 1.0);
}

TEST_F(ForwardPassTest, RoundsTheProductBeforeAddingIt) {
  setCounts(1, 2);
  setRow(1, {1, 0.1});
  input = {"-0,3", "3"};
  run();
  // 3 * 0.1 rounds to 0.30000000000000004; a fused multiply-add would give 2.7755575615628914e-17.
  EXPECT_EQ(state.OutputVector[1], 5.551115123125783e-17);
}

TEST_F(ForwardPassTest, ReportsEachProgressPositionOnceCountingDown) {
  struct Case {
    const char* name;
    int neurons;
    int axons;
    std::vector<int> positions;
  } cases[] = {
      {"OneNeuron", 1, 5, {0}},
      {"ThreeNeurons", 3, 2, {66, 33, 0}},
      {"FourNeurons", 4, 3, {75, 50, 25, 0}},
      {"OneAxon", 4, 1, {75, 50, 25, 0}},
      {"NoAxons", 4, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setCounts(c.neurons, c.axons);
    input = testing::repeatedLines(c.axons, "1");
    progress.positions.clear();
    run();
    // A position is the share of neurons still to do, rounded down: after the first of three, 200
    // / 3 gives 66. A single neuron reports only the final 0.
    EXPECT_EQ(progress.positions, c.positions);
  }
}

TEST_F(ForwardPassTest, ManyNeuronsReportEveryPercentOnce) {
  setCounts(1000, 1);
  input = {"1"};
  run();
  // Ten neurons in a row share each percentage, 999 to 990 left all giving 99, so a thousand
  // neurons must make 100 reports and not 1000.
  ASSERT_EQ(progress.positions.size(), 100u);
  for (int k = 0; k < 100; ++k) EXPECT_EQ(progress.positions[k], 99 - k);
}

TEST_F(ForwardPassTest, OverflowingSumStopsWithTheSumSoFar) {
  setCounts(2, 2);
  setRow(1, {1, 2});
  setRow(2, {1e308, 1e308});
  input = {"1", "1"};
  selections.nonlinear = false;

  EXPECT_TRUE(failsWith<FloatingPointError>([&] { run(); }, messages::kFloatingPointOverflow));

  EXPECT_EQ(state.OutputVector[1], 3);
  // 1e308 + 1e308 is beyond the largest double, about 1.8e308, so the element keeps the last
  // finite sum instead of an infinity.
  EXPECT_EQ(state.OutputVector[2], 1e308);
  EXPECT_EQ(output.all(), (std::vector<std::string>{"old output"}));
}

TEST_F(ForwardPassTest, OverflowingSquareStops) {
  setCounts(1, 1);
  // The weight is 0, yet the pass must stop: the square, 1e400, is formed first and is already out
  // of range.
  setRow(1, {0});
  input = {"1E200"};
  selections.nonlinear = true;
  EXPECT_THROW(run(), FloatingPointError);
  EXPECT_EQ(state.OutputVector[1], 0);
}

TEST_F(ForwardPassTest, TransferOverflowLeavesEarlierNeuronsTransformed) {
  setCounts(3, 1);
  setRow(1, {1});
  // The sum itself is an ordinary number; it is the transfer that overflows on it.
  setRow(2, {20000});
  setRow(3, {2});
  input = {"1"};
  selections.transferFunction = SFunction::HyperbolicTangent;

  EXPECT_TRUE(failsWith<FloatingPointError>([&] { run(); }, "Floating point overflow"));

  EXPECT_NEAR(state.OutputVector[1], std::tanh(1.0), 1e-15);
  // Elements two and three still hold plain sums, so the transfers start only after all sums are
  // formed and go neuron by neuron. The progress below has reached 0 for the same reason.
  EXPECT_EQ(state.OutputVector[2], 20000);
  EXPECT_EQ(state.OutputVector[3], 2);
  EXPECT_EQ(output.all(), (std::vector<std::string>{"old output"}));
  EXPECT_EQ(progress.positions, (std::vector<int>{66, 33, 0}));
}

TEST_F(ForwardPassTest, ElementZeroIsZeroAfterEveryPass) {
  for (int neurons : {0, 1, 5}) {
    SCOPED_TRACE(neurons);
    setCounts(neurons, 1);
    input = {"2"};
    state.OutputVector[0] = 42;
    run();
    EXPECT_EQ(state.OutputVector[0], 0);
  }
}

TEST_F(ForwardPassTest, RefusesCountsTheStateCannotHold) {
  setCounts(1001, 1);
  markVectors(5);
  EXPECT_THROW(run(), CountError);
  // The counts are checked before anything is zeroed, so a refused pass leaves the vectors as they
  // were.
  EXPECT_EQ(state.OutputVector[0], 5);
  EXPECT_EQ(output.all(), (std::vector<std::string>{"old output"}));
}

TEST_F(ForwardPassTest, FullSizeUsesTheLastRowAndColumn) {
  setCounts(1000, 1000);
  for (int row = 1; row <= 1000; ++row)
    for (int column = 1; column <= 1000; ++column) state.Weights(row, column) = 0;
  // The only weight that is not zero sits in the far corner, so the 6 can come from no other row
  // or column: 2 * 3.
  state.Weights(1000, 1000) = 2;
  input = testing::repeatedLines(1000, "3");
  run();
  EXPECT_EQ(state.OutputVector[1000], 6);
  EXPECT_EQ(output.all().size(), 1000u);
  EXPECT_EQ(output.all().back(), "6");
}

}  // namespace
}  // namespace perceptron
