// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/short_decimal.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace perceptron {

namespace {

constexpr std::uint64_t kZeroDigits = 0x3030303030303030ULL;
constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0ULL;

// The value of eight digits, the first of them in the lowest byte: pairs, then fours, then the
// whole by two multiplications instead of eight.
std::uint32_t valueOfEightDigits(std::uint64_t word) {
  word -= kZeroDigits;
  word = word * 10 + (word >> 8);
  constexpr std::uint64_t kPairs = 0x000000FF000000FFULL;
  constexpr std::uint64_t kHundredAndMillion = 100 + (1000000ULL << 32);
  constexpr std::uint64_t kOneAndTenThousand = 1 + (10000ULL << 32);
  return static_cast<std::uint32_t>(
      (((word & kPairs) * kHundredAndMillion) + (((word >> 16) & kPairs) * kOneAndTenThousand)) >>
      32);
}

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr int kMostDigits = 19;  // 10^19 - 1 still fits 64 bits
constexpr std::uint64_t kLargestExactInteger = 1ULL << 53;

constexpr std::uint64_t kPowersOfTenToEight[] = {1,      10,      100,      1000,     10000,
                                                 100000, 1000000, 10000000, 100000000};

// The bytes of the word that are not the digits 0 to 9 have bits set in this mask. A byte of
// 0xFA or more may carry into the byte above it and mark that one too, but only the lowest
// marked byte is ever looked at, and the byte that carries is marked itself.
std::uint64_t notDigits(std::uint64_t word) {
  return ((word & kHighNibbles) ^ kZeroDigits) |
         (((word + 0x0606060606060606ULL) & kHighNibbles) ^ kZeroDigits);
}

// Digits from `pos` into `value`, a word of eight bytes at a time where the text has eight more,
// then one at a time; returns the position after the last digit and adds their count to
// `count`, which ends above kMostDigits when there are more digits than a word of 64 bits holds.
[[gnu::always_inline]] inline const char* readDigits(const char* pos, const char* end,
                                                     std::uint64_t& value, int& count) {
  while (end - pos >= 8) {
    std::uint64_t word;
    std::memcpy(&word, pos, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const std::uint64_t others = notDigits(word);
    const int digits = others == 0 ? 8 : std::countr_zero(others) / 8;
    if (digits == 0) return pos;
    count += digits;
    if (count > kMostDigits) return pos;
    if (digits < 8) {
      // The digits moved to the top of the word, with '0' below them, which adds nothing.
      const int shift = 8 * (8 - digits);
      word = (word << shift) | (kZeroDigits >> (64 - shift));
    }
    value = value * kPowersOfTenToEight[digits] + valueOfEightDigits(word);
    pos += digits;
    if (digits < 8) return pos;
  }
  for (; pos != end && isDigit(*pos); ++pos) {
    if (++count > kMostDigits) return pos;
    value = value * 10 + static_cast<unsigned>(*pos - '0');
  }
  return pos;
}

}  // namespace

std::optional<double> readShortDecimal(std::string_view text, Separators separators) {
  const char* pos = text.data();
  const char* const end = pos + text.size();
  bool negative = false;
  if (pos != end && (*pos == '-' || *pos == '+')) {
    negative = *pos == '-';
    ++pos;
  }
  std::uint64_t digits = 0;
  int count = 0;
  pos = readDigits(pos, end, digits, count);
  int power = 0;
  if (pos != end &&
      (*pos == separators.first || *pos == separators.second || *pos == separators.third)) {
    const char* const fraction = ++pos;
    pos = readDigits(pos, end, digits, count);
    power = -static_cast<int>(pos - fraction);
  }
  // No digits at all, or too many to hold: the full reading decides.
  if (count == 0 || count > kMostDigits) return std::nullopt;

  if (pos != end && (*pos == 'E' || *pos == 'e')) {
    ++pos;
    bool negativeExponent = false;
    if (pos != end && (*pos == '+' || *pos == '-')) {
      negativeExponent = *pos == '-';
      ++pos;
    }
    int exponent = 0;
    const char* const exponentDigits = pos;
    for (; pos != end && isDigit(*pos) && pos - exponentDigits < 3; ++pos)
      exponent = exponent * 10 + (*pos - '0');
    if (pos == exponentDigits) return std::nullopt;
    power += negativeExponent ? -exponent : exponent;
  }
  // Blanks, a fourth exponent digit or anything else after the number: the full reading.
  if (pos != end) return std::nullopt;
  // Zero keeps its sign in the full reading.
  if (digits == 0 || digits > kLargestExactInteger) return std::nullopt;
  if (power < -kLargestExactPower || power > kLargestExactPower) return std::nullopt;

  const double whole = static_cast<double>(digits);
  const double magnitude =
      power < 0 ? whole / kExactPowersOfTen[-power] : whole * kExactPowersOfTen[power];
  return negative ? -magnitude : magnitude;
}

}  // namespace perceptron
