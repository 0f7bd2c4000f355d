// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The iterative training with its neurons on several threads.

#include <cstdint>

#include "core/perceptron_state.h"
#include "core/ports.h"
#include "core/training_outcome.h"
#include "core/training_pass.h"

namespace perceptron {

// Neurons train side by side, each on one worker, ahead of the calling thread. The calling
// thread reports every pass to the monitor in the order one thread would make them, neuron after
// neuron; when the monitor stops the training or a neuron overflows, the neurons after it are
// put back as they were and the stopped neuron is brought to the pass the monitor saw last, so
// the state is the one a single thread leaves.
TrainingOutcome trainNeuronsInParallel(PerceptronState& state, const TrainingRule& rule,
                                       TrainingMonitor& monitor, std::int64_t passLimit,
                                       int threads);

}  // namespace perceptron
