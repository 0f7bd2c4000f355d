// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The transfer functions of the "S-функция" group, shared by the forward pass and the
// iterative training.

#include <array>

namespace perceptron {

// The rows of the transfer table, numbered as the items of the "S-функция" group; None is the
// group with nothing selected. Any other value leaves y unchanged, like None.
enum class SFunction : int {
  None = -1,
  Analytic = 0,
  Heaviside = 1,
  Hysteresis = 2,
  HyperbolicTangent = 3,
  Sigmoid = 4,
};

// The selectable rows, in the order of the group's items.
inline constexpr std::array kSFunctions = {SFunction::Analytic, SFunction::Heaviside,
                                           SFunction::Hysteresis, SFunction::HyperbolicTangent,
                                           SFunction::Sigmoid};

// The function's value for the weighted sum y. Exponentials are taken in extended range;
// FloatingPointError (overflow) beyond it.
double applyTransfer(SFunction sFunction, double y, double delay, double slope);

// Whether the output falls as the weighted sum rises (the sigmoid with a positive tangent), so
// that the training has to move the weights the other way.
bool transferFalls(SFunction sFunction, double slope);

}  // namespace perceptron
