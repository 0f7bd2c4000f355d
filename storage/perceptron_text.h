#pragma once

// The perceptron as text, one value per line: the name, T, alpha, the learning rate and the
// accuracy as General number text, N and M as integer text, then the weights of the N x M
// corner row after row. The text passes through the synapse map list, where it stays visible.

#include "core/line_buffer.h"
#include "core/perceptron_state.h"
#include "core/ports.h"

namespace perceptron {

LineBuffer composePerceptronLines(const PerceptronState& state);

// All or nothing: when a line does not parse (ConversionError, FloatingPointError) or a count
// is out of range (CountError) the state is left exactly as it was. A missing line reads as
// empty text. Lines after the last weight are ignored, and so are the weights outside the
// N x M corner, which keep their values.
void parsePerceptronLines(PerceptronState& state, const LineBuffer& lines);

// Replaces the synapse map's lines with the perceptron's text.
void writePerceptronText(const PerceptronState& state, TextList& map);
void readPerceptronText(PerceptronState& state, const TextList& map);

}  // namespace perceptron
