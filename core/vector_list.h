// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The vector lists of the window hold one number per line; line k is element k + 1 of its
// working vector.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/line_buffer.h"
#include "core/perceptron_state.h"
#include "core/ports.h"

namespace perceptron {

// A vector has at most 1000 elements; a paste or a buffer beyond these bounds is taken for a
// mistake and refused before it reaches the list, which would take seconds and gigabytes.
inline constexpr std::size_t kMostVectorListLines = 1'000'000;
inline constexpr std::size_t kMostVectorListMebibytes = 64;
inline constexpr std::size_t kMostVectorListBytes = kMostVectorListMebibytes << 20;

inline bool fitsVectorList(std::size_t lines, std::size_t bytes) {
  return lines <= kMostVectorListLines && bytes <= kMostVectorListBytes;
}

// "... больше 1000000 строк и 64 МиБ ..." for the buffer file `name`, and for a paste.
std::string bufferTooLargeMessage(std::string_view name);
std::string pasteTooLargeMessage();

// Reads lines 0 .. count - 1 into elements 1 .. count, each as it is read, so a line that is
// not a number (a missing line reads as empty text) stops with ListLineError, the reader's
// ConversionError with the place of the line, and leaves the elements before it filled. Lines
// after count - 1 are not read. The count is one the state holds (at most 1000): callers check
// it with checkCounts first.
void readVectorList(const TextList& list, int count, WorkingVector& vector, VectorListRole role);

// Elements 1 .. count as General number texts, one line each.
LineBuffer vectorListLines(const WorkingVector& vector, int count);

}  // namespace perceptron
