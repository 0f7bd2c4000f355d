#pragma once

// One step of the delta rule for one neuron and one example, as the iterative training takes
// it: the weighted sum of the synapse inputs, the transfer, the error, and the update of the
// neuron's weights with the same synapse inputs the sum used.

#include <cmath>

#include "core/errors.h"
#include "core/float_checks.h"
#include "core/transfer.h"
#include "core/weighted_sum.h"

namespace perceptron {

// The function, its parameters and the rule's rate and accuracy, fixed for one training.
struct NeuronRule {
  SFunction sFunction = SFunction::None;
  double delay = 0;
  double slope = 0;
  double learningRate = 1;
  double accuracy = 0.0001;
  bool nonlinearSynapses = false;
};

// The weighted sum of the shared arithmetic, from zero. Overflow stops with FloatingPointError.
inline double weightedSumOfTerms(const double* terms, const double* weights, int count) {
  double sum = 0;
  accumulateWeightedSum(sum, weights, terms, count);
  return sum;
}

// The update must move the output towards its result: where the output falls as the weighted
// sum rises, the weights move the other way.
inline double updateDirection(SFunction sFunction, double slope) {
  return transferFalls(sFunction, slope) ? -1.0 : 1.0;
}

struct StepResult {
  double sum;     // the weighted sum before the update
  double output;  // the transferred output before the update
  double error;   // output - target
};

// `direction` is updateDirection() of the rule, taken once per training. An update that takes a
// weight beyond the double range stops the next sum of the neuron with the overflow; every
// training ends with a sum over every weight.
inline StepResult exampleStep(const NeuronRule& rule, double direction, const double* terms,
                              double* weights, int count, double target) {
  const double sum = weightedSumOfTerms(terms, weights, count);
  const double output = applyTransfer(rule.sFunction, sum, rule.delay, rule.slope);
  const double error = checkedFinite(output - target);
  const double step = checkedFinite(rule.learningRate * (target - output)) * direction;
  // A weight that left the range makes the neuron's next sum leave it too, so the overflow is
  // found there, and the update stays the plain loop.
  for (int j = 0; j < count; ++j) weights[j] = weights[j] + step * terms[j];
  return {sum, output, error};
}

}  // namespace perceptron
