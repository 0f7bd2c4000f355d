// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A weight matrix as CSV for other programs: one line per neuron, its M weights separated by
// commas, each the shortest text that reads back to the same double, a full stop before the
// fraction and no header.

#include <string>
#include <string_view>

#include "core/parallel.h"
#include "core/set_evaluation.h"

namespace perceptron {

// The rows are written on `threads` threads; the text is the same for any number.
std::string weightCsvText(const LayerWeights& weights, int threads = kAllCores);

// A line ends with LF, CR LF or CR; an empty line is a neuron without weights. Failures name
// the file, and the line and column where there is one: ConversionError for a cell that is not
// a finite number, a line with another count of numbers than the first, or no line at all;
// FloatingPointError's text for a number beyond the double range; CountError for more than
// 1000 lines or numbers in a line. The first failure in the file is the one reported, for any
// number of threads.
LayerWeights readWeightCsv(std::string_view text, std::string_view file, int threads = kAllCores);

}  // namespace perceptron
