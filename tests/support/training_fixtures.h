// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Perceptrons that put the training through a known amount of work.

#include <memory>

#include "core/perceptron_state.h"

namespace perceptron::testing {

// One neuron with `axonCount` inputs that never reaches its accuracy (-1) and never moves (rate
// 0), so every run of the training does all the passes it is allowed.
inline std::unique_ptr<PerceptronState> unreachableNeuron(int axonCount) {
  auto state = std::make_unique<PerceptronState>();
  state->NeuronCount = 1;
  state->AxonCount = axonCount;
  for (int j = 1; j <= axonCount; ++j) {
    state->InputVector[j] = 0.001 * (j % 17) - 0.008;
    state->Weights(1, j) = 0.01 * (j % 13) - 0.06;
  }
  state->ResultVector[1] = 0.5;
  state->LearningRate = 0;
  state->Accuracy = -1;
  return state;
}

}  // namespace perceptron::testing
