/*
 * Replaces the window's lists, selections, progress bar, chart and training monitor with plain
 * memory, so that the core can run in a test without a window. A test fills the lists and
 * selections, runs a core command on them, and then reads what was written, drawn or counted. The
 * fakes share no state with each other. Their records grow until a test clears them or makes a new
 * object.
 */
#pragma once

// In-memory stand-ins for the window behind the core's ports.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports.h"

namespace perceptron::testing {

class MemoryTextList : public TextList {
 public:
  MemoryTextList() = default;
  MemoryTextList(std::initializer_list<std::string> lines) : lines_(lines) {}

  int lineCount() const override { return static_cast<int>(lines_.size()); }
  std::string line(int index) const override {
    // A line beyond the end reads as empty instead of failing, so a list that is too short looks
    // to the reader like one with blank lines.
    if (index < 0 || index >= lineCount()) return {};
    // The cut applies to this reading only; all() shows the stored text at its full length.
    return lines_[index].substr(0, kMaxLineLength);
  }
  void clear() override { lines_.clear(); }
  void append(std::string_view text) override { lines_.emplace_back(text); }
  LineBuffer lines() const override {
    LineBuffer buffer;
    for (const auto& l : lines_) buffer.append(l);
    return buffer;
  }
  void setLines(LineBuffer lines) override {
    lines_.clear();
    for (int i = 0; i < lines.size(); ++i) lines_.emplace_back(lines[i]);
  }

  const std::vector<std::string>& all() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

class FixedSelections : public Selections {
 public:
  // The comma first counts the read and then gives the index. The counters are mutable because the
  // port's readers are const.
  int sFunction() const override { return ++sFunctionReads, sFunctionIndex; }
  int dependencyKind() const override { return ++dependencyReads, dependencyIndex; }
  bool nonlinearSynapses() const override { return ++nonlinearReads, nonlinear; }

  int sFunctionIndex = -1;
  int dependencyIndex = -1;
  bool nonlinear = false;
  mutable int sFunctionReads = 0;
  mutable int dependencyReads = 0;
  mutable int nonlinearReads = 0;
};

class RecordingProgress : public ProgressSink {
 public:
  void setPosition(int position) override { positions.push_back(position); }
  std::vector<int> positions;
};

struct ChartPoint {
  double x;
  double y;
  std::string label;
  std::uint32_t colour;
  bool operator==(const ChartPoint&) const = default;
};

class RecordingChart : public ChartSink {
 public:
  // Series count from 1 and the vector from 0. There are three, and at() throws for another number
  // instead of writing outside the vector.
  void clearSeries(int series) override { points.at(series - 1).clear(); }
  void appendPoint(int series, double x, double y, std::string_view label,
                   std::uint32_t colour) override {
    points.at(series - 1).push_back({x, y, std::string(label), colour});
  }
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
    // What is compared is the number of calls over all neurons, not the pass number it was given.
    // With 5, calls 1 to 4 continue and the fifth stops.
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
  MemoryTextList list;
  for (int k = 0; k < count; ++k) list.append(text);
  return list;
}

}  // namespace perceptron::testing
