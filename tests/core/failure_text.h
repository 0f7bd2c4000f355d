#pragma once

#include <string>

#include "core/errors.h"

namespace perceptron::testing {

// The message a command stops with, or "no error" when it runs to its end.
template <class Command>
std::string failureText(Command&& command) {
  try {
    command();
  } catch (const PerceptronError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace perceptron::testing
