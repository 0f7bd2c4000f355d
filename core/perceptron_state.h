// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/random_sequence.h"
#include "core/zeroed_cells.h"

namespace perceptron {

inline constexpr int kMaxNeurons = 1000;
inline constexpr int kMaxAxons = 1000;

// The 1000 x 1000 weights, addressed from 1. Allocated once, never resized or cleared: cells
// outside the corner in use keep their values for a later, larger perceptron.
class WeightMatrix {
 public:
  // Zeros straight from the system, without eight megabytes of writing first (every start-up
  // fills them right after).
  WeightMatrix() : cells_(allocateZeroedCells(std::size_t{kMaxNeurons} * kMaxAxons)) {}

  double& operator()(int row, int column) { return cells_[index(row, column)]; }
  double operator()(int row, int column) const { return cells_[index(row, column)]; }

  // Row `row` from column 1 onwards.
  double* row(int row) { return &cells_[index(row, 1)]; }
  const double* row(int row) const { return &cells_[index(row, 1)]; }

  static bool contains(int row, int column) {
    return row >= 1 && row <= kMaxNeurons && column >= 1 && column <= kMaxAxons;
  }

 private:
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>(row - 1) * kMaxAxons + static_cast<std::size_t>(column - 1);
  }
  ZeroedCells cells_;
};

// Element 0 .. 1000 of a working vector; each vector has its own storage.
using WorkingVector = std::array<double, kMaxNeurons + 1>;

struct PerceptronState {
  WeightMatrix Weights;
  std::int32_t NeuronCount = 0;
  std::int32_t AxonCount = 0;
  double Delay = 0;
  double Slope = 0;
  double LearningRate = 0;
  double Accuracy = 0;
  std::string PerceptronName;

  WorkingVector InputVector{};
  WorkingVector OutputVector{};
  WorkingVector ResultVector{};
  WorkingVector TranVector{};
};

// "Перцептрон 10x10": the dimension label after a perceptron is created or opened.
std::string dimensionCaption(std::int32_t neuronCount, std::int32_t axonCount);

// Refuses counts the matrix cannot hold (CountError); every count from 0 to 1000 is accepted.
void checkCounts(std::int32_t neuronCount, std::int32_t axonCount);

}  // namespace perceptron
