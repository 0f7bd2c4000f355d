// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/weight_fill.h"

namespace perceptron {

// Writes values straight into the weight rows, which are numbered from 1 while the cells within a
// row count from 0. Each random cell takes one draw, so the order of the loops decides which cell
// gets which number.
void fillStartupWeights(PerceptronState& state, RandomSequence& random) {
  for (int row = 1; row <= kMaxNeurons; ++row) {
    double* cells = state.Weights.row(row);
    for (int column = 0; column < kMaxAxons; ++column) cells[column] = random.draw(20) - 10;
  }
}

namespace {
bool cornerHasCells(const PerceptronState& state) {
  return state.NeuronCount > 0 && state.AxonCount > 0;
}
}  // namespace

bool fillTakesBound(const PerceptronState& state, FillMode mode) {
  return mode == FillMode::Random && cornerHasCells(state);
}

void fillWeights(PerceptronState& state, FillMode mode, std::int32_t bound,
                 RandomSequence& random) {
  // None, Manual and values outside the enum must leave here: the choice of value below would turn
  // them into ones.
  if (mode != FillMode::Zeros && mode != FillMode::Ones && mode != FillMode::Random) return;
  if (!cornerHasCells(state)) return;
  const int rows = state.NeuronCount;
  const int columns = state.AxonCount;
  if (mode == FillMode::Random) {
    for (int row = 1; row <= rows; ++row) {
      double* cells = state.Weights.row(row);
      // With 2 neurons and 3 axons this makes six draws, the first three for row 1.
      for (int column = 0; column < columns; ++column) cells[column] = random.draw(bound);
    }
    return;
  }
  const double value = mode == FillMode::Zeros ? 0.0 : 1.0;
  for (int row = 1; row <= rows; ++row) {
    double* cells = state.Weights.row(row);
    for (int column = 0; column < columns; ++column) cells[column] = value;
  }
}

}  // namespace perceptron
