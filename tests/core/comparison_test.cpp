// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/random_sequence.h"
#include "tests/support/failure.h"
#include "tests/support/port_fakes.h"

namespace perceptron {
namespace {

using testing::ChartPoint;
using testing::failsWith;
using testing::MemoryTextList;
using testing::RecordingChart;

// Compares a perceptron's outputs with typed result lines, checking the three chart series, the
// percentage list and the result vector. The fixture sets the outputs directly and runs the
// command against in-memory lists and a recording chart. Failure tests also check what had already
// changed: a bad result line leaves chart and percentages alone, while an arithmetic fault can
// come after part of the work. A separate test covers the random chart shown at startup.
class ComparisonTest : public ::testing::Test {
 protected:
  // The separator outlives a test and one test here switches it to a full stop, so it is set again
  // before each.
  void SetUp() override { setDecimalSeparator(','); }

  // Outputs as the last forward pass left them: element 0 is always 0.
  void setOutputs(std::vector<double> outputs) {
    state.NeuronCount = static_cast<int>(outputs.size());
    state.OutputVector[0] = 0;
    // The values move up by one because neuron i sits in element i. Elements after the new count
    // keep what an earlier call put there.
    for (std::size_t i = 0; i < outputs.size(); ++i) state.OutputVector[i + 1] = outputs[i];
  }
  void run() { compareCommand(state, result, chart, tran); }

  // Series are numbered from 1 and the recorded points from 0; at() throws for a series number
  // outside the chart.
  std::vector<double> ys(int series) const {
    std::vector<double> values;
    for (const auto& point : chart.points.at(series - 1)) values.push_back(point.y);
    return values;
  }

  PerceptronState state;
  MemoryTextList result;
  RecordingChart chart;
  MemoryTextList tran{"old tran"};
};

TEST_F(ComparisonTest, NoNeuronsGivesOnePointAtZeroAndAnEmptyTran) {
  setOutputs({});
  // Point zero is drawn even without neurons, so each series still has one point.
  run();
  EXPECT_EQ(chart.points[0], (std::vector<ChartPoint>{{0, 0, "", kOutputColour}}));
  EXPECT_EQ(chart.points[1], (std::vector<ChartPoint>{{0, 0, "", kResultColour}}));
  EXPECT_EQ(chart.points[2], (std::vector<ChartPoint>{{0, 0, "", kDifferenceColour}}));
  EXPECT_TRUE(tran.all().empty());
}

TEST_F(ComparisonTest, DrawsOutputResultAndDifferenceFromPointZero) {
  setOutputs({3, -1});
  result = {"2", "0,5", "ignored"};
  run();

  EXPECT_EQ(
      chart.points[0],
      (std::vector<ChartPoint>{{0, 0, "", 0x0000FF}, {1, 3, "", 0x0000FF}, {2, -1, "", 0x0000FF}}));
  EXPECT_EQ(chart.points[1],
            (std::vector<ChartPoint>{
                {0, 0, "", 0x008000}, {1, 2, "", 0x008000}, {2, 0.5, "", 0x008000}}));
  EXPECT_EQ(chart.points[2],
            (std::vector<ChartPoint>{
                {0, 0, "", 0xFF0000}, {1, 1, "", 0xFF0000}, {2, -1.5, "", 0xFF0000}}));
  // The deviation is (output - result) / result: (3 - 2) / 2 is 50 %, and (-1 - 0.5) / 0.5 is -300
  // %.
  EXPECT_EQ(tran.all(), (std::vector<std::string>{"50%", "-300%"}));
  EXPECT_EQ(state.ResultVector[2], 0.5);
  EXPECT_EQ(state.ResultVector[3], 0) << "lines after N are not read";
}

TEST_F(ComparisonTest, WritesTheDeviationInPercent) {
  // The divisor keeps its sign, so output 1 against result -2 gives 3 / -2, or -150 %. The texts
  // with repeating digits also fix how many digits are written.
  struct Case {
    const char* name;
    double output;
    const char* resultLine;
    const char* expected;
  } cases[] = {
      {"HalfAbove", 1.5, "1", "50%"},
      {"HalfBelow", 0.5, "1", "-50%"},
      {"Equal", 7, "7", "0%"},
      {"NegativeResult", 1, "-2", "-150%"},
      {"RepeatingFraction", 1, "3", "-66,6666666666667%"},
      {"ZeroOutput", 0, "4", "-100%"},
      {"QuarterAbove", 1.25, "1", "25%"},
      // 1.0001 - 1 is 9.999999999998899e-05 as a double.
      {"SmallDeviationOfTheStoredOutput", 1.0001, "1", "0,0099999999999989%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setOutputs({c.output});
    result = {c.resultLine};
    run();
    EXPECT_EQ(tran.all(), (std::vector<std::string>{c.expected}));
  }
}

TEST_F(ComparisonTest, ComparingTwiceGivesTheSameChart) {
  setOutputs({1, 2, 3});
  result = {"1", "1", "1"};
  run();
  // Copies, since the second run overwrites the recorded chart and list.
  const auto first = chart.points;
  const auto firstTran = tran.all();
  run();
  EXPECT_EQ(chart.points, first);
  // Three neurons and point zero make four points; a run that appended to the old series would
  // leave eight.
  EXPECT_EQ(chart.points[0].size(), 4u);
  EXPECT_EQ(tran.all(), firstTran);
}

TEST_F(ComparisonTest, ResultThatIsNotANumberStopsBeforeTheChartChanges) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> lines;
    const char* message;
    // How many lines convert before the bad one. The failing element is therefore this number plus
    // 1, as element 0 belongs to no neuron.
    int readBeforeFailure;
  } cases[] = {
      {"Letters", {"1", "x"}, "'x' is not a valid floating point value", 1},
      {"MissingLine", {"1"}, "'' is not a valid floating point value", 1},
      {"FullStopUnderComma", {"0.5", "1"}, "'0.5' is not a valid floating point value", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RandomSequence random;
    // Fills the chart first, so that an unchanged chart differs from an empty one.
    showStartupChart(chart, random);
    const auto before = chart.points;
    setOutputs({1, 2});
    // -3 occurs in none of the input lines, so finding it afterwards proves that the element was
    // not written.
    state.ResultVector.fill(-3);
    state.ResultVector[0] = 0;
    result = MemoryTextList(c.lines);
    tran = {"old tran"};

    EXPECT_TRUE(failsWith<ConversionError>([&] { run(); }, c.message));

    EXPECT_EQ(chart.points, before);
    EXPECT_EQ(tran.all(), (std::vector<std::string>{"old tran"}));
    EXPECT_EQ(state.ResultVector[c.readBeforeFailure + 1], -3);
    if (c.readBeforeFailure > 0) {
      // Values read before the failure stay in the result vector; only the chart and the
      // percentages are untouched.
      EXPECT_EQ(state.ResultVector[1], 1);
    }
  }
}

// A 0/1 target is the commonest exercise: a zero result is listed, never a failure.
TEST_F(ComparisonTest, ZeroResultsAreListedWithTheOtherNeurons) {
  // When the result is zero, the output decides the text: zero of either sign gives 0%, anything
  // else an infinity sign with the sign of the output. Even -1e-300 counts as not zero. The
  // neighbouring neurons keep their ordinary percentages.
  struct Case {
    const char* name;
    std::vector<double> outputs;
    std::initializer_list<std::string_view> results;
    std::vector<std::string> tran;
  } cases[] = {
      {"zero output", {0, 1}, {"0", "1"}, {"0%", "0%"}},
      {"negative zero output", {-0.0}, {"0"}, {"0%"}},
      {"zero output over negative zero", {0}, {"-0"}, {"0%"}},
      {"positive output", {0.25, 1}, {"0", "1"}, {"\u221E%", "0%"}},
      {"negative output", {-0.25, 0.5}, {"0", "1"}, {"-\u221E%", "-50%"}},
      {"first and last neuron", {3, 1, -1e-300}, {"0", "1", "0"}, {"\u221E%", "0%", "-\u221E%"}},
      {"beside a fraction", {1, 0}, {"3", "0"}, {"-66,6666666666667%", "0%"}},
  };
  for (const char separator : {',', '.'}) {
    setDecimalSeparator(separator);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", separator " + separator);
      setOutputs(c.outputs);
      result = MemoryTextList(c.results);
      tran = {"old tran"};
      run();
      std::vector<std::string> expected = c.tran;
      // The cases are written with a comma; here they take on the separator being tested.
      for (auto& line : expected) std::replace(line.begin(), line.end(), ',', separator);
      EXPECT_EQ(tran.all(), expected);
      EXPECT_EQ(ys(1).size(), c.outputs.size() + 1);
      EXPECT_EQ(ys(2).size(), c.outputs.size() + 1);
      // The last neuron's result is in the element whose index equals the neuron count.
      EXPECT_EQ(ys(3).back(), c.outputs.back() - state.ResultVector[c.outputs.size()]);
    }
  }
}

// 1e308 / 1e-10 would be 1e318, above the largest double of about 1.8e308. The old percentages are
// gone by then, since the list is emptied before this division fails.
TEST_F(ComparisonTest, DeviationBeyondTheDoubleRangeOverflows) {
  setOutputs({1e308});
  result = {"1E-10"};
  EXPECT_TRUE(failsWith<FloatingPointError>([&] { run(); }, messages::kFloatingPointOverflow));
  EXPECT_TRUE(tran.all().empty());
}

// 1e308 - (-1e308) is 2e308 and overflows. The first two series are complete by then and the third
// has only point zero. The percentages are not reached, so the old list remains.
TEST_F(ComparisonTest, DifferenceBeyondTheDoubleRangeStopsInTheThirdSeries) {
  setOutputs({1e308});
  result = {"-1E308"};
  EXPECT_THROW(run(), FloatingPointError);
  EXPECT_EQ(ys(1), (std::vector<double>{0, 1e308}));
  EXPECT_EQ(ys(2), (std::vector<double>{0, -1e308}));
  EXPECT_EQ(ys(3), (std::vector<double>{0}));
  EXPECT_EQ(tran.all(), (std::vector<std::string>{"old tran"}));
}

// The third line lies beyond the two neurons and is skipped, which leaves element 3 at 0. No point
// is drawn.
TEST_F(ComparisonTest, RefreshReadsOnlyTheResultVector) {
  setOutputs({1, 2});
  result = {"4", "-5,5", "9"};
  tran = {"old tran"};
  refreshResultVector(state, result);
  EXPECT_EQ(state.ResultVector[0], 0);
  EXPECT_EQ(state.ResultVector[1], 4);
  EXPECT_EQ(state.ResultVector[2], -5.5);
  EXPECT_EQ(state.ResultVector[3], 0);
  EXPECT_EQ(state.OutputVector[1], 1);
  EXPECT_TRUE(chart.points[0].empty());
}

TEST(StartupChartTest, ShowsThreeSeriesFromTheFirstDraws) {
  RecordingChart chart;
  // A leftover point that must disappear; otherwise the series would not have exactly 11 points.
  chart.points[0] = {{5, 5, "x", 1}};
  RandomSequence random;
  showStartupChart(chart, random);

  // These values depend on the starting state of a new RandomSequence and on the series being
  // drawn one after another, so reordering the draws would change them.
  const std::vector<double> expected[] = {
      {-1, 2, 85, 19, 26, 66, 30, 15, 36, 41, 7},
      {-3, -43, 34, -45, -21, 41, -14, 27, -18, 19, 34},
      {-29, -70, -84, -68, -54, -76, -18, -73, -52, -86, -13},
  };
  const std::uint32_t colours[] = {0x0000FF, 0x008000, 0xFF0000};
  for (int series = 0; series < 3; ++series) {
    SCOPED_TRACE(series + 1);
    ASSERT_EQ(chart.points[series].size(), 11u);
    for (int i = 0; i <= 10; ++i) {
      EXPECT_EQ(chart.points[series][i],
                (ChartPoint{static_cast<double>(i), expected[series][i], "", colours[series]}));
    }
  }

  // Three series of 11 points take 33 draws. Equal seeds show that the chart consumed no more and
  // no fewer, so the numbers drawn after it stay the same.
  RandomSequence afterChart;
  for (int k = 0; k < 33; ++k) afterChart.draw(100);
  EXPECT_EQ(random.seed(), afterChart.seed()) << "exactly 33 draws";
}

}  // namespace
}  // namespace perceptron
