#include "core/iterative_training.h"

#include <cmath>
#include <vector>

#include "core/errors.h"
#include "core/float_checks.h"
#include "core/transfer.h"

namespace perceptron {

namespace {

constexpr int kSigmoid = 4;

[[noreturn]] void overflow() { throw FloatingPointError(FloatingPointFault::Overflow); }

// The update must move the output towards its result. The sigmoid with a positive tangent
// falls as the weighted sum rises, so its weights move the other way.
double outputDirection(int sFunction, double slope) {
  if (sFunction != kSigmoid) return 1.0;
  const long double angle = slope;
  return std::sin(angle) / std::cos(angle) > 0 ? -1.0 : 1.0;
}

// One pass over `neuron`: weighted sum, transfer, error, and the update towards the result.
// `synapseInputs` receives the input of every synapse as the sum used it, so that the update
// uses the same (squared or plain) input. Returns the error output - result.
double trainingPass(PerceptronState& state, int neuron, const Selections& selections,
                    double* synapseInputs) {
  const int axonCount = state.AxonCount;
  double* weights = state.Weights.row(neuron);
  double& output = state.OutputVector[neuron];
  output = 0;

  // With finite inputs and weights, a non-finite term or sum can only come from an overflow.
  // The output keeps the sum of the terms before it, as the weights keep the cells before it.
  double sum = 0;
  for (int j = 0; j < axonCount; ++j) {
    double x = state.InputVector[j + 1];
    if (selections.nonlinearSynapses()) x = x * x;
    synapseInputs[j] = x;
    const double next = sum + x * weights[j];
    if (!std::isfinite(next)) {
      output = sum;
      overflow();
    }
    sum = next;
  }
  output = sum;

  const int sFunction = selections.sFunction();
  output = applyTransfer(sFunction, sum, state.Delay, state.Slope);

  const double result = state.ResultVector[neuron];
  const double error = checkedFinite(output - result);
  const double step = checkedFinite(state.LearningRate * (result - output)) *
                      outputDirection(sFunction, state.Slope);
  for (int j = 0; j < axonCount; ++j) {
    const double updated = weights[j] + step * synapseInputs[j];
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

  std::vector<double> synapseInputs(static_cast<std::size_t>(state.AxonCount));
  for (int neuron = 1; neuron <= neuronCount; ++neuron) {
    bool reached = false;
    for (std::int64_t pass = 1; pass <= passLimit && !reached; ++pass) {
      const double error = trainingPass(state, neuron, selections, synapseInputs.data());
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
