// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One pass of the delta rule over one neuron, shared by the sequential and the parallel
// iterative training (and by every later training on example sets).

#include "core/perceptron_state.h"
#include "core/transfer.h"

namespace perceptron {

// What a pass needs besides the state; fixed for the whole training, since nothing can change
// the selections while it runs.
struct TrainingRule {
  SFunction sFunction = SFunction::None;
  double direction = 1;           // -1 where the output falls as the weighted sum rises
  const double* terms = nullptr;  // the synapse inputs, AxonCount of them
  double largestTerm = 0;         // the greatest |synapse input|
};

TrainingRule trainingRule(SFunction sFunction, double slope, const double* terms, int axonCount);

// What the passes over one neuron know of its weights between passes: a bound on their
// magnitude, so that a pass that cannot overflow updates without checking any cell. A negative
// bound is not known yet; every neuron starts with a fresh one.
struct WeightBound {
  double largest = -1;
  // Whether the row holds a negative zero, which a step of zero would still turn into a positive
  // one; -1 while not known. A row without one never gets one from an update.
  int negativeZero = -1;
};

struct PassResult {
  double error;  // output - result
  double step;   // what every weight moved by, per unit of its synapse input
  double sum;    // the weighted sum before the transfer, which breaks ties between classes
};

// The weighted sum, the transfer, the error and the update towards the result; OutputVector
// gets the neuron's transformed output, computed before the update. FloatingPointError
// (overflow) stops it with the values reached.
PassResult trainingPass(PerceptronState& state, int neuron, const TrainingRule& rule,
                        WeightBound& bound);
// The same with the output kept in `output` instead of OutputVector: a worker training one
// neuron beside others keeps it out of the vector's cache lines, which the neighbouring
// neurons' workers write too.
PassResult trainingPass(PerceptronState& state, int neuron, const TrainingRule& rule,
                        WeightBound& bound, double& output);

// The same pass from the neuron's weighted sum, formed beforehand exactly as the pass forms
// it: a caller that sums several neurons over the same terms side by side.
PassResult trainingPassFromSum(PerceptronState& state, int neuron, const TrainingRule& rule,
                               WeightBound& bound, double sum, double& output);

// trainingPassFromSum in its two halves, for a caller that makes the terms only for a pass
// that moves the weights: the output, error and step, nothing updated yet; then whether the
// update will read the terms at all (a step of zero leaves a row without a negative zero as it
// is); then the update itself, with rule.terms set.
// Its result is given here, not read from ResultVector: a worker beside others keeps both out of
// the vectors' cache lines, which the neighbouring neurons' workers write too.
PassResult passFromSum(const PerceptronState& state, const TrainingRule& rule, double sum,
                       double result, double& output);
bool passMovesWeights(const PerceptronState& state, int neuron, const TrainingRule& rule,
                      double step, WeightBound& bound);
void movePassWeights(PerceptronState& state, int neuron, const TrainingRule& rule, double step,
                     WeightBound& bound);

// The update of a pass again, given its step: weights[j] += step * terms[j], with the same
// rounding as the pass made.
void applyStep(double* weights, const double* terms, int axonCount, double step);

}  // namespace perceptron
