// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: a way to stop with the offending input in view, and the value a
// double takes after a trip through its 15-digit text, worked out independently of the
// program's own formatting.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/errors.h"

namespace perceptron::fuzz {

// The text with every byte that is not printable ASCII written as \xHH, ready to paste into a
// C++ string literal.
inline std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '"') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

[[noreturn]] inline void fault(const char* what, std::string_view input, std::string_view detail) {
  std::fprintf(stderr, "FAULT: %s\n  input: \"%s\"\n  detail: %s\n", what, escaped(input).c_str(),
               escaped(detail).c_str());
  std::abort();
}

// The whole message, NUL bytes included: what() would end at the first of them.
inline bool sameMessage(const PerceptronError& error, const std::string& message) {
  return error.message() == message;
}

inline std::uint64_t bitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The double nearest to the value rounded first to 18 significant digits and then to 15, the
// sixteenth digit deciding, or the largest double where that lies past it. Zero of either sign
// comes back as positive zero, as its text carries no sign.
inline double afterFifteenDigits(double value) {
  if (value == 0) return 0.0;
  // "d.ddddddddddddddddde±x..." holds the 18 digits.
  char text[40];
  const auto written =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 17);
  std::uint64_t digits = static_cast<std::uint64_t>(text[0] - '0');
  for (int i = 2; i <= 15; ++i) digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
  if (text[16] >= '5') ++digits;  // a carry out of the first digit just adds a digit
  const char* exponentText = text + 20;
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, written.ptr, exponent);

  const std::string rounded = std::to_string(digits) + "e" + std::to_string(exponent - 14);
  double result = 0;
  const auto read = std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
  // The largest doubles round up past the double range and read back as the largest double.
  if (read.ec != std::errc{}) result = std::numeric_limits<double>::max();
  return std::signbit(value) ? -result : result;
}

}  // namespace perceptron::fuzz
