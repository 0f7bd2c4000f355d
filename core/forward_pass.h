// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Compute command: the input list through the weights and the selected transfer function
// into the output vector and the output list.

#include "core/parallel.h"
#include "core/perceptron_state.h"
#include "core/ports.h"
#include "core/worker_pool.h"

namespace perceptron {

// Zeroes OutputVector 0 .. N, reads the Input list into InputVector 1 .. M, forms each
// neuron's weighted sum (the inputs squared while the nonlinear-synapse box is checked, read
// once), on `threads` threads with the result of one, applies the transfer function selected for
// each neuron and replaces the Output list with the N outputs. Progress goes from 100 down to 0,
// reported only when the position changes, and not at all when N or M is 0.
//
// ConversionError for an input line that is not a number: OutputVector stays zeroed and the
// Output list and the progress are untouched. FloatingPointError (overflow) when a sum or a
// transfer leaves the double range: the neurons before keep their new values, the Output list
// is unchanged. CountError for counts the state cannot hold.
void forwardPass(PerceptronState& state, const TextList& input, TextList& output,
                 const Selections& selections, ProgressSink& progress, int threads = kAllCores);
// The same on the threads of `workers`, which a window keeps between commands.
void forwardPass(PerceptronState& state, const TextList& input, TextList& output,
                 const Selections& selections, ProgressSink& progress, WorkerPool& workers);

}  // namespace perceptron
