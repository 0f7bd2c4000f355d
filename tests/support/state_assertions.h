// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Comparing whole perceptron states in tests, the one-million-cell matrix included.

#include <gtest/gtest.h>

#include "core/perceptron_state.h"
#include "tests/support/state_helpers.h"

namespace perceptron::testing {

// The persistent part: what a file can change.
inline ::testing::AssertionResult sameStoredState(const PerceptronState& expected,
                                                  const PerceptronState& actual) {
  // The cheap fields go first, so a wrong name or size is reported before the cell-by-cell scan
  // starts.
  if (expected.PerceptronName != actual.PerceptronName)
    return ::testing::AssertionFailure() << "name '" << actual.PerceptronName << "' instead of '"
                                         << expected.PerceptronName << "'";
  if (expected.NeuronCount != actual.NeuronCount || expected.AxonCount != actual.AxonCount)
    return ::testing::AssertionFailure()
           << "counts " << actual.NeuronCount << " x " << actual.AxonCount << " instead of "
           << expected.NeuronCount << " x " << expected.AxonCount;
  // Exact comparison with no tolerance: 0.0 and -0.0 count as equal, while a NaN on either side
  // counts as a difference.
  if (expected.Delay != actual.Delay || expected.Slope != actual.Slope ||
      expected.LearningRate != actual.LearningRate || expected.Accuracy != actual.Accuracy)
    return ::testing::AssertionFailure() << "parameters differ";
  // Indices start at 1 and run over the full capacity, not just NeuronCount x AxonCount, so a
  // stray write outside a 3 x 4 corner is caught too. The first differing cell ends the scan.
  for (int row = 1; row <= kMaxNeurons; ++row)
    for (int column = 1; column <= kMaxAxons; ++column)
      if (expected.Weights(row, column) != actual.Weights(row, column))
        return ::testing::AssertionFailure()
               << "weight " << row << ", " << column << " is " << actual.Weights(row, column)
               << " instead of " << expected.Weights(row, column);
  // Working vectors are left out, so states differing only there pass.
  return ::testing::AssertionSuccess();
}

}  // namespace perceptron::testing
