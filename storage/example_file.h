// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Example sets in CSV files: a delimiter among comma, semicolon and tab; an optional header
// line, which is a first line none of whose cells reads as a number; a full stop for the decimal
// separator, or a comma when the delimiter is not a comma; UTF-8 or Windows-1251; gzip-compressed
// files read as they are.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/example_set.h"

namespace perceptron {

// Files up to 256 MiB, also once unpacked.
inline constexpr std::size_t kLargestExampleFile = std::size_t{256} << 20;

// `targetColumns` 0: the last column holds class labels (whole numbers 0 .. 999), and the
// classes are 0 .. the largest label. Otherwise the last `targetColumns` columns hold the
// targets. The columns before are the inputs.
//
// Fails with its finished message naming the file by `fileName`, and where it applies the line
// and the column (both from 1): ConversionError for a cell, CountError for the bounds,
// FileError for a file that cannot be read or unpacked. Gzip members may follow each other, and
// zero bytes after the last one are passed over. The bounds are checked before the memory is
// spent: a first line of too many cells is refused from its delimiters' count, and unpacking
// stops before the text would pass kLargestExampleFile.
ExampleSet parseExampleText(std::string_view bytes, std::string_view fileName, int targetColumns);
ExampleSet readExampleFile(const std::string& path, int targetColumns);

}  // namespace perceptron
