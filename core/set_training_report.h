// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a person reads after a training on a set of examples, in pieces that the dialog and
// perceptron-batch each put together in their own way: how the training ended, whether it
// learned the training part, and the figures of the training and test parts.

#include <string>

#include "core/epoch_training.h"
#include "core/rate_trial.h"

namespace perceptron {

struct SetTrainingReport {
  // Every labelled example of the training part is given its class; with target columns, the
  // training stopped because every output was within the accuracy.
  bool learned = false;
  std::string cancelled;   // what a cancel left the perceptron with; empty without one
  std::string epochs;      // the epochs run, and a line more when it stopped early
  std::string notLearned;  // why the training part counts as not learned, without a full stop
  std::string parts;       // the training part's figures after a blank line, then the test part's
  // With the rate trial, in this order, each a sentence or empty: the rate was too large (with
  // the linear bound), the classes may be beyond one layer, the test part is not learned while
  // the training part is. `rateUndo` is the sentence on the key that takes the training back,
  // for the window to add after `rateTooLarge` (empty for the command line).
  std::string rateTooLarge;
  std::string rateUndo;
  std::string beyondOneLayer;
  std::string testNotLearned;
};

// Each piece but `notLearned` ends with a line feed. A result whose final figures were skipped
// has no parts worth showing; the dialog says so instead of asking for this. Without `trial`,
// `notLearned` says what one layer cannot learn as well; with it (one that ran, or an empty
// one when rateTrialWanted said no), `notLearned` is the fact alone and the diagnosis follows
// from the trial.
// Who reads the diagnosis: the window, whose main window takes the proposed rate and whose undo
// key takes the training back, or the command line, whose --rate takes it.
enum class ReportReader { Window, CommandLine };
SetTrainingReport setTrainingReport(const SetTrainingResult& result,
                                    const RateTrial* trial = nullptr,
                                    ReportReader reader = ReportReader::Window);

// What a training used, one sentence: `function` is the transfer function's caption, `testFile`
// the separate test file's name (empty without one).
std::string setTrainingUsedText(const SetTrainingResult& result, const NeuronRule& rule,
                                const EpochOptions& options, std::string_view function,
                                std::string_view testFile);

}  // namespace perceptron
