// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/short_decimal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr std::uint64_t kIntegerPowersOfTen[] = {1,
                                                 10,
                                                 100,
                                                 1000,
                                                 10000,
                                                 100000,
                                                 1000000,
                                                 10000000,
                                                 100000000,
                                                 1000000000,
                                                 10000000000,
                                                 100000000000,
                                                 1000000000000,
                                                 10000000000000,
                                                 100000000000000,
                                                 1000000000000000,
                                                 10000000000000000,
                                                 100000000000000000,
                                                 1000000000000000000,
                                                 10000000000000000000ULL};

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
    value = value * kIntegerPowersOfTen[digits] + valueOfEightDigits(word);
    pos += digits;
    if (digits < 8) return pos;
  }
  for (; pos != end && isDigit(*pos); ++pos) {
    if (++count > kMostDigits) return pos;
    value = value * 10 + static_cast<unsigned>(*pos - '0');
  }
  return pos;
}

// readShortDecimal of a line alone, its value put into `value` when it has one.
bool readShortDecimalInto(std::string_view line, Separators separators, double& value) {
  const std::optional<double> alone = readShortDecimal(line, separators);
  if (alone) value = *alone;
  return alone.has_value();
}

#if defined(__SSE2__)

static_assert(std::endian::native == std::endian::little);

// Bit i is set when byte i of the 32 from `from` is not one of the digits 0 to 9.
std::uint32_t notDigitBits(const char* from) {
  // The digits are moved to the bottom of the signed range, -128 to -119, and all else above.
  const __m128i shift = _mm_set1_epi8(static_cast<char>(128 - '0'));
  const __m128i bound = _mm_set1_epi8(static_cast<char>(-128 + 10));
  const auto digitBits = [&](const char* at) {
    const __m128i bytes =
        _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), shift);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, bound)));
  };
  return ~(digitBits(from) | digitBits(from + 16) << 16);
}

// The highest `n` bytes of a word, for n from 0 to 8.
constexpr auto kHighBytes = [] {
  struct Masks {
    std::uint64_t of[9];
  } masks{};
  for (int n = 1; n <= 8; ++n) masks.of[n] = ~0ULL << (8 * (8 - n));
  return masks;
}();

// The value of the `count` digits, at most 8 × Words, that end at `end`: the 8 × Words bytes
// before `end` with those in front of the digits taken as '0', so that every count costs the
// same words.
template <int Words>
std::uint64_t valueOfDigitsBefore(const char* end, int count) {
  std::uint64_t value = 0;
  for (int word = 0; word < Words; ++word) {
    std::uint64_t bytes;
    std::memcpy(&bytes, end - 8 * (Words - word), sizeof bytes);
    const std::uint64_t keep = kHighBytes.of[std::clamp(count - 8 * (Words - 1 - word), 0, 8)];
    value = value * 100000000 + valueOfEightDigits((bytes & keep) | (kZeroDigits & ~keep));
  }
  return value;
}

// The whole number w times kScaleUp[p + 22], divided by kScaleDown[p + 22], is w × 10^p: for
// each p one of the two is 1, which changes nothing, so the other one is the single rounding,
// without a branch on the sign of p.
constexpr auto kScales = [] {
  struct Scales {
    double up[2 * kLargestExactPower + 1];
    double down[2 * kLargestExactPower + 1];
  } scales{};
  for (int p = -kLargestExactPower; p <= kLargestExactPower; ++p) {
    scales.up[p + kLargestExactPower] = p > 0 ? kExactPowersOfTen[p] : 1.0;
    scales.down[p + kLargestExactPower] = p < 0 ? kExactPowersOfTen[-p] : 1.0;
  }
  return scales;
}();

// readShortDecimal of `line`, which lies inside `all`. Where `all` has 25 bytes before the line
// and 33 from its start on, one classification of 32 bytes finds the digits, the separator and
// the exponent, and the integer and fraction digits are each read from the words that end with
// them. The texts of a file vary in length, sign and exponent from line to line, and branching
// on each character would mispredict on nearly every line. Anything else is left to
// readShortDecimal, so both readings accept the same texts. The value comes back through
// `value`, not as an optional: an optional is put together in memory piece by piece and read
// back whole, which the processor cannot forward from its stores.
[[gnu::always_inline]] inline bool readShortDecimalWithin(std::string_view line,
                                                          std::string_view all,
                                                          Separators separators, double& value) {
  const auto readAlone = [&] { return readShortDecimalInto(line, separators, value); };
  const char* pos = line.data();
  const char* const end = pos + line.size();
  if (pos - all.data() < 25 || all.data() + all.size() - pos < 33) return readAlone();
  // An empty line's first byte may be a line end or the next line: then the end check fails.
  const bool negative = *pos == '-';
  pos += *pos == '-' || *pos == '+' ? 1 : 0;
  const std::uint32_t stops = notDigitBits(pos);
  const int wholeDigits = std::countr_zero(stops);
  if (wholeDigits > 16) return readAlone();
  const char next = pos[wholeDigits];
  const bool separated =
      next == separators.first || next == separators.second || next == separators.third;
  const int fractionBegin = wholeDigits + (separated ? 1 : 0);
  const int fractionDigits = separated ? std::countr_zero(stops >> fractionBegin) : 0;
  const int count = wholeDigits + fractionDigits;
  if (count == 0 || count > kMostDigits) return readAlone();
  const int digitsEnd = fractionBegin + fractionDigits;
  // The words a part needs: within one file the parts keep much the same lengths, so these
  // branches go the same way from line to line, and a whole number reads one word, not five.
  std::uint64_t digits = wholeDigits <= 8 ? valueOfDigitsBefore<1>(pos + wholeDigits, wholeDigits)
                                          : valueOfDigitsBefore<2>(pos + wholeDigits, wholeDigits);
  if (fractionDigits != 0) {
    digits = digits * kIntegerPowersOfTen[fractionDigits] +
             valueOfDigitsBefore<3>(pos + digitsEnd, fractionDigits);
  }

  int power = -fractionDigits;
  const char* after = pos + digitsEnd;
  if ((*after | 0x20) == 'e') {
    const char* exponentText = after + 1;
    const bool negativeExponent = *exponentText == '-';
    exponentText += *exponentText == '-' || *exponentText == '+' ? 1 : 0;
    const int exponentDigits = std::countr_zero(stops >> (exponentText - pos));
    if (exponentDigits == 0 || exponentDigits > 3) return readAlone();
    const int first = exponentText[0] - '0';
    const int second = exponentText[1] - '0';
    const int third = exponentText[2] - '0';
    const int exponent = exponentDigits == 1   ? first
                         : exponentDigits == 2 ? first * 10 + second
                                               : first * 100 + second * 10 + third;
    power += negativeExponent ? -exponent : exponent;
    after = exponentText + exponentDigits;
  }
  if (after != end || digits > kLargestExactInteger || power < -kLargestExactPower ||
      power > kLargestExactPower)
    return readAlone();

  const double magnitude = static_cast<double>(digits) * kScales.up[power + kLargestExactPower] /
                           kScales.down[power + kLargestExactPower];
  // The sign is set as a bit: a branch on it would mispredict on every other line of a file.
  value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) | std::uint64_t{negative}
                                                                              << 63);
  return true;
}

#else

bool readShortDecimalWithin(std::string_view line, std::string_view, Separators separators,
                            double& value) {
  return readShortDecimalInto(line, separators, value);
}

#endif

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
  // Zero comes out with its sign, as in the full reading.
  if (digits > kLargestExactInteger) return std::nullopt;
  if (power < -kLargestExactPower || power > kLargestExactPower) return std::nullopt;

  const double whole = static_cast<double>(digits);
  const double magnitude =
      power < 0 ? whole / kExactPowersOfTen[-power] : whole * kExactPowersOfTen[power];
  return negative ? -magnitude : magnitude;
}

int readShortDecimalLines(const LineBuffer& lines, int first, int last, Separators separators,
                          double* values) {
  const std::string_view all = lines.characters();
  for (int line = first; line < last; ++line) {
    if (!readShortDecimalWithin(lines[line], all, separators, values[line - first])) return line;
  }
  return last;
}

}  // namespace perceptron
