#pragma once

// Text files as lists of lines. Reading takes carriage return, line feed or both as the end of
// a line, and a last line without an end still counts; writing ends every line with CR LF.

#include <string>
#include <string_view>

#include "core/line_buffer.h"

namespace perceptron {

LineBuffer splitLines(std::string_view text);

// The whole file in one read. FileError "Cannot open file <path>" when it cannot be read,
// a folder included.
std::string readWholeFile(const std::string& path);
LineBuffer loadLineFile(const std::string& path);

// Replaces the file atomically. FileError "Cannot create file <path>" on failure, leaving any
// old file as it was.
void saveLineFile(const std::string& path, const LineBuffer& lines);

}  // namespace perceptron
