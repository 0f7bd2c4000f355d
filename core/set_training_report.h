// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a person reads after a training on a set of examples, in pieces that the dialog and
// perceptron-batch each put together in their own way: how the training ended, whether it
// learned the training part, and the figures of the training and test parts.

#include <string>

#include "core/epoch_training.h"

namespace perceptron {

struct SetTrainingReport {
  // Every labelled example of the training part is given its class; with target columns, the
  // training stopped because every output was within the accuracy.
  bool learned = false;
  std::string cancelled;   // what a cancel left the perceptron with; empty without one
  std::string epochs;      // the epochs run, and a line more when it stopped early
  std::string notLearned;  // why the training part counts as not learned, without a full stop
  std::string parts;       // the training part's figures after a blank line, then the test part's
};

// Each piece but `notLearned` ends with a line feed. A result whose final figures were skipped
// has no parts worth showing; the dialog says so instead of asking for this.
SetTrainingReport setTrainingReport(const SetTrainingResult& result);

}  // namespace perceptron
