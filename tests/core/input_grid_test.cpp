// SPDX-License-Identifier: GPL-3.0-or-later
// The input grid guessed from the axon count, and the message for a grid that does not fit.

#include "core/input_grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace perceptron {
namespace {

// A grid may account for the count itself or for one less, with the bias as the last axon. Sides
// are acceptable while the rows are at most twice the columns, so 8 gives 2 x 4, but 11 gives
// nothing because 10 is only 2 x 5. Where both readings work the table fixes the winner: 36 is 5 x
// 7 with bias, not 6 x 6.
TEST(InputGrid, GuessedFromTheAxonCount) {
  const struct Case {
    const char* name;
    int axons;
    // Grids are written as columns, rows and bias flag. An empty value means that no grid is to be
    // guessed.
    std::optional<InputGrid> grid;
  } cases[] = {
      {"no axons", 0, std::nullopt},
      {"one axon", 1, std::nullopt},
      {"two axons", 2, std::nullopt},
      {"three axons", 3, std::nullopt},
      {"a negative count", -5, std::nullopt},
      {"the smallest square", 4, InputGrid{2, 2, false}},
      {"the smallest square and bias", 5, InputGrid{2, 2, true}},
      {"2 x 3", 6, InputGrid{2, 3, false}},
      {"prime 7: 2 x 3 and bias", 7, InputGrid{2, 3, true}},
      {"2 x 4, rows twice the columns", 8, InputGrid{2, 4, false}},
      {"prime 11: 10 is 2 x 5, too long", 11, std::nullopt},
      {"3 x 4", 12, InputGrid{3, 4, false}},
      {"prime 13: 3 x 4 and bias", 13, InputGrid{3, 4, true}},
      {"prime 17: a square and bias", 17, InputGrid{4, 4, true}},
      {"3 x 6", 18, InputGrid{3, 6, false}},
      {"prime 23: 22 is 2 x 11", 23, std::nullopt},
      {"prime 31: 5 x 6 and bias", 31, InputGrid{5, 6, true}},
      {"the letters set", 35, InputGrid{5, 7, false}},
      {"the letters set with bias, not 6 x 6", 36, InputGrid{5, 7, true}},
      {"prime 37: 6 x 6 and bias", 37, InputGrid{6, 6, true}},
      {"7 x 7", 49, InputGrid{7, 7, false}},
      {"7 x 7 and bias before 5 x 10", 50, InputGrid{7, 7, true}},
      {"the digits set", 64, InputGrid{8, 8, false}},
      {"the digits set with bias", 65, InputGrid{8, 8, true}},
      {"10 x 10", 100, InputGrid{10, 10, false}},
      {"prime 101: 10 x 10 and bias", 101, InputGrid{10, 10, true}},
      {"13 x 13 and bias before 10 x 17", 170, InputGrid{13, 13, true}},
      {"28 x 28", 784, InputGrid{28, 28, false}},
      {"28 x 28 and bias", 785, InputGrid{28, 28, true}},
      {"prime 997: 996 is 12 x 83", 997, std::nullopt},
      {"the most axons", 1000, InputGrid{25, 40, false}},
      {"the most axons and bias", 1001, InputGrid{25, 40, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<InputGrid> guess = guessInputGrid(c.axons);
    // Has to end the test on a difference, because the lines below read both values. If they agree
    // on having none, there is nothing more to compare.
    ASSERT_EQ(guess.has_value(), c.grid.has_value());
    if (!guess) continue;
    EXPECT_EQ(guess->columns, c.grid->columns);
    EXPECT_EQ(guess->rows, c.grid->rows);
    EXPECT_EQ(guess->biasAxon, c.grid->biasAxon);
  }
}

TEST(InputGrid, EveryGuessFitsItsCount) {
  for (int axons = 0; axons <= 1000; ++axons) {
    const std::optional<InputGrid> guess = guessInputGrid(axons);
    // Counts without a grid are passed over, so this loop checks the guesses made and not whether
    // one is missing.
    if (!guess) continue;
    SCOPED_TRACE(axons);
    EXPECT_EQ(guess->axons(), axons);
    EXPECT_LE(guess->columns, guess->rows);
    // The limit is inclusive: 2 x 4 just meets it, 2 x 5 does not.
    EXPECT_LE(guess->rows, 2 * guess->columns);
    // Ties the two functions together: a guessed grid must never be reported as a mismatch for the
    // count it came from.
    EXPECT_EQ(inputGridMismatch(*guess, axons), std::nullopt);
  }
}

// An empty result means the grid fits. A wide grid such as 7 x 5 is accepted here, although a
// guess never has more columns than rows. An empty grid is reported even when its product equals
// the count, as with 0 x 7 and 0 axons. The word for axons follows the number: 21 takes the
// singular, 64 the form for few, 12 and 57 the form for many.
TEST(InputGrid, AMismatchSaysWhatTheGridHoldsAndWhatThePerceptronHas) {
  const struct Case {
    const char* name;
    InputGrid grid;
    int axons;
    // Sizes are spelled out up to the 32-bit limit of 2147483647: 46340 * 46340 + 1 is 2147395601
    // and is printed, while 46341 * 46341 is 2147488281 and is replaced by "more than 1000".
    std::optional<std::string> message;
  } cases[] = {
      {"fits", {8, 8, false}, 64, std::nullopt},
      {"fits with bias", {8, 8, true}, 65, std::nullopt},
      {"fits wide", {7, 5, false}, 35, std::nullopt},
      {"with bias",
       {8, 7, true},
       65,
       "Сетка 8 × 7 и вход смещения — это 57 аксонов, а у перцептрона их 65."},
      {"bias forgotten", {8, 8, false}, 65, "Сетка 8 × 8 — это 64 аксона, а у перцептрона их 65."},
      {"one axon, as the count reads",
       {3, 7, false},
       22,
       "Сетка 3 × 7 — это 21 аксон, а у перцептрона их 22."},
      {"the teens take the word of many",
       {1, 11, true},
       0,
       "Сетка 1 × 11 и вход смещения — это 12 аксонов, а у перцептрона их 0."},
      {"beyond the 32-bit range",
       {100000, 100000, false},
       1000,
       "Сетка 100000 × 100000 — это больше 1000 аксонов, а у перцептрона их 1000."},
      {"the largest number text",
       {46341, 46341, false},
       1000,
       "Сетка 46341 × 46341 — это больше 1000 аксонов, а у перцептрона их 1000."},
      {"just within it",
       {46340, 46340, true},
       1000,
       "Сетка 46340 × 46340 и вход смещения — это 2147395601 аксон, а у перцептрона их 1000."},
      {"no columns",
       {0, 7, false},
       0,
       "Сетка 0 × 7 пуста: нужны хотя бы один столбец и одна строка."},
      {"negative rows",
       {5, -1, true},
       1,
       "Сетка 5 × -1 пуста: нужны хотя бы один столбец и одна строка."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(inputGridMismatch(c.grid, c.axons), c.message);
  }
}

}  // namespace
}  // namespace perceptron
