// SPDX-License-Identifier: GPL-3.0-or-later
// integerFromText over arbitrary bytes. Beyond crashes it checks that the reader agrees with a
// plain reading of the grammar, that every refusal carries its exact message, that an accepted
// value reads the same after more leading blanks and is refused with a trailing one, and that
// its integer text reads back to it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "fuzz/fuzz_checks.h"

namespace {

using namespace perceptron;
using perceptron::fuzz::fault;
using perceptron::fuzz::sameMessage;

// Puts one input through two readers and aborts through fault at the first disagreement. The first
// wraps integerFromText and turns its ConversionError into an empty optional, the second works the
// answer out by itself, so refusals compare just like values. An exception of another type is not
// caught here.
std::optional<std::int32_t> read(std::string_view text) {
  try {
    return integerFromText(text);
  } catch (const ConversionError& error) {
    if (!sameMessage(error, messages::notValidInteger(text)))
      fault("wrong conversion message", text, error.what());
    return std::nullopt;
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int32_t> expected(std::string_view text) {
  // Only spaces are skipped; a tab stays and is refused later as no digit. Empty or all-blank text
  // is refused at once.
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(start);

  std::size_t prefix = 0;
  if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X') prefix = 1;
  // A sign is not looked for before a prefix, so "-$5" goes to the decimal branch and is refused
  // at the '$'.
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) prefix = 2;
  if (prefix != 0) {
    const std::string_view digits = rest.substr(prefix);
    if (digits.empty()) return std::nullopt;
    std::uint64_t pattern = 0;
    for (const char c : digits) {
      if (hexDigit(c) < 0) return std::nullopt;
      pattern = pattern * 16 + static_cast<std::uint64_t>(hexDigit(c));
      // Tested after every digit, so the pattern has at most 32 bits before the next
      // multiplication and cannot overflow, however long the text. Leading zeros do not count
      // against it.
      if (pattern > 0xFFFFFFFFULL) return std::nullopt;
    }
    // The 32 bits are taken as a signed number: "$FFFFFFFF" gives -1 and "$80000000" gives
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
  }

  bool negative = false;
  if (rest[0] == '+' || rest[0] == '-') {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (const char c : rest) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    // The bound is one above the largest positive value, to let "-2147483648" through; without the
    // minus, the range test after the loop refuses it.
    if (magnitude > 2147483648LL) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string describe(std::optional<std::int32_t> value) {
  return value ? "value " + std::to_string(*value) : "refused";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> value = read(text);
  const std::optional<std::int32_t> reference = expected(text);
  if (value != reference)
    fault("reading differs from the grammar", text,
          describe(value) + " instead of " + describe(reference));

  const std::optional<std::int32_t> afterBlanks = read("  " + std::string(text));
  // Two empty optionals are equal, so a refused text must stay refused behind blanks too.
  if (afterBlanks != value)
    fault("leading blanks change the reading", text,
          describe(afterBlanks) + " instead of " + describe(value));
  // The checks below need an accepted value to start from.
  if (!value) return 0;

  if (read(std::string(text) + " ")) fault("a trailing blank is accepted", text, "");
  const std::string written = integerText(*value);
  if (written != std::to_string(*value)) fault("integer text", text, written);
  if (read(written) != value) fault("integer text does not read back", text, written);
  return 0;
}
