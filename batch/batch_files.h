// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The files of perceptron-batch, read and written with the editor's storage, and their failures
// told in Russian with the file, and the line where there is one: the editor's own texts for a
// file that cannot be opened are the English ones of its tradition.

#include <memory>
#include <string>

#include "core/example_set.h"
#include "core/line_buffer.h"
#include "core/perceptron_state.h"
#include "core/transfer.h"
#include "storage/weight_exchange.h"

namespace perceptron::batch {

// FileError or ConversionError with the file and the line of the first one that does not read.
std::unique_ptr<PerceptronState> loadPerceptronFile(const std::string& path);
ExampleSet readSetFile(const std::string& path, int targetColumns);
// A test file, its classes those of `training` (takeClassesOf), a class the training file
// never had refused with the file, the line and the class.
ExampleSet readTestSetFile(const std::string& path, int targetColumns, const ExampleSet& training);
LineBuffer loadInputFile(const std::string& path);
// Atomic: on failure any old file stays as it was.
void savePerceptronFile(const std::string& path, const PerceptronState& state);
// The weights of a .csv, .npy (or, for the export, .py) file, its failures told as above.
LayerWeights importWeightsFile(const std::string& path);
void exportWeightsFile(const PerceptronState& state, const NeuronRule& rule,
                       const std::string& path);

// The name a message gives a file: its last part, as the example reader names it.
std::string shownName(const std::string& path);

}  // namespace perceptron::batch
