// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The perceptron as text, one value per line: the name, T, alpha, the learning rate and the
// accuracy as General number text, N and M as integer text, then the weights of the N x M
// corner row after row. The text passes through the synapse map list, where it stays visible.

#include <cstdint>
#include <memory>
#include <string>

#include "core/line_buffer.h"
#include "core/parallel.h"
#include "core/perceptron_state.h"
#include "core/ports.h"

namespace perceptron {

// CountError when the counts are beyond the matrix. A line end inside the name is written as
// a blank, so the file keeps one value per line. The weight rows are written on `threads`
// threads; the text is the same for any number.
LineBuffer composePerceptronLines(const PerceptronState& state, int threads = kAllCores);

// A perceptron read from its text and not yet stored, so that a bad line changes nothing.
struct ParsedPerceptron {
  std::string name;
  double delay = 0;
  double slope = 0;
  double learningRate = 0;
  double accuracy = 0;
  std::int32_t neuronCount = 0;
  std::int32_t axonCount = 0;
  std::unique_ptr<double[]> weights;  // the N x M corner, row after row
};

// ConversionError or FloatingPointError for the first line that does not parse, CountError
// for a count out of range. A missing line reads as empty text; lines after the last weight
// are ignored. A value line is read with at most TextList::kMaxLineLength characters, as its
// list line, and with a full stop or a comma as its decimal separator; the name is kept whole.
// A name that is not UTF-8 is read as Windows-1251. The weight lines are read on `threads`
// threads, with the result and the first error of one.
ParsedPerceptron parsePerceptronLines(const LineBuffer& lines, int threads = kAllCores);
// The same, telling in `failedLine` the line (from 1) whose failure the error reports, and 0
// when the text parsed.
ParsedPerceptron parsePerceptronLines(const LineBuffer& lines, int threads, int& failedLine);

// The same, with the weight lines read straight into the N x M corner of `state`, so that no
// second matrix is held; the name, parameters and counts are stored once the whole text parsed.
// On an error the corner may hold the weights read before it: the caller puts them back.
void parsePerceptronLinesInto(const LineBuffer& lines, PerceptronState& state,
                              int threads = kAllCores);

// Weights outside the parsed N x M corner keep their values.
void storePerceptron(ParsedPerceptron&& parsed, PerceptronState& state);

// Replaces the synapse map's lines with the perceptron's text.
void writePerceptronText(const PerceptronState& state, TextList& map);
// All or nothing: when the text does not parse the state is left exactly as it was.
void readPerceptronText(PerceptronState& state, const TextList& map);

}  // namespace perceptron
