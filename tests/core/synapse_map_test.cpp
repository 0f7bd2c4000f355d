// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/synapse_map.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"

namespace perceptron {
namespace {

// Renders the weights in use as text, one line for each neuron, and compares the result with
// literal lines. A test sets the two counts and the weights in the fixture's state, calls
// synapseMapLines, and turns the returned buffer into strings so that whole lists can be compared.
// The decimal separator is a setting outside the state, so the fixture sets it before each test.
std::vector<std::string> linesOf(const LineBuffer& buffer) {
  std::vector<std::string> lines;
  for (int i = 0; i < buffer.size(); ++i) lines.emplace_back(buffer[i]);
  return lines;
}

class SynapseMapTest : public ::testing::Test {
 protected:
  // One test below leaves the full stop set, so the comma has to be set again each time and not
  // just once.
  void SetUp() override { setDecimalSeparator(','); }

  // Fills from cell (1, 1), since the matrix counts from one. Cells outside the list keep their
  // values and the counts stay as they are, so a test can place weights beyond the corner in use.
  void setWeights(std::initializer_list<std::initializer_list<double>> rows) {
    int row = 1;
    for (const auto& weights : rows) {
      int column = 1;
      for (double w : weights) state.Weights(row, column++) = w;
      ++row;
    }
  }

  PerceptronState state;
};

TEST_F(SynapseMapTest, LinesUpEveryWeightInTwentyFiveCharacters) {
  state.NeuronCount = 2;
  state.AxonCount = 2;
  setWeights({{1, -2}, {0, 3}});

  const auto lines = linesOf(synapseMapLines(state));

  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "    1,00000000000000E+000   -2,00000000000000E+000");
  EXPECT_EQ(lines[1], "    0,00000000000000E+000    3,00000000000000E+000");
  // A cell is four characters of blanks and sign, 16 of mantissa and 5 of exponent, 25 in all; two
  // axons make 50.
  EXPECT_EQ(lines[0].size(), 50u);
  EXPECT_EQ(lines[1].size(), 50u);
}

TEST_F(SynapseMapTest, WritesEachCellWithItsPrefix) {
  // Negative zero gets no minus sign, like any value that is not below zero. The largest double
  // shows rounding to 15 significant digits: 1.7976931348623157 becomes 1,79769313486232.
  struct Case {
    const char* name;
    char separator;
    double weight;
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
  // The values 6, 8, 9 and 10 lie outside the two by one corner and must not appear.
  setWeights({{5, 6}, {7, 8}, {9, 10}});
  EXPECT_EQ(linesOf(synapseMapLines(state)),
            (std::vector<std::string>{"    5,00000000000000E+000", "    7,00000000000000E+000"}));
}

TEST_F(SynapseMapTest, CountsWithoutCells) {
  struct Case {
    const char* name;
    int neurons;
    int axons;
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
  // Column 1000 starts at character 999 * 25 = 24975. In row 1000 its index sum is even, so the
  // weight is the column, 1000; column 1 has an odd sum and holds -1000.
  EXPECT_EQ(lines[999].substr(24975), "    1,00000000000000E+003");
  EXPECT_EQ(lines[999].substr(0, 25), "   -1,00000000000000E+003");
}

TEST_F(SynapseMapTest, RefusesCountsTheMatrixCannotHold) {
  state.NeuronCount = 1;
  state.AxonCount = 1001;
  EXPECT_THROW(synapseMapLines(state), CountError);
}

}  // namespace
}  // namespace perceptron
