// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/perceptron_state.h"
#include "core/weight_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/comparison.h"
#include "core/errors.h"
#include "core/random_sequence.h"
#include "core/zeroed_cells.h"
#include "tests/support/failure.h"
#include "tests/support/port_fakes.h"

namespace perceptron {
namespace {

using testing::failsWith;

// Pins the pseudo-random sequence, the start-up weights drawn from it, and the state that holds
// them. The generator is deterministic, so expected values are literals or come from a second
// generator replayed beside the first. The start-up tests go through a fixture that hands one
// generator first to the chart and then to the weight fill, and the position in the sequence
// decides each weight. The remaining tests cover fresh storage, which must read as zero, the
// caption, and the bounds check on the two counts.
TEST(RandomSequenceTest, StartsFromSeedZeroEveryTime) {
  RandomSequence first;
  RandomSequence second;
  EXPECT_EQ(first.seed(), 0u);
  std::vector<std::int32_t> a;
  std::vector<std::int32_t> b;
  for (int k = 0; k < 3; ++k) {
    a.push_back(first.draw(100));
    b.push_back(second.draw(100));
  }
  // The values agree with the advanced seed times n, divided by 2^32 and cut to a whole number.
  // Seed 1 gives 0, seed 134775814 gives 13477581400 / 4294967296 = 3.13, so 3, and the third
  // seed, 3698175007, gives 86.1, so 86.
  EXPECT_EQ(a, (std::vector<std::int32_t>{0, 3, 86}));
  EXPECT_EQ(b, a);
}

TEST(RandomSequenceTest, AdvancesTheSeedBeforeEachDraw) {
  RandomSequence random;
  random.draw(10);
  EXPECT_EQ(random.seed(), 1u);
  random.draw(10);
  EXPECT_EQ(random.seed(), 134775814u);
  // The 32-bit product wraps: 134775814 * 134775813 + 1 modulo 2^32.
  random.draw(10);
  // The ull operands keep the full product, about 1.8e16, in 64 bits; the cast then takes it
  // modulo 2^32, which leaves 3698175007.
  EXPECT_EQ(random.seed(), static_cast<std::uint32_t>(134775814ull * 134775813ull + 1));
}

TEST(RandomSequenceTest, DrawsStayInTheirRange) {
  struct Case {
    const char* name;
    std::int32_t n;
    std::int32_t low;
    std::int32_t high;
  } cases[] = {
      {"Zero", 0, 0, 0},
      {"One", 1, 0, 0},
      {"Twenty", 20, 0, 19},
      {"Largest", 2147483647, 0, 2147483646},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RandomSequence random;
    // The two trackers start at the opposite ends of the range, so the first draw already replaces
    // them. The low end must really be reached, while the high end is only a bound that 10000
    // draws need not touch.
    std::int32_t lowest = c.high;
    std::int32_t highest = c.low;
    for (int k = 0; k < 10000; ++k) {
      const std::int32_t value = random.draw(c.n);
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, c.low);
    EXPECT_GE(highest, c.low);
    EXPECT_LE(highest, c.high);
  }
}

TEST(RandomSequenceTest, NegativeRangeSpreadsOverBothSigns) {
  RandomSequence random;
  bool negative = false;
  bool positive = false;
  for (int k = 0; k < 100; ++k) {
    const std::int32_t value = random.draw(-1);
    // A draw of zero counts for neither sign, so both flags need a draw that is really nonzero.
    negative = negative || value < 0;
    positive = positive || value > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

class StartupFillTest : public ::testing::Test {
 protected:
  // The start-up order: the chart takes the first 33 draws, the fill the rest.
  void startUp(PerceptronState& state) {
    // One generator serves both calls, and their order matters: the fill continues at draw 34.
    // Swapping the calls or giving the fill a generator of its own would shift the sequence and
    // change the known weights.
    RandomSequence random;
    testing::RecordingChart chart;
    showStartupChart(chart, random);
    fillStartupWeights(state, random);
  }
};

TEST_F(StartupFillTest, FirstRowStartsWithTheKnownWeights) {
  PerceptronState state;
  startUp(state);
  const double expected[] = {-5, 5, 9, -1, 7, 6};
  for (int column = 1; column <= 6; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(state.Weights(1, column), expected[column - 1]);
  }
}

TEST_F(StartupFillTest, FillsAllMillionCellsWithWholeNumbersFromMinusTenToNine) {
  PerceptronState state;
  // A cell the fill skipped would still hold zero, a whole number within the range, and would pass
  // unnoticed. The fraction in the last cell makes the loop below fail if the fill stops short of
  // the corner.
  state.Weights(1000, 1000) = 0.5;
  startUp(state);
  double lowest = 0;
  double highest = 0;
  for (int row = 1; row <= kMaxNeurons; ++row) {
    for (int column = 1; column <= kMaxAxons; ++column) {
      const double w = state.Weights(row, column);
      lowest = std::min(lowest, w);
      highest = std::max(highest, w);
      // FAIL returns from the test at the first bad cell, so a broken fill does not print up to a
      // million messages.
      if (w != static_cast<int>(w)) FAIL() << "cell " << row << ", " << column << " holds " << w;
    }
  }
  // The weights are draw(20) - 10, and draw(20) gives 0 to 19, hence -10 to 9.
  EXPECT_EQ(lowest, -10);
  EXPECT_EQ(highest, 9);
}

TEST_F(StartupFillTest, TwoRunsGiveTheSameWeights) {
  PerceptronState first;
  PerceptronState second;
  startUp(first);
  startUp(second);
  for (int row : {1, 2, 500, 1000}) {
    for (int column : {1, 999, 1000}) {
      SCOPED_TRACE(std::to_string(row) + ", " + std::to_string(column));
      EXPECT_EQ(first.Weights(row, column), second.Weights(row, column));
    }
  }
}

TEST_F(StartupFillTest, FillsRowAfterRowColumnsInside) {
  PerceptronState state;
  RandomSequence random;
  fillStartupWeights(state, random);
  RandomSequence replay;
  // No chart takes part here, so the replay starts at the first draw too. Row 1 uses up 1000
  // draws, one for each column, and draw 1001 belongs to cell (2, 1). A fill running down the
  // columns would put draw 2 there.
  for (int column = 1; column <= kMaxAxons; ++column) replay.draw(20);
  EXPECT_EQ(state.Weights(2, 1), replay.draw(20) - 10);
  EXPECT_EQ(state.Weights(2, 2), replay.draw(20) - 10);
}

TEST(StateTest, WorkingVectorsStartAtZeroAndShareNoStorage) {
  PerceptronState state;
  // The bound is inclusive because the vectors are indexed from 1 to 1000 and element 0 exists as
  // well.
  for (int i = 0; i <= kMaxNeurons; ++i) {
    ASSERT_EQ(state.InputVector[i], 0);
    ASSERT_EQ(state.OutputVector[i], 0);
    ASSERT_EQ(state.ResultVector[i], 0);
    ASSERT_EQ(state.TranVector[i], 0);
  }
  // All four writes come before the first read, each with its own value, so vectors that shared
  // storage would show the value written last.
  state.InputVector[1000] = 1;
  state.OutputVector[1000] = 2;
  state.ResultVector[1000] = 3;
  state.TranVector[1000] = 4;
  EXPECT_EQ(state.InputVector[1000], 1);
  EXPECT_EQ(state.OutputVector[1000], 2);
  EXPECT_EQ(state.ResultVector[1000], 3);
  EXPECT_EQ(state.TranVector[1000], 4);
  EXPECT_EQ(state.NeuronCount, 0);
  EXPECT_EQ(state.AxonCount, 0);
  EXPECT_EQ(state.LearningRate, 0);
  EXPECT_EQ(state.Accuracy, 0);
}

// Fresh weights read as zero in every cell and keep what is written to each, the last cell of
// the matrix included; so do blocks that end inside a huge page or fill none.
TEST(StateTest, ZeroedCellsReadZeroAndKeepWhatIsWritten) {
  // At 8 bytes a cell, 262144 cells are exactly 2 MiB, the usual huge page size on x86-64, and the
  // full matrix is 8000000 bytes, about 3.8 such pages.
  for (const std::size_t count : {std::size_t{1}, std::size_t{1000}, std::size_t{262144},
                                  std::size_t{kMaxNeurons} * kMaxAxons}) {
    SCOPED_TRACE(count);
    const ZeroedCells cells = allocateZeroedCells(count);
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(cells[i], 0.0);
    // Writing the whole block before reading it back lets cells that overlap show up; checking
    // each cell right after its write would not.
    for (std::size_t i = 0; i < count; ++i) cells[i] = static_cast<double>(i);
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(cells[i], static_cast<double>(i));
  }
  const WeightMatrix weights;
  EXPECT_EQ(weights(1, 1), 0.0);
  EXPECT_EQ(weights(kMaxNeurons, kMaxAxons), 0.0);
}

TEST(StateTest, DimensionCaptionNamesNeuronsThenAxons) {
  struct Case {
    const char* name;
    std::int32_t neurons;
    std::int32_t axons;
    const char* caption;
  } cases[] = {
      {"Square", 10, 10, "Перцептрон 10x10"},
      {"Empty", 0, 0, "Перцептрон 0x0"},
      {"NeuronsFirst", 1000, 7, "Перцептрон 1000x7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dimensionCaption(c.neurons, c.axons), c.caption);
  }
}

TEST(StateTest, CheckCountsAcceptsEveryCountTheMatrixHolds) {
  const std::int32_t counts[][2] = {{0, 0}, {1000, 1000}, {0, 1000}, {1000, 0}, {1, 1}};
  for (const auto& c : counts) {
    SCOPED_TRACE(std::to_string(c[0]) + "x" + std::to_string(c[1]));
    EXPECT_NO_THROW(checkCounts(c[0], c[1]));
  }
}

TEST(StateTest, CheckCountsRefusesWithTheOffendingCount) {
  // The last case breaks both limits and expects the neuron message, which fixes the order of the
  // two checks. The smallest 32-bit value is written as -2147483647 - 1 because 2147483648 by
  // itself does not fit an int.
  struct Case {
    const char* name;
    std::int32_t neurons;
    std::int32_t axons;
    const char* message;
  } cases[] = {
      {"TooManyNeurons", 1001, 5, "Количество нейронов 1001 вне допустимого диапазона 0..1000"},
      {"NegativeNeurons", -1, 5, "Количество нейронов -1 вне допустимого диапазона 0..1000"},
      {"TooManyAxons", 5, 1001, "Количество аксонов 1001 вне допустимого диапазона 0..1000"},
      {"NegativeAxons", 5, -2147483647 - 1,
       "Количество аксонов -2147483648 вне допустимого диапазона 0..1000"},
      {"NeuronsReportedFirst", 2000, 2000,
       "Количество нейронов 2000 вне допустимого диапазона 0..1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(failsWith<CountError>([&] { checkCounts(c.neurons, c.axons); }, c.message));
  }
}

}  // namespace
}  // namespace perceptron
