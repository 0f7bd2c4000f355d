// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Standard output and standard error, every write checked: a script or a grading run trusts
// the exit code, so a report that could not be written is a failure, never a success.

#include <cstdio>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace perceptron::batch {

// A stream that refused a write, with the system's reason in its message.
class OutputError : public PerceptronError {
 public:
  using PerceptronError::PerceptronError;
};

// The whole text, or OutputError.
void writeText(std::FILE* stream, std::string_view text);
void writeLine(std::FILE* stream, std::string_view text);

// Flushes and closes standard output before the exit: the last buffer of a report goes to
// the file only now, and a full disk says so only now. OutputError when it fails.
void closeStandardOutput();

// A message as a terminal shows it: a NUL byte, which a file's cell can hold and which would cut
// the message short, becomes the replacement character U+FFFD.
std::string withVisibleNul(std::string_view text);

}  // namespace perceptron::batch
