// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the perceptron differs from what the last Create, Open, Save or Save As left, shown
// as the window's change mark ("[*]" in its title). Nothing is compared by value: every command
// that changes what a perceptron file holds (name, parameters, counts, the weights of the
// N x M corner) sets the mark, and the four that make the perceptron match a file or a new
// creation clear it. The window's own modified flag is the one place the mark is kept. Undo and
// redo show it set unless they return to the state last saved, opened or created.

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
  void clear() {
    window_.setWindowModified(false);
    ++clears_;
  }
  // How often the mark was cleared, so that undo can tell which state matches the file.
  int clears() const { return clears_; }
  // Undo and redo put the mark as it goes with the state they bring back, without counting.
  void show(bool set) { window_.setWindowModified(set); }

 private:
  QWidget& window_;
  int clears_ = 0;
};
