// SPDX-License-Identifier: GPL-3.0-or-later
// The weight lines of a full-size file read on many threads give the weights and the first
// error of one reader, wherever the bad lines are.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "storage/perceptron_text.h"
#include "tests/support/failure.h"

namespace perceptron {
namespace {

using testing::failureText;

// Cells are numbered from 0 in row order, (row - 1) * kMaxAxons + (column - 1), so with 1000 axons
// cell 123'456 is row 124, column 457.
constexpr int kCells = kMaxNeurons * kMaxAxons;

// Builds seven header lines and then one line per cell. The header gives both counts as the
// literal 1000, so the text fits kCells only while both limits are 1000. The caller must have set
// the comma as decimal separator first, because "0,5" and "0,0001" are written with it.
LineBuffer fullSizeText(const std::vector<std::pair<int, std::string>>& badCells) {
  LineBuffer lines;
  for (const char* header : {"Образец", "0,5", "0", "1", "0,0001", "1000", "1000"})
    lines.append(header);
  std::vector<std::string> cells(kCells);
  for (int cell = 0; cell < kCells; ++cell)
    cells[static_cast<std::size_t>(cell)] = generalText(std::sin(cell * 0.001) * 1e3);
  // The bad texts replace cells that are already filled, so every other line stays a valid number.
  for (const auto& [cell, text] : badCells) cells[static_cast<std::size_t>(cell)] = text;
  for (const auto& cell : cells) lines.append(cell);
  return lines;
}

TEST(ParallelParse, EveryThreadCountReadsTheSameWeightsAndTheSameFirstError) {
  setDecimalSeparator(',');
  const struct {
    const char* name;
    std::vector<std::pair<int, std::string>> bad;
    std::string message;
  } cases[] = {
      {"no bad line", {}, "no error"},
      {"the first weight", {{0, "x"}}, "'x' is not a valid floating point value"},
      {"a middle weight", {{500'000, "1E400"}}, "Floating point overflow"},
      {"the last weight", {{kCells - 1, "1,2,3"}}, "'1,2,3' is not a valid floating point value"},
      {"two bad lines, the earlier one counts",
       {{900'000, "late"}, {123'456, "early"}},
       "'early' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LineBuffer lines = fullSizeText(c.bad);
    ParsedPerceptron one;
    EXPECT_EQ(failureText([&] { one = parsePerceptronLines(lines, 1); }), c.message);
    for (int threads : {2, 7, 16}) {
      SCOPED_TRACE(threads);
      ParsedPerceptron many;
      EXPECT_EQ(failureText([&] { many = parsePerceptronLines(lines, threads); }), c.message);
      // After a failed parse the assignments to one and many did not happen, so there are weights
      // to compare only in the case without bad lines.
      if (c.bad.empty()) {
        EXPECT_EQ(std::memcmp(one.weights.get(), many.weights.get(), sizeof(double) * kCells), 0);
      }
      // Read straight into a state: the same error; when the text parses, the same weights,
      // row by row, and the counts and parameters; when it does not, these stay as they were.
      auto state = std::make_unique<PerceptronState>();
      // A name that differs from the one in the file shows whether a failed read touched the
      // state; the zero NeuronCount of a new state serves the same purpose.
      state->PerceptronName = "прежний";
      EXPECT_EQ(failureText([&] { parsePerceptronLinesInto(lines, *state, threads); }), c.message);
      if (c.bad.empty()) {
        EXPECT_EQ(state->NeuronCount, 1000);
        EXPECT_EQ(state->Delay, 0.5);
        EXPECT_EQ(state->PerceptronName, "Образец");
        // The parsed weights are one block without gaps while the state is reached through row(),
        // counted from 1, so row 2 is compared with the block from offset 1000.
        for (int row = 1; row <= kMaxNeurons; ++row)
          ASSERT_EQ(std::memcmp(state->Weights.row(row), one.weights.get() + (row - 1) * kMaxAxons,
                                sizeof(double) * kMaxAxons),
                    0)
              << row;
      } else {
        EXPECT_EQ(state->NeuronCount, 0);
        EXPECT_EQ(state->PerceptronName, "прежний");
      }
    }
  }
  setDecimalSeparator('.');
}

// Seven header lines and six weights make a matrix of 3 rows by 2 columns, read with more threads
// than it has rows. The sixth weight lands in row 3, column 2.
TEST(ParallelParse, ReadIntoAStateFillsOnlyItsCorner) {
  setDecimalSeparator(',');
  LineBuffer lines;
  for (const char* line : {"Малый", "0", "0", "1", "0,0001", "3", "2", "1", "2", "3", "4", "5", "6"})
    lines.append(line);
  auto state = std::make_unique<PerceptronState>();
  // The two marked cells lie directly right of the first row and directly below the first column
  // of the corner, where a wrong row length or row count would write first.
  state->Weights(1, 3) = 9;
  state->Weights(4, 1) = -9;
  parsePerceptronLinesInto(lines, *state, 7);
  EXPECT_EQ(state->Weights(1, 1), 1);
  EXPECT_EQ(state->Weights(1, 2), 2);
  EXPECT_EQ(state->Weights(2, 1), 3);
  EXPECT_EQ(state->Weights(3, 2), 6);
  EXPECT_EQ(state->Weights(1, 3), 9) << "beyond the corner";
  EXPECT_EQ(state->Weights(4, 1), -9) << "beyond the corner";
  EXPECT_EQ(state->AxonCount, 2);
  setDecimalSeparator('.');
}

}  // namespace
}  // namespace perceptron
