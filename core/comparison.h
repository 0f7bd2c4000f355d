// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Compare command and the competence chart: outputs against results, as three chart
// series and as deviations in percent.

#include <cstdint>

#include "core/perceptron_state.h"
#include "core/ports.h"
#include "core/random_sequence.h"

namespace perceptron {

inline constexpr int kOutputSeries = 1;
inline constexpr int kResultSeries = 2;
inline constexpr int kDifferenceSeries = 3;

inline constexpr std::uint32_t kOutputColour = 0x0000FF;
inline constexpr std::uint32_t kResultColour = 0x008000;
inline constexpr std::uint32_t kDifferenceColour = 0xFF0000;

// Reads the Result list into ResultVector 1 .. N; ConversionError for a line that is not a
// number (a missing line reads as empty text), with the elements before it already read.
void refreshResultVector(PerceptronState& state, const TextList& result);

// Refreshes the result vector, redraws the three series with the points 0 .. N (output,
// result, output minus result) and replaces the Tran list with the deviation of every neuron
// in percent. A result line that is not a number stops before the chart changes. A neuron whose
// result is 0 gets "0%" when its output is 0 too and "∞%" or "-∞%" by the sign of its output
// otherwise. A deviation beyond the double range stops with an overflow after the chart is
// redrawn, the Tran list holding the neurons before.
void compareCommand(PerceptronState& state, const TextList& result, ChartSink& chart,
                    TextList& tran);

// The demonstration chart shown from start-up until the first comparison: 11 points per
// series from the first 33 draws of the sequence.
void showStartupChart(ChartSink& chart, RandomSequence& random);

}  // namespace perceptron
