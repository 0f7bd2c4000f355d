// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/synapse_map.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"

namespace perceptron {
namespace {

// Checks the weight matrix written as text, one line for a neuron and 25 characters for a finite
// weight, in the two ways it can be made: whole by synapseMapLines, or line by line by
// SynapseMapText. Tests set the counts and weights of the fixture's state, make the map, and turn
// it into plain strings with one of the two linesOf overloads. The whole map is compared with
// literal text first and then serves as the reference for the lines written one at a time.
std::vector<std::string> linesOf(const LineBuffer& buffer) {
  std::vector<std::string> lines;
  for (int i = 0; i < buffer.size(); ++i) lines.emplace_back(buffer[i]);
  return lines;
}

class SynapseMapTest : public ::testing::Test {
 protected:
  // Some tests switch to a full stop, so the comma that the expected cells contain is set anew
  // before each test.
  void SetUp() override { setDecimalSeparator(','); }

  // Rows and columns count from 1. Only the cells listed are written and the counts are left
  // alone, so a test can fill more cells than it puts in use.
  void setWeights(std::initializer_list<std::initializer_list<double>> rows) {
    int row = 1;
    for (const auto& weights : rows) {
      int column = 1;
      for (double w : weights) state.Weights(row, column++) = w;
      ++row;
    }
  }

  // GoogleTest makes a new fixture for each test, so weights do not carry over between tests, but
  // the cases looped over inside one test share this state.
  PerceptronState state;
};

TEST_F(SynapseMapTest, LinesUpEveryWeightInTwentyFiveCharacters) {
  state.NeuronCount = 2;
  state.AxonCount = 2;
  setWeights({{1, -2}, {0, 3}});

  const auto lines = linesOf(synapseMapLines(state));

  ASSERT_EQ(lines.size(), 2u);
  // A cell is four characters of blanks and sign, then 1 + 1 + 14 digits and separator, then five
  // for the exponent: 25. A minus takes the place of the fourth blank, so columns stay in line.
  EXPECT_EQ(lines[0], "    1,00000000000000E+000   -2,00000000000000E+000");
  EXPECT_EQ(lines[1], "    0,00000000000000E+000    3,00000000000000E+000");
  EXPECT_EQ(lines[0].size(), 50u);
  EXPECT_EQ(lines[1].size(), 50u);
}

TEST_F(SynapseMapTest, WritesEachCellWithItsPrefix) {
  struct Case {
    const char* name;
    char separator;
    double weight;
    // Fifteen significant digits are written, so 1.7976931348623157 is rounded up to
    // 1,79769313486232. Negative zero loses its sign.
    const char* cell;
  } cases[] = {
      {"NegativeZeroTakesFourBlanks", ',', -0.0, "    0,00000000000000E+000"},
      {"SmallNegative", ',', -2.5e-7, "   -2,50000000000000E-007"},
      {"LargestDouble", ',', 1.7976931348623157e308, "    1,79769313486232E+308"},
      {"FullStopSeparator", '.', 100, "    1.00000000000000E+002"},
      {"FullStopNegative", '.', -1.5, "   -1.50000000000000E+000"},
  };
  state.NeuronCount = 1;
  state.AxonCount = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setDecimalSeparator(c.separator);
    state.Weights(1, 1) = c.weight;
    EXPECT_EQ(linesOf(synapseMapLines(state)), (std::vector<std::string>{c.cell}));
  }
}

TEST_F(SynapseMapTest, UsesOnlyTheCornerInUse) {
  state.NeuronCount = 2;
  state.AxonCount = 1;
  // Three rows of two are filled while the counts say 2 x 1, so 6, 8, 9 and 10 must not appear.
  setWeights({{5, 6}, {7, 8}, {9, 10}});
  EXPECT_EQ(linesOf(synapseMapLines(state)),
            (std::vector<std::string>{"    5,00000000000000E+000", "    7,00000000000000E+000"}));
}

TEST_F(SynapseMapTest, CountsWithoutCells) {
  struct Case {
    const char* name;
    int neurons;
    int axons;
    // A count of neurons below zero gives no lines, as zero does, while neurons without axons
    // still give one empty line each.
    std::vector<std::string> lines;
  } cases[] = {
      {"NoNeurons", 0, 3, {}},
      {"NegativeNeurons", -1, 3, {}},
      {"NoAxonsGivesEmptyLines", 3, 0, {"", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state.NeuronCount = c.neurons;
    state.AxonCount = c.axons;
    EXPECT_EQ(linesOf(synapseMapLines(state)), c.lines);
  }
}

TEST_F(SynapseMapTest, FullMatrixHasTheWidthOfEveryCell) {
  state.NeuronCount = 1000;
  state.AxonCount = 1000;
  for (int row = 1; row <= 1000; ++row)
    for (int column = 1; column <= 1000; ++column)
      state.Weights(row, column) = (row + column) % 2 ? -row : column;

  const LineBuffer lines = synapseMapLines(state);

  ASSERT_EQ(lines.size(), 1000);
  EXPECT_EQ(lines.characterCount(), 1000u * 1000u * 25u);
  // The last cell starts at 999 * 25 = 24975. Row 1000 with column 1000 has an even sum and holds
  // the column, 1000; with column 1 the sum is odd and it holds -1000.
  EXPECT_EQ(lines[999].substr(24975), "    1,00000000000000E+003");
  EXPECT_EQ(lines[999].substr(0, 25), "   -1,00000000000000E+003");
}

TEST_F(SynapseMapTest, RefusesCountsTheMatrixCannotHold) {
  state.NeuronCount = 1;
  // One more than the thousand columns the full matrix test fills.
  state.AxonCount = 1001;
  EXPECT_THROW(synapseMapLines(state), CountError);
}

std::vector<std::string> linesOf(const GeneratedLines& generated) {
  std::vector<std::string> lines;
  std::string line;
  for (int i = 0; i < generated.size(); ++i) {
    // The same string is passed for every line, so write has to replace its contents and not add
    // to them.
    generated.write(i, line);
    // A non-fatal check, because GoogleTest's fatal ones need a function that returns void.
    EXPECT_EQ(generated.lineBytes(i), line.size()) << "line " << i;
    lines.push_back(line);
  }
  return lines;
}

// The map written line by line from its copy of the weights is the map written whole, with
// the lengths it tells before writing; later changes of the weights or the separator leave it.
TEST_F(SynapseMapTest, WrittenLineByLineIsTheWholeMap) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    int neurons;
    int axons;
    std::initializer_list<std::initializer_list<double>> rows;
  } cases[] = {
      {"Finite", 2, 3, {{1, -2, 0.5}, {-0.0, 3e-300, -1.7976931348623157e308}}},
      {"NotFinite", 3, 2, {{kInf, 1}, {2, -kInf}, {kNan, -kNan}}},
      {"Denormal", 1, 2, {{4.9e-324, -4.9e-324}}},
      {"NoAxons", 2, 0, {{}, {}}},
      {"NoNeurons", 0, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setDecimalSeparator(',');
    state.NeuronCount = c.neurons;
    state.AxonCount = c.axons;
    setWeights(c.rows);
    const std::vector<std::string> whole = linesOf(synapseMapLines(state));
    SynapseMapText text(state);
    std::size_t bytes = 0;
    for (const std::string& line : whole) bytes += line.size();
    // Line ends are not counted: the finite 2 x 3 case has 2 * 3 * 25 = 150 bytes.
    EXPECT_EQ(text.characterBytes(), bytes);
    EXPECT_EQ(linesOf(text), whole);
    // The owner says the weights are about to change: the lines stay those of the map's making.
    text.keepOwnCopy();
    setDecimalSeparator('.');
    // Changes a cell the map shows, so a line still read from the live state would differ. Without
    // neurons or axons there is no such cell.
    if (c.neurons > 0 && c.axons > 0) state.Weights(1, 1) = 77;
    // One neuron more would give the text an extra line if it read the count again.
    state.NeuronCount = c.neurons + 1;
    EXPECT_EQ(linesOf(text), whole);
  }
}

TEST_F(SynapseMapTest, LineByLineAtFullSizeOnAnyThreads) {
  state.NeuronCount = 1000;
  state.AxonCount = 1000;
  // Scatters infinities among finite weights, in row 1 at columns 6, 19, 32 and so on, so that
  // lines mix both kinds of cell.
  for (int row = 1; row <= 1000; ++row)
    for (int column = 1; column <= 1000; ++column)
      state.Weights(row, column) = (row * 7 + column) % 13 == 0
                                       ? std::numeric_limits<double>::infinity()
                                       : (row - column) * 1e-3;
  // The map made with one thread is the reference; neither the thread count nor writing line by
  // line may change a character.
  const std::vector<std::string> whole = linesOf(synapseMapLines(state, 1));
  EXPECT_EQ(linesOf(SynapseMapText(state, 1)), whole);
  EXPECT_EQ(linesOf(SynapseMapText(state, kAllCores)), whole);
}

}  // namespace
}  // namespace perceptron
