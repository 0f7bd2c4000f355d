// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place where numbers become text and text becomes numbers. Every operation uses the
// decimal separator current at the moment of the call; it starts as a full stop.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/line_buffer.h"

namespace perceptron {

void setDecimalSeparator(char separator);
char decimalSeparator();

// At most 15 significant digits, fixed or scientific: fields, lists and files.
std::string generalText(double value);
// The "%e" form with 15 significant digits: 1,00000000000000E+002.
std::string scientificText(double value);

// The same texts written straight into a buffer with at least this much room at `out`; they
// return the end of the text, which is at most 22 characters long.
inline constexpr int kGeneralTextRoom = 64;
inline constexpr int kScientificTextRoom = 40;
char* writeGeneralText(char* out, double value);
char* writeScientificText(char* out, double value);
// The shortest text that reads back to the same double, always with a full stop and a lower-case
// exponent ("0.1", "-0", "1e-05"): the form other programs read weights in. At most 24
// characters, written into a buffer with at least this much room.
inline constexpr int kShortestTextRoom = 32;
char* writeShortestText(char* out, double value);
std::string integerText(std::int32_t value);
// A 64-bit count (passes, lines) as integer text, held to the 32-bit range rather than wrapped.
std::string clampedIntegerText(std::int64_t value);
// A count of things (examples, epochs) as integer text, held to the 32-bit range as well.
std::string countText(std::size_t count);

// ConversionError for a text that is not a number; FloatingPointError (overflow) for a number
// beyond the double range that still fits the extended range.
double numberFromText(std::string_view text);
// The same reading with a separator of the caller's, for files that bring their own.
double numberFromText(std::string_view text, char separator);
// numberFromText for a line of a perceptron file, which may come from a system with another
// separator: a full stop, a comma or the current separator stands between integer and fraction
// digits, and the first of them in the line is the one the whole line is read with, so one line
// holds at most one separator. Messages, digits and range are those of numberFromText.
double numberFromFileText(std::string_view text);
// Lines `first` up to `last` of `lines` read as numberFromFileText reads them, into values[0],
// values[1] and so on, for as long as each is a common short number text; returns the first
// line left to numberFromFileText, or `last`. This is the fast way through a file's weights.
int readFileNumberLines(const LineBuffer& lines, int first, int last, double* values);
// ConversionError for a text that is not a 32-bit integer (decimal, or hexadecimal after
// "$", "x", "X", "0x", "0X").
std::int32_t integerFromText(std::string_view text);

}  // namespace perceptron
