// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A neuron's weighted sum, the one arithmetic that Compute and every training share.

#include <cstddef>

#include "core/perceptron_state.h"
#include "core/ports.h"

namespace perceptron {

// The synapse inputs of a neuron into terms[0 .. axonCount - 1]: x, or x * x while the
// nonlinear-synapse box is checked. They are the same for every neuron and every pass of one
// command, and the training updates with the same terms.
void synapseInputs(const WorkingVector& input, int axonCount, bool squared, double* terms);

// Adds terms[j] * weights[j] to `sum` in axon order, rounded to a double after every term, as
// the saved perceptrons expect. A term or sum that leaves the double range stops with
// FloatingPointError (overflow) and `sum` holding the sum of the terms before it.
void accumulateWeightedSum(double& sum, const double* weights, const double* terms, int axonCount);

// The weighted sums of `rows` neurons over the same terms, from zero: sums[r] is exactly what
// accumulateWeightedSum gives for the weights at weights + r * stride. The rows' chains of
// additions run side by side, which evaluating a set of examples needs to be quick. Overflow as
// above, for the first row that leaves the range.
void weightedSumsOfRows(double* sums, const double* weights, std::size_t stride,
                        const double* terms, int axonCount, int rows);

// The same sums, bit for bit, from weights that stand axon after axon: the weight of row r for
// axon j at columns[j * rows + r]. Neighbouring rows' additions share vector registers, which
// makes this the quicker way for a layer evaluated on many examples, whose weights are laid
// out so once. Overflow as above.
void weightedSumsOfColumns(double* sums, const double* columns, const double* terms, int axonCount,
                           int rows);
// The same for two examples at once, whose additions run side by side too: the first
// overflow reported is the first example's.
void weightedSumsOfColumns(double* sums, double* otherSums, const double* columns,
                           const double* terms, const double* otherTerms, int axonCount, int rows);

}  // namespace perceptron
