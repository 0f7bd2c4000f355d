// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A text whose lines are written when they are read, from something far smaller than the text
// itself: the synapse map's 25 MB of text from the 8 MB of weights it shows. A view keeps one
// of these instead of the lines and asks only for the lines it paints.

#include <cstddef>
#include <string>

namespace perceptron {

class GeneratedLines {
 public:
  virtual ~GeneratedLines() = default;
  virtual int size() const = 0;
  // Line `index` (from 0), in place of what `into` held; UTF-8 without a line end.
  virtual void write(int index, std::string& into) const = 0;
  // The bytes of line `index`, known without writing it.
  virtual std::size_t lineBytes(int index) const = 0;
  // All lines' bytes together.
  virtual std::size_t characterBytes() const = 0;
  // What the lines' source holds in memory.
  virtual std::size_t memoryBytes() const = 0;
};

}  // namespace perceptron
