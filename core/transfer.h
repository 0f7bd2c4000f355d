#pragma once

// The transfer functions of the "S-функция" group, shared by the forward pass and the
// iterative training.

namespace perceptron {

// Index -1 (nothing selected) and 0 leave y unchanged, 1 Heaviside, 2 hysteresis,
// 3 hyperbolic tangent, 4 sigmoid; any other index leaves y unchanged. Exponentials are taken
// in extended range; FloatingPointError (overflow) beyond it.
double applyTransfer(int sFunction, double y, double delay, double slope);

}  // namespace perceptron
