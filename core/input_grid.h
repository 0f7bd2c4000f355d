// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a neuron's axons lie on the input picture: row by row, axon 1 at the top left, then
// along the columns; a bias axon, when there is one, is the last axon and lies outside the
// grid.

#include <cstdint>
#include <optional>
#include <string>

namespace perceptron {

struct InputGrid {
  int columns = 0;
  int rows = 0;
  bool biasAxon = false;

  std::int64_t axons() const { return std::int64_t{columns} * rows + (biasAxon ? 1 : 0); }
  bool operator==(const InputGrid&) const = default;
};

// The grid a perceptron of `axons` axons most likely sees its input on, none when no shape
// suggests itself (fewer than 4 axons, or a count that is neither nearly square nor one more
// than that).
std::optional<InputGrid> guessInputGrid(int axons);

// Why `grid` does not fit `axons` axons, as a finished message; none when it fits.
std::optional<std::string> inputGridMismatch(const InputGrid& grid, int axons);

}  // namespace perceptron
