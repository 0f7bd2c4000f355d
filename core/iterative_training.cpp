#include "core/iterative_training.h"

#include <cmath>
#include <vector>

#include "core/errors.h"
#include "core/float_checks.h"
#include "core/transfer.h"
#include "core/weighted_sum.h"

namespace perceptron {

namespace {

[[noreturn]] void overflow() { throw FloatingPointError(FloatingPointFault::Overflow); }

// The update must move the output towards its result: where the output falls as the weighted
// sum rises, the weights move the other way.
double outputDirection(SFunction sFunction, double slope) {
  return transferFalls(sFunction, slope) ? -1.0 : 1.0;
}

// One pass over `neuron`: weighted sum, transfer, error, and the update towards the result.
// `terms` receives the input of every synapse as the sum used it, so that the update uses the
// same (squared or plain) input. Returns the error output - result.
double trainingPass(PerceptronState& state, int neuron, const Selections& selections,
                    double* terms) {
  const int axonCount = state.AxonCount;
  double* weights = state.Weights.row(neuron);
  double& output = state.OutputVector[neuron];
  output = 0;

  synapseInputs(state.InputVector, axonCount, selections, terms);
  accumulateWeightedSum(output, weights, terms, axonCount);

  const SFunction sFunction = selections.sFunction();
  output = applyTransfer(sFunction, output, state.Delay, state.Slope);

  const double result = state.ResultVector[neuron];
  const double error = checkedFinite(output - result);
  const double step = checkedFinite(state.LearningRate * (result - output)) *
                      outputDirection(sFunction, state.Slope);
  for (int j = 0; j < axonCount; ++j) {
    const double updated = weights[j] + step * terms[j];
    if (!std::isfinite(updated)) overflow();
    weights[j] = updated;
  }
  return error;
}

}  // namespace

TrainingOutcome iterativeTraining(PerceptronState& state, const Selections& selections,
                                  TrainingMonitor& monitor, std::int64_t passLimit) {
  const int neuronCount = state.NeuronCount;
  checkCounts(neuronCount, state.AxonCount);
  TrainingOutcome outcome;
  outcome.neuronCount = neuronCount;
  outcome.passLimit = passLimit;

  std::vector<double> terms(static_cast<std::size_t>(state.AxonCount));
  for (int neuron = 1; neuron <= neuronCount; ++neuron) {
    bool reached = false;
    for (std::int64_t pass = 1; pass <= passLimit && !reached; ++pass) {
      const double error = trainingPass(state, neuron, selections, terms.data());
      reached = std::fabs(error) < state.Accuracy;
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

}  // namespace perceptron
