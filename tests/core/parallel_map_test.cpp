// SPDX-License-Identifier: GPL-3.0-or-later
// The synapse map formatted on many threads is the text of one thread, cell for cell, INF
// and NAN (the only shorter cells) included.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/number_text.h"
#include "core/synapse_map.h"

namespace perceptron {
namespace {

TEST(ParallelMap, EveryThreadCountWritesTheSameCells) {
  setDecimalSeparator(',');
  auto state = std::make_unique<PerceptronState>();
  state->NeuronCount = kMaxNeurons;
  state->AxonCount = 37;
  for (int i = 1; i <= kMaxNeurons; ++i)
    for (int j = 1; j <= state->AxonCount; ++j)
      state->Weights(i, j) = std::tan(i * 0.7 + j) * std::pow(10.0, (i + j) % 40 - 20);
  state->Weights(3, 1) = -0.0;
  state->Weights(500, 7) = std::numeric_limits<double>::infinity();
  state->Weights(500, 9) = -std::numeric_limits<double>::infinity();
  state->Weights(999, 37) = std::numeric_limits<double>::quiet_NaN();

  const LineBuffer one = synapseMapLines(*state, 1);
  ASSERT_EQ(one.size(), kMaxNeurons);
  for (int i : {1, 3, 500, 999, 1000}) {
    SCOPED_TRACE(i);
    std::string expected;
    for (int j = 1; j <= state->AxonCount; ++j) {
      const double weight = state->Weights(i, j);
      expected += std::string(weight < 0 ? 3 : 4, ' ') + scientificText(weight);
    }
    EXPECT_EQ(one[i - 1], expected);
  }
  for (int threads : {2, 7, 16}) {
    SCOPED_TRACE(threads);
    EXPECT_TRUE(synapseMapLines(*state, threads) == one);
  }
  setDecimalSeparator('.');
}

}  // namespace
}  // namespace perceptron
