// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table runner for files that must be refused: each case is opened, must stop with its
// message, and must leave the perceptron exactly as it was.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "tests/support/failure.h"
#include "tests/support/state_assertions.h"
#include "tests/support/state_helpers.h"

namespace perceptron::testing {

struct MalformedFile {
  const char* name;
  std::string bytes;
  std::string message;
  char separator = 0;  // 0: the separator the test set
};

// `open(file)` reads the case's bytes into `state` the way the test drives it; `afterEach(file)`
// adds the checks of the test's own (the map, the file on disk).
// The nine lines of the example perceptron Ormak-001 (1 x 2, weights 0,5 and -3, written under
// a comma), each ended by CR LF, with line `index` (from 0) replaced by `text`.
inline std::string ormakWithLine(int index, const std::string& text) {
  std::string lines[] = {"Ormak-001", "0", "0", "1", "0,0001", "1", "2", "0,5", "-3"};
  lines[index] = text;
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

template <class Open, class AfterEach>
void expectEachRefused(std::span<const MalformedFile> files, PerceptronState& state, Open open,
                       AfterEach afterEach) {
  const auto before = copyOf(state);
  for (const MalformedFile& file : files) {
    SCOPED_TRACE(file.name);
    if (file.separator != 0) setDecimalSeparator(file.separator);
    EXPECT_TRUE(failsWith([&] { open(file); }, file.message));
    EXPECT_TRUE(sameStoredState(*before, state));
    afterEach(file);
  }
}

template <class Open>
void expectEachRefused(std::span<const MalformedFile> files, PerceptronState& state, Open open) {
  expectEachRefused(files, state, open, [](const MalformedFile&) {});
}

}  // namespace perceptron::testing
