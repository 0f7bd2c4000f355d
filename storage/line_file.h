#pragma once

// Text files as lists of lines. Reading takes carriage return, line feed or both as the end of
// a line, and a last line without an end still counts; writing ends every line with CR LF.

#include <string>
#include <string_view>

#include "core/line_buffer.h"

namespace perceptron {

LineBuffer splitLines(std::string_view text);

// Far beyond any perceptron or vector file; a larger file is taken for a wrong choice rather
// than read into memory.
inline constexpr long long kLargestFile = 1LL << 30;

// The whole file in one read. FileError "Cannot open file <path>" when it cannot be read or
// is not a plain file (a folder, a pipe, a device) or is larger than kLargestFile.
std::string readWholeFile(const std::string& path);
LineBuffer loadLineFile(const std::string& path);

// Replaces the file atomically. FileError "Cannot create file <path>" on failure, leaving any
// old file as it was.
void saveLineFile(const std::string& path, const LineBuffer& lines);

}  // namespace perceptron
