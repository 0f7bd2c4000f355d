#pragma once

// Whether the perceptron differs from what the last Create, Open, Save or Save As left, shown
// as the window's change mark ("[*]" in its title). Nothing is compared by value: every command
// that changes what a perceptron file holds (name, parameters, counts, the weights of the
// N x M corner) sets the mark, and the four that make the perceptron match a file or a new
// creation clear it. The window's own modified flag is the one place the mark is kept.

#include <QWidget>

#include "core/perceptron_state.h"

class ChangeMark {
 public:
  explicit ChangeMark(QWidget& window) : window_(window) {}

  bool isSet() const { return window_.isWindowModified(); }
  void set() { window_.setWindowModified(true); }
  // A weight outside the N x M corner is not in the file.
  void setForCell(const perceptron::PerceptronState& state, int row, int column) {
    if (row <= state.NeuronCount && column <= state.AxonCount) set();
  }
  void clear() { window_.setWindowModified(false); }

 private:
  QWidget& window_;
};
