// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whole perceptron states for tests, benchmarks and fuzz targets: a pattern in which a stray
// write anywhere shows, copies, and the first field in which two states differ.

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "core/perceptron_state.h"

namespace perceptron::testing {

inline constexpr std::size_t kCells = static_cast<std::size_t>(kMaxNeurons) * kMaxAxons;

inline double* cells(PerceptronState& state) { return state.Weights.row(1); }
inline const double* cells(const PerceptronState& state) { return state.Weights.row(1); }

// Every cell a different value, so that a stray write anywhere shows.
inline void fillDistinctWeights(PerceptronState& state) {
  for (int row = 1; row <= kMaxNeurons; ++row)
    for (int column = 1; column <= kMaxAxons; ++column)
      state.Weights(row, column) = row * 10000.0 + column + 0.25;
}

inline void fillVector(WorkingVector& vector, double base) {
  for (std::size_t i = 0; i < vector.size(); ++i) vector[i] = base + static_cast<double>(i);
}

// A 3 x 4 perceptron whose every cell, in the corner and beyond it, and every working-vector
// element holds its own value.
inline std::unique_ptr<PerceptronState> makePattern() {
  auto state = std::make_unique<PerceptronState>();
  fillDistinctWeights(*state);
  state->NeuronCount = 3;
  state->AxonCount = 4;
  state->Delay = 0.5;
  state->Slope = 2;
  state->LearningRate = 0.125;
  state->Accuracy = 0.0001;
  state->PerceptronName = "Образец 3x4";
  fillVector(state->InputVector, 0.5);
  fillVector(state->OutputVector, 2000.5);
  fillVector(state->ResultVector, 4000.5);
  fillVector(state->TranVector, 6000.5);
  return state;
}

inline void copyState(const PerceptronState& from, PerceptronState& to) {
  std::memcpy(cells(to), cells(from), kCells * sizeof(double));
  to.NeuronCount = from.NeuronCount;
  to.AxonCount = from.AxonCount;
  to.Delay = from.Delay;
  to.Slope = from.Slope;
  to.LearningRate = from.LearningRate;
  to.Accuracy = from.Accuracy;
  to.PerceptronName = from.PerceptronName;
  to.InputVector = from.InputVector;
  to.OutputVector = from.OutputVector;
  to.ResultVector = from.ResultVector;
  to.TranVector = from.TranVector;
}

inline std::unique_ptr<PerceptronState> copyOf(const PerceptronState& state) {
  auto copy = std::make_unique<PerceptronState>();
  copyState(state, *copy);
  return copy;
}

inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The first field in which the two states differ, bit for bit, or nullopt when they are
// identical.
inline std::optional<std::string> difference(const PerceptronState& a, const PerceptronState& b) {
  if (a.PerceptronName != b.PerceptronName) return "name";
  if (a.NeuronCount != b.NeuronCount || a.AxonCount != b.AxonCount) return "counts";
  if (!sameBits(a.Delay, b.Delay)) return "delay";
  if (!sameBits(a.Slope, b.Slope)) return "slope";
  if (!sameBits(a.LearningRate, b.LearningRate)) return "learning rate";
  if (!sameBits(a.Accuracy, b.Accuracy)) return "accuracy";
  if (std::memcmp(cells(a), cells(b), kCells * sizeof(double)) != 0) return "weights";
  if (a.InputVector != b.InputVector || a.OutputVector != b.OutputVector ||
      a.ResultVector != b.ResultVector || a.TranVector != b.TranVector)
    return "working vectors";
  return std::nullopt;
}

}  // namespace perceptron::testing
