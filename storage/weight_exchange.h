// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The perceptron's N x M weights out to other programs and back in: .csv or .npy, the format
// taken from the file's extension. The file holds the weights alone; a perceptron that takes
// them keeps its name and parameters.

#include <string>
#include <string_view>

#include "core/neuron_rule.h"
#include "core/perceptron_state.h"
#include "core/set_evaluation.h"

namespace perceptron {

enum class WeightFileFormat { Unknown, Csv, Npy, Python };

// By the extension, in any case: .csv, .npy, .py.
WeightFileFormat weightFileFormatOf(std::string_view path);

// The N x M corner as a matrix of its own. CountError for counts beyond the matrix.
LayerWeights perceptronWeights(const PerceptronState& state);

// Writes the weights as .csv or .npy, replacing the file atomically; a .py file gets the
// perceptron as a Python script, with `rule`'s function and synapses. ConversionError with
// exportFormatUnknown for another extension, FileError when the file cannot be created.
void exportWeights(const PerceptronState& state, const NeuronRule& rule, const std::string& path);

// Reads a .csv or .npy file of weights. FileError when it cannot be read, ConversionError or
// CountError, naming the file, for one that is not a matrix of at most 1000 x 1000 finite numbers
// or has another extension.
LayerWeights importWeights(const std::string& path);

// The perceptron takes the matrix's counts and its N x M corner; cells beyond keep their values,
// and the name and parameters stay.
void storeImportedWeights(const LayerWeights& weights, PerceptronState& state);

}  // namespace perceptron
