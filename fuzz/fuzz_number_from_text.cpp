// SPDX-License-Identifier: GPL-3.0-or-later
// numberFromText over arbitrary bytes. The first byte picks the decimal separator; the rest is
// the text. Beyond crashes it checks that the reader agrees with a plain reading of the grammar
// (every acceptance, every refusal and every value), that blanks around a text change nothing,
// that every failure carries its exact message, and that the General and Scientific texts of
// any finite double read back as that double rounded to 15 digits.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "fuzz/fuzz_checks.h"

namespace {

using namespace perceptron;
using perceptron::fuzz::bitsOf;
using perceptron::fuzz::fault;
using perceptron::fuzz::sameMessage;

enum class Kind { Value, NotANumber, Overflow };

struct Outcome {
  Kind kind = Kind::NotANumber;
  double value = 0;
};

bool same(const Outcome& a, const Outcome& b) {
  return a.kind == b.kind && (a.kind != Kind::Value || bitsOf(a.value) == bitsOf(b.value));
}

std::string describe(const Outcome& outcome) {
  switch (outcome.kind) {
    case Kind::Value: {
      char text[40];
      const auto end = std::to_chars(text, text + sizeof text, outcome.value).ptr;
      return "value " + std::string(text, end);
    }
    case Kind::NotANumber:
      return "not a number";
    case Kind::Overflow:
      return "overflow";
  }
  return "?";
}

// Any exception other than these two escapes and stops the fuzzer.
Outcome read(std::string_view text) {
  try {
    return {Kind::Value, numberFromText(text)};
  } catch (const ConversionError& error) {
    if (!sameMessage(error, messages::notValidFloat(text)))
      fault("wrong conversion message", text, error.what());
    return {Kind::NotANumber, 0};
  } catch (const FloatingPointError& error) {
    if (error.fault() != FloatingPointFault::Overflow ||
        error.what() != std::string(messages::kFloatingPointOverflow))
      fault("floating-point error other than overflow", text, error.what());
    return {Kind::Overflow, 0};
  }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The grammar read character by character, the value from the digits and the exponent alone.
Outcome expected(std::string_view text, char separator) {
  std::size_t pos = 0;
  const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  const auto atEnd = [&] { return pos >= text.size(); };
  while (!atEnd() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (!atEnd() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  const std::size_t mantissaStart = pos;
  std::string digits;
  long long fractionDigits = 0;
  while (!atEnd() && isDigit(text[pos])) digits += text[pos++];
  if (!atEnd() && text[pos] == separator) {
    ++pos;
    while (!atEnd() && isDigit(text[pos])) {
      digits += text[pos++];
      ++fractionDigits;
    }
  }
  if (pos == mantissaStart) return {};
  long long exponent = 0;
  if (at(pos) == 'E' || at(pos) == 'e') {
    ++pos;
    bool negativeExponent = false;
    if (!atEnd() && (text[pos] == '+' || text[pos] == '-')) negativeExponent = text[pos++] == '-';
    while (!atEnd() && isDigit(text[pos]) && exponent < 500)
      exponent = exponent * 10 + (text[pos++] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (!atEnd() && text[pos] == ' ') ++pos;
  if (!atEnd()) return {};

  const double sign = negative ? -1.0 : 1.0;
  const std::size_t firstSignificant = digits.find_first_not_of('0');
  if (firstSignificant == std::string::npos) return {Kind::Value, sign * 0.0};
  digits.erase(0, firstSignificant);
  const std::string number = digits + "e" + std::to_string(exponent - fractionDigits);
  double magnitude = 0;
  const auto reading = std::from_chars(number.data(), number.data() + number.size(), magnitude);
  if (reading.ec == std::errc{}) return {Kind::Value, sign * magnitude};
  // Out of the double range: below it the value is zero; above it, up to the text the largest
  // double is written as, the largest double; then an overflow while the extended range still
  // holds it, and no number beyond that.
  const long long order = static_cast<long long>(digits.size()) + exponent - fractionDigits;
  if (order <= 0) return {Kind::Value, sign * 0.0};
  long double extended = 0;
  const auto wide = std::from_chars(number.data(), number.data() + number.size(), extended);
  if (wide.ec != std::errc{}) return {};
  if (extended <= 1.79769313486232E308L)
    return {Kind::Value, sign * std::numeric_limits<double>::max()};
  return {Kind::Overflow, 0};
}

void checkText(std::string_view text, char separator) {
  const Outcome outcome = read(text);
  const Outcome reference = expected(text, separator);
  if (!same(outcome, reference))
    fault("reading differs from the grammar", text,
          describe(outcome) + " instead of " + describe(reference));

  const std::string padded = "  " + std::string(text) + " ";
  const Outcome paddedOutcome = read(padded);
  if (!same(outcome, paddedOutcome))
    fault("blanks around the text change its reading", text,
          describe(paddedOutcome) + " instead of " + describe(outcome));
}

void checkRoundTrip(double value, std::string_view input) {
  if (!std::isfinite(value)) return;
  const Outcome reference{Kind::Value, perceptron::fuzz::afterFifteenDigits(value)};

  const std::string general = generalText(value);
  if (general.size() > 22) fault("General text longer than 22 characters", input, general);
  const Outcome fromGeneral = read(general);
  if (!same(fromGeneral, reference))
    fault("General text does not read back rounded to 15 digits", input,
          general + ": " + describe(fromGeneral) + " instead of " + describe(reference));

  const std::string scientific = scientificText(value);
  const std::size_t length = std::signbit(value) && value != 0 ? 22 : 21;
  if (scientific.size() != length) fault("Scientific text of the wrong length", input, scientific);
  const Outcome fromScientific = read(scientific);
  if (!same(fromScientific, reference))
    fault("Scientific text does not read back rounded to 15 digits", input,
          scientific + ": " + describe(fromScientific) + " instead of " + describe(reference));
}

// Doubles next to a decimal whose sixteenth digit is a 5 followed by zeros: there the
// eighteen-digit rounding and the cut to fifteen digits decide between two texts, and random
// bit patterns almost never land there.
void checkRoundingBoundary(std::string_view bytes) {
  std::uint64_t seed;
  std::memcpy(&seed, bytes.data(), sizeof seed);
  const std::uint64_t prefix = 100000000000000ULL + seed % 900000000000000ULL;
  const int exponent = static_cast<int>(static_cast<std::uint8_t>(bytes[8])) * 632 / 255 - 324;
  const std::string boundary = std::to_string(prefix) + "5e" + std::to_string(exponent);
  double value = 0;
  const auto reading = std::from_chars(boundary.data(), boundary.data() + boundary.size(), value);
  if (reading.ec != std::errc{} || value == 0) return;
  double below = value;
  double above = value;
  checkRoundTrip(value, bytes);
  for (int step = 0; step < 3; ++step) {
    below = std::nextafter(below, 0.0);
    above = std::nextafter(above, std::numeric_limits<double>::infinity());
    checkRoundTrip(below, bytes);
    checkRoundTrip(above, bytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = (data[0] & 1) != 0 ? ',' : '.';
  setDecimalSeparator(separator);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  checkText(text, separator);
  if (text.size() >= sizeof(double)) {
    double value;
    std::memcpy(&value, text.data(), sizeof value);
    checkRoundTrip(value, text);
  }
  if (text.size() > sizeof(double)) checkRoundingBoundary(text);
  return 0;
}
