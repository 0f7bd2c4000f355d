// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The failures a command can stop with. Each carries its finished message; the window shows it.

#include <stdexcept>
#include <string>

namespace perceptron {

class PerceptronError : public std::runtime_error {
 public:
  explicit PerceptronError(const std::string& message)
      : std::runtime_error(message), message_(message) {}

  // The whole message. what() ends at the first NUL, which a text typed into a field or read
  // from a file can hold; this keeps every character.
  const std::string& message() const noexcept { return message_; }

 private:
  std::string message_;
};

// A text that is not a number or not an integer.
class ConversionError : public PerceptronError {
 public:
  using PerceptronError::PerceptronError;
};

// The two vector lists a command reads numbers from.
enum class VectorListRole { Input, Result };

// A line of a vector list that is not a number. The message is the reader's, word for word; the
// place rides along, so the window can name the list and show the line.
class ListLineError : public ConversionError {
 public:
  struct Place {
    VectorListRole role = VectorListRole::Input;
    int line = 0;      // from 0; may lie beyond the list's last line
    int numbers = 0;   // the lines up to the last one that holds more than blanks
    int needed = 0;    // the numbers the command reads: the axons or the neurons
    std::string text;  // the line as it was read
  };
  ListLineError(const ConversionError& error, Place place)
      : ConversionError(error.message()), place_(std::move(place)) {}
  const Place& place() const { return place_; }

 private:
  Place place_;
};

enum class FloatingPointFault { Overflow, DivisionByZero, InvalidOperation };

class FloatingPointError : public PerceptronError {
 public:
  explicit FloatingPointError(FloatingPointFault fault);
  FloatingPointFault fault() const { return fault_; }

 private:
  FloatingPointFault fault_;
};

// A file that cannot be opened or created.
class FileError : public PerceptronError {
 public:
  using PerceptronError::PerceptronError;
};

// A text too large for the list it is meant for; the list keeps its old text.
class SizeError : public PerceptronError {
 public:
  using PerceptronError::PerceptronError;
};

// A neuron or axon count the matrix cannot hold.
class CountError : public PerceptronError {
 public:
  using PerceptronError::PerceptronError;
};

}  // namespace perceptron
