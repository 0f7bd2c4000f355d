// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/input_grid.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"

namespace perceptron {

namespace {

int wholeSquareRoot(int count) {
  auto root = static_cast<int>(std::lround(std::sqrt(static_cast<double>(count))));
  return root * root == count ? root : 0;
}

// The factorisation columns × rows with columns ≤ rows ≤ 2 × columns and both at least 2 whose
// sides are nearest alike.
std::optional<InputGrid> nearlySquare(int count) {
  for (int columns = static_cast<int>(std::sqrt(static_cast<double>(count))); columns >= 2;
       --columns) {
    if (count % columns != 0) continue;
    const int rows = count / columns;
    if (rows < columns) continue;
    if (rows > 2 * columns) return std::nullopt;
    return InputGrid{columns, rows, false};
  }
  return std::nullopt;
}

std::optional<InputGrid> withBias(std::optional<InputGrid> grid) {
  if (grid) grid->biasAxon = true;
  return grid;
}

}  // namespace

std::optional<InputGrid> guessInputGrid(int axons) {
  if (axons < 4) return std::nullopt;
  // The example sets' shapes come first, so that the letters set with its bias axon (36) is
  // drawn 5 × 7 rather than 6 × 6.
  for (const InputGrid set : {InputGrid{8, 8, false}, InputGrid{5, 7, false}}) {
    if (axons == set.axons()) return set;
    if (axons == set.axons() + 1) return withBias(set);
  }
  if (const int side = wholeSquareRoot(axons); side >= 2) return InputGrid{side, side, false};
  if (const int side = wholeSquareRoot(axons - 1); side >= 2) return InputGrid{side, side, true};
  if (const auto grid = nearlySquare(axons)) return grid;
  return withBias(nearlySquare(axons - 1));
}

std::optional<std::string> inputGridMismatch(const InputGrid& grid, int axons) {
  const std::string columns = integerText(grid.columns);
  const std::string rows = integerText(grid.rows);
  if (grid.columns < 1 || grid.rows < 1) return messages::inputGridEmpty(columns, rows);
  const std::int64_t gridAxons = grid.axons();
  if (gridAxons == axons) return std::nullopt;
  // A grid too large for a number text is larger than any perceptron anyway.
  const std::string gridAxonsText = gridAxons <= std::numeric_limits<std::int32_t>::max()
                                        ? clampedIntegerText(gridAxons)
                                        : messages::inputGridMoreThan(integerText(kMaxAxons));
  return messages::inputGridMismatch(columns, rows, grid.biasAxon, gridAxonsText,
                                     integerText(axons));
}

}  // namespace perceptron
