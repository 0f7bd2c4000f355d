#include "core/weighted_sum.h"

#include <cmath>

#include "core/errors.h"

namespace perceptron {

void synapseInputs(const WorkingVector& input, int axonCount, const Selections& selections,
                   double* terms) {
  for (int j = 1; j <= axonCount; ++j) {
    const bool squared = selections.nonlinearSynapses();
    const double x = input[j];
    terms[j - 1] = squared ? x * x : x;
  }
}

void accumulateWeightedSum(double& sum, const double* weights, const double* terms, int axonCount) {
  double running = sum;
  for (int j = 0; j < axonCount; ++j) running = running + terms[j] * weights[j];
  if (std::isfinite(running)) {
    sum = running;
    return;
  }
  // Rare: find the first term that left the range.
  running = sum;
  for (int j = 0; j < axonCount; ++j) {
    const double next = running + terms[j] * weights[j];
    if (!std::isfinite(terms[j]) || !std::isfinite(next)) break;
    running = next;
  }
  sum = running;
  throw FloatingPointError(FloatingPointFault::Overflow);
}

}  // namespace perceptron
