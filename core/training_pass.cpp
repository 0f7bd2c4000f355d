// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/errors.h"
#include "core/float_checks.h"
#include "core/weighted_sum.h"

namespace perceptron {

TrainingRule trainingRule(SFunction sFunction, double slope, const double* terms, int axonCount) {
  double largestTerm = 0;
  for (int j = 0; j < axonCount; ++j) largestTerm = std::max(largestTerm, std::fabs(terms[j]));
  // The update must move the output towards its result: where the output falls as the
  // weighted sum rises, the weights move the other way.
  return {sFunction, transferFalls(sFunction, slope) ? -1.0 : 1.0, terms, largestTerm};
}

namespace {

// Whether every weights[j] + step * terms[j] stays in the double range, without a branch per
// cell: with SSE2 two cells to a register, each lane rounding as the plain expression does.
bool updateStaysInRange(const double* weights, const double* terms, int axonCount, double step) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  int j = 0;
  bool stays = true;
#if defined(__SSE2__)
  const __m128d steps = _mm_set1_pd(step);
  const __m128d largest = _mm_set1_pd(kLargest);
  const __m128d smallest = _mm_set1_pd(-kLargest);
  __m128d inRange = _mm_cmpeq_pd(steps, steps);  // all ones, unless the step is NaN
  for (; j + 2 <= axonCount; j += 2) {
    const __m128d next =
        _mm_add_pd(_mm_loadu_pd(weights + j), _mm_mul_pd(steps, _mm_loadu_pd(terms + j)));
    inRange =
        _mm_and_pd(inRange, _mm_and_pd(_mm_cmple_pd(next, largest), _mm_cmpge_pd(next, smallest)));
  }
  stays = _mm_movemask_pd(inRange) == 3;
#endif
  for (; j < axonCount; ++j) stays = stays && std::fabs(weights[j] + step * terms[j]) <= kLargest;
  return stays;
}

// weights[j] += step * terms[j], two cells to a register where SSE2 is there.
void applyStepUnchecked(double* weights, const double* terms, int axonCount, double step) {
  int j = 0;
#if defined(__SSE2__)
  const __m128d steps = _mm_set1_pd(step);
  for (; j + 2 <= axonCount; j += 2)
    _mm_storeu_pd(weights + j, _mm_add_pd(_mm_loadu_pd(weights + j),
                                          _mm_mul_pd(steps, _mm_loadu_pd(terms + j))));
#endif
  for (; j < axonCount; ++j) weights[j] = weights[j] + step * terms[j];
}

double largestMagnitude(const double* cells, int count) {
  double largest = 0;
  for (int j = 0; j < count; ++j) largest = std::max(largest, std::fabs(cells[j]));
  return largest;
}

// weights[j] += step * terms[j] for every synapse. A weight that would leave the double range
// stops the pass with the cells before it updated and the rest as they were. While the bound
// on the weights shows that no cell can leave the range, nothing is checked; otherwise the
// whole row is checked first, so that even then no cell needs a branch of its own.
bool holdsNegativeZero(const double* cells, int count) {
  for (int j = 0; j < count; ++j)
    if (cells[j] == 0 && std::signbit(cells[j])) return true;
  return false;
}

void updateWeights(double* weights, const TrainingRule& rule, int axonCount, double step,
                   WeightBound& bound) {
  // A step of zero moves no weight: w + 0 * x is w for every finite x, except a negative zero w,
  // which the sum makes positive. Most passes of a trained neuron are such steps.
  if (step == 0 && std::isfinite(rule.largestTerm)) {
    if (bound.negativeZero < 0) bound.negativeZero = holdsNegativeZero(weights, axonCount) ? 1 : 0;
    if (bound.negativeZero == 0) return;
  }
  // Far below the largest double, so that the rounding of the bound never matters.
  constexpr double kSafe = std::numeric_limits<double>::max() / 4;
  const double growth = std::fabs(step) * rule.largestTerm;
  if (bound.largest < 0) bound.largest = largestMagnitude(weights, axonCount);
  if (bound.largest + growth < kSafe) {
    applyStepUnchecked(weights, rule.terms, axonCount, step);
    bound.largest += growth;
    return;
  }
  bound.largest = -1;
  if (updateStaysInRange(weights, rule.terms, axonCount, step)) {
    applyStepUnchecked(weights, rule.terms, axonCount, step);
    return;
  }
  for (int j = 0; j < axonCount; ++j) {
    const double next = weights[j] + step * rule.terms[j];
    if (!std::isfinite(next)) throw FloatingPointError(FloatingPointFault::Overflow);
    weights[j] = next;
  }
}

}  // namespace

PassResult trainingPass(PerceptronState& state, int neuron, const TrainingRule& rule,
                        WeightBound& bound) {
  return trainingPass(state, neuron, rule, bound, state.OutputVector[neuron]);
}

PassResult trainingPass(PerceptronState& state, int neuron, const TrainingRule& rule,
                        WeightBound& bound, double& output) {
  output = 0;
  accumulateWeightedSum(output, state.Weights.row(neuron), rule.terms, state.AxonCount);
  return trainingPassFromSum(state, neuron, rule, bound, output, output);
}

PassResult trainingPassFromSum(PerceptronState& state, int neuron, const TrainingRule& rule,
                               WeightBound& bound, double sum, double& output) {
  const PassResult pass = passFromSum(state, rule, sum, state.ResultVector[neuron], output);
  updateWeights(state.Weights.row(neuron), rule, state.AxonCount, pass.step, bound);
  return pass;
}

PassResult passFromSum(const PerceptronState& state, const TrainingRule& rule, double sum,
                       double result, double& output) {
  output = applyTransfer(rule.sFunction, sum, state.Delay, state.Slope);
  const double error = checkedFinite(output - result);
  const double step = checkedFinite(state.LearningRate * (result - output)) * rule.direction;
  return {error, step, sum};
}

bool passMovesWeights(const PerceptronState& state, int neuron, const TrainingRule& rule,
                      double step, WeightBound& bound) {
  if (!(step == 0 && std::isfinite(rule.largestTerm))) return true;
  if (bound.negativeZero < 0)
    bound.negativeZero = holdsNegativeZero(state.Weights.row(neuron), state.AxonCount) ? 1 : 0;
  return bound.negativeZero != 0;
}

void movePassWeights(PerceptronState& state, int neuron, const TrainingRule& rule, double step,
                     WeightBound& bound) {
  updateWeights(state.Weights.row(neuron), rule, state.AxonCount, step, bound);
}

void applyStep(double* weights, const double* terms, int axonCount, double step) {
  for (int j = 0; j < axonCount; ++j) weights[j] = weights[j] + step * terms[j];
}

}  // namespace perceptron
