// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exact reading of the common number text: an optional sign, at most 19 digits around one
// separator, and an optional exponent of one to three digits. When the digits as a whole number
// w fit a double exactly (w ≤ 2^53) and the power of ten p does too (|p| ≤ 22), w × 10^p or
// w ÷ 10^-p is one correctly rounded operation on exact operands, so it gives the nearest double
// of the text, the same bits as any correct reader. Every other text gets nullopt and is left
// to the full reading, which also gives the errors.

#include <optional>
#include <string_view>

#include "core/line_buffer.h"

namespace perceptron {

// The characters taken for the decimal separator; the first of them the text has is its
// separator. One character may stand in more than one place.
struct Separators {
  char first;
  char second;
  char third;
};

std::optional<double> readShortDecimal(std::string_view text, Separators separators);

// Lines `first` up to `last` of `lines` read as readShortDecimal reads them, into values[0],
// values[1] and so on, for as long as each one is read; returns the line that was not, or `last`.
// A file of numbers is mostly such lines, so they are read without a call each, and the bytes
// around a line are looked at in whole blocks instead of one by one.
int readShortDecimalLines(const LineBuffer& lines, int first, int last, Separators separators,
                          double* values);

}  // namespace perceptron
