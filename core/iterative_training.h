#pragma once

// The delta-rule training, neuron by neuron, until each output is within the accuracy of its
// result, a neuron has used up its passes, or the monitor stops it.

#include <cstdint>

#include "core/perceptron_state.h"
#include "core/ports.h"
#include "core/training_outcome.h"

namespace perceptron {

inline constexpr std::int64_t kPassLimitPerNeuron = 1'000'000;

// Reads InputVector, ResultVector, the parameters and the selections; writes Weights rows
// 1..N, columns 1..M, and OutputVector 1..N (each neuron's output of its last pass, before that
// pass's update). FloatingPointError (overflow) stops it with the values reached.
TrainingOutcome iterativeTraining(PerceptronState& state, const Selections& selections,
                                  TrainingMonitor& monitor,
                                  std::int64_t passLimit = kPassLimitPerNeuron);

}  // namespace perceptron
