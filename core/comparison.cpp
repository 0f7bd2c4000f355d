// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/comparison.h"

#include <string>
#include <string_view>

#include "core/float_checks.h"
#include "core/line_buffer.h"
#include "core/number_text.h"
#include "core/vector_list.h"

namespace perceptron {

namespace {

constexpr std::string_view kNoLabel;

// (output - result) * 100 / result in extended precision, so that the difference and the
// product cannot overflow on the way; only a quotient beyond the double range does.
double deviationInPercent(double output, double result) {
  const long double scaled = (static_cast<long double>(output) - result) * 100;
  checkDivisor(scaled, result);
  return narrowToDouble(scaled / result);
}

// A result of 0 has no finite deviation: the line tells a match from an infinite miss and its
// direction, and the other neurons are still listed.
std::string deviationLine(double output, double result) {
  if (result == 0) {
    if (output == 0) return "0%";
    return output > 0 ? "\u221E%" : "-\u221E%";
  }
  std::string line = generalText(deviationInPercent(output, result));
  line += '%';
  return line;
}

void drawSeries(ChartSink& chart, const PerceptronState& state) {
  const int neuronCount = state.NeuronCount;
  chart.clearSeries(kOutputSeries);
  for (int i = 0; i <= neuronCount; ++i)
    chart.appendPoint(kOutputSeries, i, state.OutputVector[i], kNoLabel, kOutputColour);
  chart.clearSeries(kResultSeries);
  for (int i = 0; i <= neuronCount; ++i)
    chart.appendPoint(kResultSeries, i, state.ResultVector[i], kNoLabel, kResultColour);
  chart.clearSeries(kDifferenceSeries);
  for (int i = 0; i <= neuronCount; ++i)
    chart.appendPoint(kDifferenceSeries, i,
                      checkedFinite(state.OutputVector[i] - state.ResultVector[i]), kNoLabel,
                      kDifferenceColour);
}

}  // namespace

void refreshResultVector(PerceptronState& state, const TextList& result) {
  checkCounts(state.NeuronCount, state.AxonCount);
  readVectorList(result, state.NeuronCount, state.ResultVector, VectorListRole::Result);
}

void compareCommand(PerceptronState& state, const TextList& result, ChartSink& chart,
                    TextList& tran) {
  refreshResultVector(state, result);
  drawSeries(chart, state);

  const int neuronCount = state.NeuronCount;
  LineBuffer lines;
  lines.reserve(neuronCount, static_cast<std::size_t>(neuronCount) * 23);
  try {
    for (int i = 1; i <= neuronCount; ++i)
      lines.append(deviationLine(state.OutputVector[i], state.ResultVector[i]));
  } catch (...) {
    // The list shows the neurons before the one that failed.
    tran.setLines(std::move(lines));
    throw;
  }
  tran.setLines(std::move(lines));
}

void showStartupChart(ChartSink& chart, RandomSequence& random) {
  struct Demonstration {
    int series;
    int offset;
    std::uint32_t colour;
  };
  constexpr Demonstration kDemonstrations[] = {
      {kOutputSeries, 1, kOutputColour},
      {kResultSeries, 50, kResultColour},
      {kDifferenceSeries, 100, kDifferenceColour},
  };
  for (const auto& demonstration : kDemonstrations) {
    chart.clearSeries(demonstration.series);
    for (int i = 0; i <= 10; ++i)
      chart.appendPoint(demonstration.series, i, random.draw(100) - demonstration.offset, kNoLabel,
                        demonstration.colour);
  }
}

}  // namespace perceptron
