#pragma once

// The vector lists of the window hold one number per line; line k is element k + 1 of its
// working vector.

#include "core/line_buffer.h"
#include "core/perceptron_state.h"
#include "core/ports.h"

namespace perceptron {

// Reads lines 0 .. count - 1 into elements 1 .. count, each as it is read, so a line that is
// not a number (a missing line reads as empty text) stops with ConversionError and leaves the
// elements before it filled. Lines after count - 1 are not read. The count is one the state
// holds (at most 1000): callers check it with checkCounts first.
void readVectorList(const TextList& list, int count, WorkingVector& vector);

// Elements 1 .. count as General number texts, one line each.
LineBuffer vectorListLines(const WorkingVector& vector, int count);

}  // namespace perceptron
