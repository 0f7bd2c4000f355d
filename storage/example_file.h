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

// `targetColumns` 0: the last column holds class labels. When they are all whole numbers
// 0 .. 999, the classes are 0 .. the largest label; when any is a name ("А", "кошка"), every
// label is a name, at most 1000 of them, and the classes are numbered in the order of their
// first appearance. Otherwise the last `targetColumns` columns hold the targets, and a header's
// cells above them name the classes. The columns before are the inputs.
//
// Fails with its finished message naming the file by `fileName`, and where it applies the line
// and the column (both from 1): ConversionError for a cell, CountError for the bounds,
// FileError for a file that cannot be read or unpacked. Gzip members may follow each other, and
// zero bytes after the last one are passed over. The bounds are checked before the memory is
// spent: a first line of too many cells is refused from its delimiters' count, and unpacking
// stops before the text would pass kLargestExampleFile.
ExampleSet parseExampleText(std::string_view bytes, std::string_view fileName, int targetColumns);
ExampleSet readExampleFile(const std::string& path, int targetColumns);

// Gives a test set, read from `testFileName`, the classes of the training set: the labels
// renumbered by name when either file names its classes, and the training set's names. A class
// of the test file the training file never had fails with ConversionError naming the file, the
// line of its first example and the class. Sets of numbered classes stay as they are.
void takeClassesOf(const ExampleSet& training, ExampleSet& test, std::string_view testFileName);

}  // namespace perceptron
