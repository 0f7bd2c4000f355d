/*
 * Fills, clones and compares PerceptronState objects, so that a test can show an operation left
 * one untouched. A test fills the weights with known values, takes a copy, runs the operation and
 * then compares the copy with the live state. Copy and comparison cover the same seven named
 * fields and the whole weight matrix, so a field added to one must be added to the other.
 */
#pragma once

// Helpers for comparing whole perceptron states, the one-million-cell matrix included.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/perceptron_state.h"

namespace perceptron::testing {

// Every cell a different value, so that a stray write anywhere shows.
inline void fillDistinctWeights(PerceptronState& state) {
  // Indices start at 1. Row 2, column 3 gets 20003.25, and no two cells agree as long as a row has
  // at most 10000 columns.
  for (int row = 1; row <= kMaxNeurons; ++row)
    for (int column = 1; column <= kMaxAxons; ++column)
      state.Weights(row, column) = row * 10000.0 + column + 0.25;
}

inline std::unique_ptr<PerceptronState> copyOf(const PerceptronState& state) {
  auto copy = std::make_unique<PerceptronState>();
  copy->NeuronCount = state.NeuronCount;
  copy->AxonCount = state.AxonCount;
  copy->Delay = state.Delay;
  copy->Slope = state.Slope;
  copy->LearningRate = state.LearningRate;
  copy->Accuracy = state.Accuracy;
  copy->PerceptronName = state.PerceptronName;
  // The full matrix, not just NeuronCount x AxonCount cells, so that a write outside the part in
  // use shows too.
  for (int row = 1; row <= kMaxNeurons; ++row)
    for (int column = 1; column <= kMaxAxons; ++column)
      copy->Weights(row, column) = state.Weights(row, column);
  return copy;
}

// The persistent part: what a file can change.
inline ::testing::AssertionResult sameStoredState(const PerceptronState& expected,
                                                  const PerceptronState& actual) {
  if (expected.PerceptronName != actual.PerceptronName)
    return ::testing::AssertionFailure() << "name '" << actual.PerceptronName << "' instead of '"
                                         << expected.PerceptronName << "'";
  if (expected.NeuronCount != actual.NeuronCount || expected.AxonCount != actual.AxonCount)
    return ::testing::AssertionFailure()
           << "counts " << actual.NeuronCount << " x " << actual.AxonCount << " instead of "
           << expected.NeuronCount << " x " << expected.AxonCount;
  // Exact comparison without a tolerance. A NaN on both sides still counts as a difference.
  if (expected.Delay != actual.Delay || expected.Slope != actual.Slope ||
      expected.LearningRate != actual.LearningRate || expected.Accuracy != actual.Accuracy)
    return ::testing::AssertionFailure() << "parameters differ";
  for (int row = 1; row <= kMaxNeurons; ++row)
    for (int column = 1; column <= kMaxAxons; ++column)
      if (expected.Weights(row, column) != actual.Weights(row, column))
        return ::testing::AssertionFailure()
               << "weight " << row << ", " << column << " is " << actual.Weights(row, column)
               << " instead of " << expected.Weights(row, column);
  return ::testing::AssertionSuccess();
}

}  // namespace perceptron::testing
