// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The narrow interfaces through which the core reaches the window. The window implements them
// over its widgets; the tests implement them with small in-memory fakes.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/line_buffer.h"
#include "core/transfer.h"

namespace perceptron {

// A multi-line list such as a vector list or the synapse map. Texts are UTF-8.
class TextList {
 public:
  static constexpr int kMaxLineLength = 4096;

  virtual ~TextList() = default;
  virtual int lineCount() const = 0;
  // Line `index` (from 0), cut to at most kMaxLineLength characters; empty text beyond the end.
  virtual std::string line(int index) const = 0;
  virtual void clear() = 0;
  virtual void append(std::string_view text) = 0;
  // Bulk access for whole files and the synapse map; lines are not cut.
  virtual LineBuffer lines() const = 0;
  virtual void setLines(LineBuffer lines) = 0;
};

// The window's selections, read afresh every time the core asks.
class Selections {
 public:
  virtual ~Selections() = default;
  // The row of the "S-функция" group, None when nothing is selected.
  virtual SFunction sFunction() const = 0;
  // Item index of the "Зависимость" group, -1 when nothing is selected.
  virtual int dependencyKind() const = 0;
  // The "Нелинейные синаптические связи" check box.
  virtual bool nonlinearSynapses() const = 0;
};

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void setPosition(int position) = 0;  // 0..100
};

// Colours are 24-bit values with blue in the high byte: 0x0000FF is red.
class ChartSink {
 public:
  virtual ~ChartSink() = default;
  virtual void clearSeries(int series) = 0;  // 1..3
  virtual void appendPoint(int series, double x, double y, std::string_view label,
                           std::uint32_t colour) = 0;
};

// Watches the iterative training; the window shows a progress dialog with a cancel button.
class TrainingMonitor {
 public:
  virtual ~TrainingMonitor() = default;
  // Called once, before the first pass, when the iterative training starts.
  virtual void trainingStarted(int /*neuronCount*/) {}
  // Called after every pass over a neuron; returns false to stop the training.
  virtual bool passDone(int neuron, int neuronCount, std::int64_t pass, double error) = 0;
};


struct EpochFigures;

// Watches the training on a set of examples. Both calls come from the thread that started the
// training, so a window can process its events there.
class EpochMonitor {
 public:
  virtual ~EpochMonitor() = default;
  // Called at least every few milliseconds of work: `done` of `total` example steps of the
  // whole training, then `total` of `total` while the final figures are counted. Returns false
  // to stop; the training then ends within one more call.
  virtual bool working(std::int64_t done, std::int64_t total) = 0;
  // Called after every epoch with its figures; returns false to stop after it.
  virtual bool epochDone(const EpochFigures& figures) = 0;
};

}  // namespace perceptron
