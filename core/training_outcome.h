// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the iterative training reports when it ends: the neurons left untrained and whether the
// user stopped it.

#include <cstdint>
#include <string>
#include <vector>

namespace perceptron {

struct TrainingOutcome {
  // Neurons (from 1, increasing) that used up their passes without reaching the accuracy.
  std::vector<int> missedNeurons;
  // The user stopped the training while neuron `stoppedNeuron` was being trained.
  bool stopped = false;
  int stoppedNeuron = 0;
  int neuronCount = 0;
  std::int64_t passLimit = 0;

  bool complete() const { return missedNeurons.empty() && !stopped; }
};

// The one message shown when the training ends early or leaves neurons untrained; empty when
// every neuron reached the accuracy. Names at most kNamedNeurons neurons and counts the rest.
inline constexpr int kNamedNeurons = 10;
std::string trainingEndMessage(const TrainingOutcome& outcome);

}  // namespace perceptron
