// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dependency_training.h"

#include <cmath>

#include "core/float_checks.h"

namespace perceptron {

// Computes a neuron's training target from its output and result, and turns stored targets into
// weights in one sweep. The two predicates sort dependency indices into disjoint groups; an index
// outside -1..4 fits neither. The sweep only reads TranVector, so the targets must be there
// beforehand.
double tranValue(int dependencyKind, double output, double result) {
  switch (dependencyKind) {
    case kArithmeticMean:
      return checkedFinite(output + result) / 2;
    case kGeometricMean:
      // The magnitude keeps the root real for opposite signs: -2 and 8 give 4.
      return std::sqrt(std::fabs(checkedFinite(output * result)));
    case kHarmonicMean: {
      const double reciprocalSum =
          checkedFinite(checkedDivide(1.0, output) + checkedDivide(1.0, result));
      return checkedDivide(2.0, reciprocalSum);
    }
    case kQuadraticMean: {
      const double squares =
          checkedFinite(checkedFinite(output * output) + checkedFinite(result * result));
      return std::sqrt(squares / 2);
    }
    default:
      return result;
  }
}

bool isDirectAssignment(int dependencyKind) {
  return dependencyKind >= kArithmeticMean && dependencyKind <= kQuadraticMean;
}

bool isIterativeTraining(int dependencyKind) {
  return dependencyKind == kNoDependency || dependencyKind == kIterativeDependency;
}

void assignWeightsDirectly(PerceptronState& state) {
  const int axonCount = state.AxonCount;
  for (int neuron = 1; neuron <= state.NeuronCount; ++neuron) {
    double* weights = state.Weights.row(neuron);
    const double tran = state.TranVector[neuron];
    for (int j = 0; j < axonCount; ++j) {
      // Weights count axons from 0, InputVector from 1. With target 6 and inputs 1 and 3, the
      // weights become 3 and 1, and 3*1 + 1*3 = 6.
      const double divisor = checkedFinite(axonCount * state.InputVector[j + 1]);
      weights[j] = checkedDivide(tran, divisor);
    }
  }
}

}  // namespace perceptron
