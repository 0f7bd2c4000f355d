#include "core/training_pass.h"

#include <cmath>

#include "core/errors.h"
#include "core/float_checks.h"
#include "core/weighted_sum.h"

namespace perceptron {

TrainingRule trainingRule(SFunction sFunction, double slope, const double* terms) {
  // The update must move the output towards its result: where the output falls as the
  // weighted sum rises, the weights move the other way.
  return {sFunction, transferFalls(sFunction, slope) ? -1.0 : 1.0, terms};
}

PassResult trainingPass(PerceptronState& state, int neuron, const TrainingRule& rule) {
  const int axonCount = state.AxonCount;
  double* weights = state.Weights.row(neuron);
  double& output = state.OutputVector[neuron];
  output = 0;
  accumulateWeightedSum(output, weights, rule.terms, axonCount);
  const double sum = output;
  output = applyTransfer(rule.sFunction, sum, state.Delay, state.Slope);

  const double result = state.ResultVector[neuron];
  const double error = checkedFinite(output - result);
  const double step = checkedFinite(state.LearningRate * (result - output)) * rule.direction;
  for (int j = 0; j < axonCount; ++j) {
    const double updated = weights[j] + step * rule.terms[j];
    if (!std::isfinite(updated)) throw FloatingPointError(FloatingPointFault::Overflow);
    weights[j] = updated;
  }
  return {error, step, sum};
}

void applyStep(double* weights, const double* terms, int axonCount, double step) {
  for (int j = 0; j < axonCount; ++j) weights[j] = weights[j] + step * terms[j];
}

}  // namespace perceptron
