// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "This call stops with this message": the one way tests check the failure of a command.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/errors.h"

namespace perceptron::testing {

// The message a command stops with, or "no error" when it runs to its end. The whole message:
// what() would end at a NUL in it.
template <class Command>
std::string failureText(Command&& command) {
  try {
    command();
  } catch (const PerceptronError& error) {
    return error.message();
  }
  return "no error";
}

// Succeeds when the command stops with an error of type Error carrying exactly `message`. An
// error of another type goes on to the test, which then fails on it.
template <class Error = PerceptronError, class Command>
::testing::AssertionResult failsWith(Command&& command, std::string_view message) {
  try {
    command();
  } catch (const Error& error) {
    if (error.message() == message) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "stopped with '" << error.message() << "' instead of '" << message << "'";
  }
  return ::testing::AssertionFailure() << "no error, expected '" << message << "'";
}

}  // namespace perceptron::testing
