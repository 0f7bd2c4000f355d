// SPDX-License-Identifier: GPL-3.0-or-later
// The perceptron text composed on many threads is the text of one thread, line for line.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "core/number_text.h"
#include "storage/perceptron_text.h"

namespace perceptron {
namespace {

TEST(ParallelCompose, EveryThreadCountWritesTheSameLines) {
  setDecimalSeparator(',');
  auto state = std::make_unique<PerceptronState>();
  state->PerceptronName = "Образец";
  state->Delay = 0.5;
  state->Accuracy = 0.0001;
  state->NeuronCount = 300;
  state->AxonCount = kMaxAxons;
  // Texts from one character ("0") to the longest (22), so that every row has its own length.
  for (int i = 1; i <= state->NeuronCount; ++i)
    for (int j = 1; j <= kMaxAxons; ++j)
      state->Weights(i, j) =
          (i + j) % 11 == 0 ? 0 : -std::sin(i * 1.3 + j) * std::pow(10.0, (i * j) % 60 - 30);
  state->Weights(150, 1) = std::numeric_limits<double>::infinity();
  state->Weights(300, 1000) = -std::numeric_limits<double>::max();

  const LineBuffer one = composePerceptronLines(*state, 1);
  ASSERT_EQ(one.size(), 7 + state->NeuronCount * kMaxAxons);
  EXPECT_EQ(one[0], "Образец");
  EXPECT_EQ(one[4], "0,0001");
  for (int i = 1; i <= state->NeuronCount; ++i)
    for (int j = 1; j <= kMaxAxons; ++j)
      if (one[7 + (i - 1) * kMaxAxons + (j - 1)] != generalText(state->Weights(i, j)))
        FAIL() << "weight " << i << ", " << j;
  for (int threads : {2, 7, 16}) {
    SCOPED_TRACE(threads);
    EXPECT_TRUE(composePerceptronLines(*state, threads) == one);
  }
  setDecimalSeparator('.');
}

}  // namespace
}  // namespace perceptron
