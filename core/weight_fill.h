// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ways the weights get their values: the start-up fill and the create dialog's fills.

#include <cstdint>

#include "core/perceptron_state.h"
#include "core/random_sequence.h"

namespace perceptron {

// Fills all one million weights with draw(20) - 10, row after row.
void fillStartupWeights(PerceptronState& state, RandomSequence& random);

// The create dialog's choice on its "Синапсы" page, numbered as the dialog remembers it; None
// until a fill is chosen. Manual leaves the weights as the dialog's cell editor wrote them.
enum class FillMode : int { None = 0, Zeros = 1, Ones = 2, Random = 3, Manual = 4 };

// Whether fillWeights would draw with a bound: the random fill of a corner that has cells.
bool fillTakesBound(const PerceptronState& state, FillMode mode);

// Fills rows 1..N, columns 1..M row by row: zeros, ones, or draw(bound) for every cell; None and
// Manual change nothing. Cells outside the N x M corner are never touched.
void fillWeights(PerceptronState& state, FillMode mode, std::int32_t bound, RandomSequence& random);

}  // namespace perceptron
