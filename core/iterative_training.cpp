// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/iterative_training.h"

#include <cmath>
#include <vector>

#include "core/parallel.h"
#include "core/parallel_training.h"
#include "core/training_pass.h"
#include "core/weighted_sum.h"

namespace perceptron {

namespace {

// Trains the neurons against their targets, repeating passes until the error is small enough, the
// pass limit is used up or the monitor asks to stop. The entry function prepares the synapse
// inputs and the rule once, then runs this loop on one thread or hands the same rule to the
// parallel trainer.
TrainingOutcome trainNeuronByNeuron(PerceptronState& state, const TrainingRule& rule,
                                    TrainingMonitor& monitor, std::int64_t passLimit) {
  const int neuronCount = state.NeuronCount;
  TrainingOutcome outcome;
  outcome.neuronCount = neuronCount;
  outcome.passLimit = passLimit;
  for (int neuron = 1; neuron <= neuronCount; ++neuron) {
    bool reached = false;
    // One bound goes through all passes of a neuron, and the next neuron starts with a new one.
    WeightBound bound;
    for (std::int64_t pass = 1; pass <= passLimit && !reached; ++pass) {
      const double error = trainingPass(state, neuron, rule, bound).error;
      // The comparison is strict, so an accuracy of 0 is never reached and the neuron uses all its
      // passes.
      reached = std::fabs(error) < state.Accuracy;
      // The monitor hears of the final pass too, and a stop there still ends the training as
      // stopped, even if the accuracy was just reached.
      if (!monitor.passDone(neuron, neuronCount, pass, error)) {
        outcome.stopped = true;
        outcome.stoppedNeuron = neuron;
        return outcome;
      }
    }
    if (!reached) outcome.missedNeurons.push_back(neuron);
  }
  return outcome;
}

}  // namespace

TrainingOutcome iterativeTraining(PerceptronState& state, const Selections& selections,
                                  TrainingMonitor& monitor, std::int64_t passLimit, int threads) {
  // Must come first, because AxonCount sizes the terms below.
  checkCounts(state.NeuronCount, state.AxonCount);
  // The progress dialog is modal: nothing can change the selections while the training runs,
  // so they are read once, before any worker starts.
  std::vector<double> terms(static_cast<std::size_t>(state.AxonCount));
  synapseInputs(state.InputVector, state.AxonCount, selections.nonlinearSynapses(), terms.data());
  const TrainingRule rule =
      trainingRule(selections.sFunction(), state.Slope, terms.data(), state.AxonCount);

  monitor.trainingStarted(state.NeuronCount);
  threads = threadCountFor(threads, state.NeuronCount);
  if (threads == 1) return trainNeuronByNeuron(state, rule, monitor, passLimit);
  return trainNeuronsInParallel(state, rule, monitor, passLimit, threads);
}

}  // namespace perceptron
