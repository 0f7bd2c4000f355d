// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colour scale of the weights' pictures: symmetric around 0, reaching a percentile of |w|
// over the weights shown, so that one outlier does not wash out the rest; larger weights are
// drawn at full colour.

#include "core/perceptron_state.h"

namespace perceptron {

// The percentile the scale reaches by default; 100 reaches the largest |w|.
inline constexpr double kDefaultScalePercentile = 99;

// The weights a picture shows: `neurons` rows from `firstNeuron`, columns 1..axons, the last
// column left out when it holds a bias axon.
struct ShownWeights {
  const WeightMatrix* weights = nullptr;
  int neurons = 0;
  int axons = 0;
  bool withoutBiasAxon = false;
  int firstNeuron = 1;
  int columns() const { return withoutBiasAxon && axons > 0 ? axons - 1 : axons; }
};

// The scale's end: the smallest |w| that at least `percentile` per cent of the shown weights
// do not exceed (the nearest rank), so 100 gives the largest |w|. 0 when nothing is shown or
// every shown weight is 0.
double weightScaleLimit(const ShownWeights& shown, double percentile = kDefaultScalePercentile);

// A weight's place on a scale reaching ±limit: -1 .. 1, held there beyond it; 0 for a zero
// limit.
double weightShade(double weight, double limit);

}  // namespace perceptron
