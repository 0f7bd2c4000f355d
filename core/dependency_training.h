// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The training targets of the "Зависимость" group and the one-sweep weight assignment of its
// four mean-based modes.

#include "core/perceptron_state.h"

namespace perceptron {

// "Зависимость" indices with their own meaning; -1 is no selection, any other index is
// treated like no target at all: the result itself and no weight step.
enum DependencyKindIndex : int {
  kNoDependency = -1,
  kArithmeticMean = 0,
  kGeometricMean = 1,
  kHarmonicMean = 2,
  kQuadraticMean = 3,
  kIterativeDependency = 4,
};

// The target of one neuron from its last output and its result: the arithmetic, geometric
// (of the magnitudes), harmonic or quadratic mean for indices 0..3, the result otherwise.
// FloatingPointError: division by zero for the harmonic mean when output or result is 0 or
// output = -result; overflow when a finite pair has no finite mean.
double tranValue(int dependencyKind, double output, double result);

bool isDirectAssignment(int dependencyKind);
bool isIterativeTraining(int dependencyKind);

// Weights[i][j] = TranVector[i] / (M * InputVector[j]) for the neurons and axons in use, so
// that each neuron's plain weighted sum of this input equals its target. An input of 0 stops
// it with division by zero (invalid operation when the target is 0 too), the earlier cells
// already written.
void assignWeightsDirectly(PerceptronState& state);

}  // namespace perceptron
