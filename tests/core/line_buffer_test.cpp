// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace perceptron {
namespace {

TEST(LineBufferTest, ClearingGivesTheMemoryBack) {
  LineBuffer lines;
  const std::string line(4096, 'x');
  for (int i = 0; i < 1000; ++i) lines.append(line);
  lines.clear();
  EXPECT_EQ(lines.size(), 0);
  // What is left is the string's own small buffer, not the four megabytes.
  EXPECT_LT(lines.capacityBytes(), 64u);
}

}  // namespace
}  // namespace perceptron
