#pragma once

// The failures a command can stop with. Each carries its finished message; the window shows it.

#include <stdexcept>
#include <string>

namespace perceptron {

class PerceptronError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that is not a number or not an integer.
class ConversionError : public PerceptronError {
 public:
  using PerceptronError::PerceptronError;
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

// A neuron or axon count the matrix cannot hold.
class CountError : public PerceptronError {
 public:
  using PerceptronError::PerceptronError;
};

}  // namespace perceptron
