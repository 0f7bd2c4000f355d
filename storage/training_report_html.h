// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The record of one training on a set as a single HTML file for a teacher: who and when, the
// set and every setting, the error and accuracy curves, the confusion matrix with each class's
// figures, the weights as pictures when the inputs form a grid, and the summary's sentences.
// It refers to nothing outside itself (the pictures are inline SVG) and prints on A4.

#include <optional>
#include <string>
#include <vector>

#include "core/epoch_training.h"
#include "core/input_grid.h"
#include "core/neuron_rule.h"

namespace perceptron {

struct TrainingReportFacts {
  std::string student;  // empty when not given
  std::string date;     // as it is to be shown
  std::string programVersion;
  std::string setFile;  // the file's name, as shown
  std::size_t setExamples = 0;
  int setInputs = 0;
  int setClasses = 0;  // classes or target columns
  std::string perceptronName;
  NeuronRule rule;
  EpochOptions options;
  bool separateTestSet = false;
  // The name of each class; empty names (or none at all) show the class's number.
  std::vector<std::string> classNames;
  // The grid the weights are drawn on; none: guessed from the axons.
  std::optional<InputGrid> grid;
};

std::string trainingReportHtml(const TrainingReportFacts& facts, const SetTrainingResult& result);

}  // namespace perceptron
