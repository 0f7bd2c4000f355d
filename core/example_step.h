#pragma once

// One step of the delta rule for one neuron and one example, as the iterative training takes
// it: the weighted sum of the synapse inputs, the transfer, the error, and the update of the
// neuron's weights with the same synapse inputs the sum used.

#include <cmath>

#include "core/errors.h"
#include "core/float_checks.h"
#include "core/transfer.h"

namespace perceptron {

// The function, its parameters and the rule's rate and accuracy, fixed for one training.
struct NeuronRule {
  int sFunction = -1;
  double delay = 0;
  double slope = 0;
  double learningRate = 1;
  double accuracy = 0.0001;
  bool nonlinearSynapses = false;
};

// The terms times their weights in axon order, rounded to a double after every one. A sum
// that leaves the double range is an overflow.
inline double weightedSumOfTerms(const double* terms, const double* weights, int count) {
  double sum = 0;
  for (int j = 0; j < count; ++j) sum = sum + terms[j] * weights[j];
  if (!std::isfinite(sum)) throw FloatingPointError(FloatingPointFault::Overflow);
  return sum;
}

// The update must move the output towards its result. The sigmoid with a positive tangent
// falls as the weighted sum rises, so its weights move the other way.
inline double updateDirection(int sFunction, double slope) {
  constexpr int kSigmoid = 4;
  if (sFunction != kSigmoid) return 1.0;
  const long double angle = slope;
  return std::sin(angle) / std::cos(angle) > 0 ? -1.0 : 1.0;
}

struct StepResult {
  double sum;     // the weighted sum before the update
  double output;  // the transferred output before the update
  double error;   // output - target
};

// `direction` is updateDirection() of the rule, taken once per training.
inline StepResult exampleStep(const NeuronRule& rule, double direction, const double* terms,
                              double* weights, int count, double target) {
  const double sum = weightedSumOfTerms(terms, weights, count);
  const double output = applyTransfer(rule.sFunction, sum, rule.delay, rule.slope);
  const double error = checkedFinite(output - target);
  const double step = checkedFinite(rule.learningRate * (target - output)) * direction;
  bool finite = true;
  for (int j = 0; j < count; ++j) {
    const double updated = weights[j] + step * terms[j];
    finite &= std::isfinite(updated);
    weights[j] = updated;
  }
  if (!finite) throw FloatingPointError(FloatingPointFault::Overflow);
  return {sum, output, error};
}

}  // namespace perceptron
