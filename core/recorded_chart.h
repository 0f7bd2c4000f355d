// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Chart calls kept to be handed to a chart later, in the order they came: the start-up
// demonstration is drawn from the random sequence before the window's chart exists, so that
// the weights can take the numbers after it straight away.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports.h"

namespace perceptron {

class RecordedChart : public ChartSink {
 public:
  void clearSeries(int series) override { calls_.push_back({series, true, 0, 0, {}, 0}); }
  void appendPoint(int series, double x, double y, std::string_view label,
                   std::uint32_t colour) override {
    calls_.push_back({series, false, x, y, std::string(label), colour});
  }

  void replayInto(ChartSink& chart) const {
    for (const Call& call : calls_) {
      if (call.clear)
        chart.clearSeries(call.series);
      else
        chart.appendPoint(call.series, call.x, call.y, call.label, call.colour);
    }
  }

 private:
  struct Call {
    int series;
    bool clear;
    double x;
    double y;
    std::string label;
    std::uint32_t colour;
  };
  std::vector<Call> calls_;
};

}  // namespace perceptron
