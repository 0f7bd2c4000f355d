// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line of perceptron-batch, read in the usual GNU style.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/epoch_training.h"
#include "core/input_grid.h"
#include "core/language.h"
#include "core/neuron_rule.h"

namespace perceptron::batch {

// A command line that cannot be run; exit code 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BatchOptions {
  bool help = false;
  bool version = false;
  std::string command;
  std::vector<std::string> arguments;  // the files after the command
  std::string out;
  std::string testFile;
  std::string from;  // a perceptron file whose weights the training starts from
  std::string name;
  int targetColumns = 0;
  NeuronRule rule;  // the function and the parameters for train
  EpochOptions epochs;
  bool json = false;
  bool quiet = false;
  std::optional<double> minAccuracy;  // a share, 0 .. 1
  std::string set;     // grade: the teacher's test set
  std::string csvOut;  // grade: the table as CSV into this file
  std::string student;  // report: the student's name
  // report: the grid the pictures are drawn on, with the bias axon beside it unless --no-bias;
  // none: guessed from the axons
  std::optional<InputGrid> grid;
};

BatchOptions parseBatchOptions(int argc, char** argv);

// The language the tool speaks: the last valid --lang=ru|en (or --lang ru) of the command line,
// else the environment's interface language; a wrong value is left for parseBatchOptions to
// refuse. `lookUp` is std::getenv in the tool.
Language batchLanguage(int argc, char** argv, const char* (*lookUp)(const char* name));

// The function of --function: a batch name of the transfer table, or UsageError.
SFunction functionNamed(const std::string& name);

}  // namespace perceptron::batch
