// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// In-memory stand-ins for the window behind the core's ports.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports.h"
#include "tests/support/memory_text_list.h"

namespace perceptron::testing {

// Answers with whatever the test puts in the public fields and counts the reads, so a test can
// check how often a selection is asked for.
class FixedSelections : public Selections {
 public:
  // The comma operator counts first and then yields the field. The counters are mutable because
  // the getters are const.
  SFunction sFunction() const override { return ++sFunctionReads, transferFunction; }
  int dependencyKind() const override { return ++dependencyReads, dependencyIndex; }
  bool nonlinearSynapses() const override { return ++nonlinearReads, nonlinear; }

  SFunction transferFunction = SFunction::None;
  int dependencyIndex = -1;
  bool nonlinear = false;
  mutable int sFunctionReads = 0;
  mutable int dependencyReads = 0;
  mutable int nonlinearReads = 0;
};

// Keeps the positions in the order of the calls, repeats included.
class RecordingProgress : public ProgressSink {
 public:
  void setPosition(int position) override { positions.push_back(position); }
  std::vector<int> positions;
};

struct ChartPoint {
  double x;
  double y;
  // An owned copy, since the string_view passed to appendPoint() may not outlive the call.
  std::string label;
  std::uint32_t colour;
  bool operator==(const ChartPoint&) const = default;
};

// Series are numbered from 1 but stored from 0, so series 3 is points[2]. For 0 or 4, at() throws
// std::out_of_range.
class RecordingChart : public ChartSink {
 public:
  void clearSeries(int series) override { points.at(series - 1).clear(); }
  void appendPoint(int series, double x, double y, std::string_view label,
                   std::uint32_t colour) override {
    points.at(series - 1).push_back({x, y, std::string(label), colour});
  }
  // Three empty series, not one series holding a 3.
  std::vector<std::vector<ChartPoint>> points{3};
};

// Stops the training when the pass count reaches `cancelAtPass` (0: never).
class CancellingMonitor : public TrainingMonitor {
 public:
  explicit CancellingMonitor(std::int64_t cancelAtPass = 0) : cancelAtPass_(cancelAtPass) {}
  bool passDone(int neuron, int, std::int64_t pass, double error) override {
    ++calls;
    lastNeuron = neuron;
    lastPass = pass;
    lastError = error;
    // True lets the training go on. The count is of calls across all neurons, not the pass
    // argument: with 3, the first two calls return true and the third false.
    return cancelAtPass_ == 0 || calls < cancelAtPass_;
  }
  std::int64_t calls = 0;
  int lastNeuron = 0;
  std::int64_t lastPass = 0;
  double lastError = 0;

 private:
  std::int64_t cancelAtPass_;
};

// A list holding `count` copies of one line.
inline MemoryTextList repeatedLines(int count, std::string_view text) {
  // A count of zero or less gives an empty list.
  MemoryTextList list;
  for (int k = 0; k < count; ++k) list.append(text);
  return list;
}

}  // namespace perceptron::testing
