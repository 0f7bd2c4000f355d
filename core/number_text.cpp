// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

#include "core/errors.h"
#include "core/messages.h"
#include "core/short_decimal.h"

namespace perceptron {

namespace {

// The one setting taken from the system; the window sets it at start-up and on a locale change.
std::atomic<char>& separatorSetting() {
  static std::atomic<char> separator{'.'};
  return separator;
}

// A finite, non-zero magnitude rounded to at most 15 significant digits: 0.digits × 10^exponent.
// The digits beyond count are '0' up to the end of the array, so that texts can copy whole
// blocks of them and keep only what they need.
struct DecimalForm {
  char digits[32];
  int count;
  int exponent;
};

// Reads the exponent after the 'e' of a scientific text made by std::to_chars.
int scientificExponent(const char* from, const char* end) {
  if (*from == '+') ++from;
  int exponent = 0;
  std::from_chars(from, end, exponent);
  return exponent;
}

// Sixteen digit characters held in two registers, the first digit in the lowest byte of low.
// Rounding works on them as words: the number of digits to carry through or to drop differs
// from value to value, and a loop over single characters would mispredict on nearly each one.
static_assert(std::endian::native == std::endian::little);

struct DigitWords {
  std::uint64_t low;
  std::uint64_t high;
};

constexpr std::uint64_t repeated(char c) {
  return 0x0101010101010101ULL * static_cast<std::uint8_t>(c);
}

std::uint64_t loadWord(const char* from) {
  std::uint64_t word;
  std::memcpy(&word, from, sizeof word);
  return word;
}

// The bytes of a word from index `from` (0 to 8) on.
std::uint64_t bytesFrom(int from) { return from >= 8 ? 0 : ~0ULL << (8 * from); }

// Replaces digits `from` to 15 by '0'.
DigitWords zerosFrom(DigitWords words, int from) {
  const std::uint64_t lowMask = bytesFrom(from);
  const std::uint64_t highMask = bytesFrom(from < 8 ? 0 : from - 8);
  return {(words.low & ~lowMask) | (repeated('0') & lowMask),
          (words.high & ~highMask) | (repeated('0') & highMask)};
}

// How many of the first 15 digits remain when the trailing ones equal to c are left off.
int lengthWithout(DigitWords words, char c) {
  const std::uint64_t high = (words.high ^ repeated(c)) & 0x00FFFFFFFFFFFFFFULL;
  if (high != 0) return 8 + (71 - std::countl_zero(high)) / 8;
  const std::uint64_t low = words.low ^ repeated(c);
  if (low != 0) return (71 - std::countl_zero(low)) / 8;
  return 0;
}

// Keeps the first 15 digits, adds one to them when roundUp (the carry running leftwards, out of
// the first digit into the exponent) and leaves off trailing zeros.
void cutToFifteen(DecimalForm& form, DigitWords words, bool roundUp, int exponent) {
  words = zerosFrom(words, 15);
  if (roundUp) {
    const int kept = lengthWithout(words, '9');
    words = zerosFrom(words, kept);
    if (kept == 0) {
      words.low += 1;  // '0' becomes '1'
      ++exponent;
    } else if (kept <= 8) {
      words.low += 1ULL << (8 * (kept - 1));
    } else {
      words.high += 1ULL << (8 * (kept - 9));
    }
  }
  std::memcpy(form.digits, &words.low, 8);
  std::memcpy(form.digits + 8, &words.high, 8);
  std::memset(form.digits + 16, '0', sizeof form.digits - 16);
  form.count = lengthWithout(words, '0');
  form.exponent = exponent;
}

// The significant digits of a scientific text "d.ddd...", as many as count, the rest '0'.
// text must be readable for 18 characters.
DigitWords digitWords(const char* text, int count) {
  DigitWords words{static_cast<std::uint8_t>(text[0]) | loadWord(text + 2) << 8,
                   loadWord(text + 9)};
  return zerosFrom(words, count);
}

// Rounding to 18 digits first and then to 15 is deliberate: it is how every text of the program
// has been made, and it can round up where a single rounding would not (7.18329425461908499...
// becomes 7.18329425461909).
DecimalForm decimalFormFromEighteenDigits(double magnitude) {
  // "d.ddddddddddddddddde±xx[x]": 18 correctly rounded significant digits.
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
  const DigitWords words = digitWords(text, 16);
  DecimalForm form;
  cutToFifteen(form, words, text[16] >= '5', scientificExponent(text + 20, written.ptr) + 1);
  return form;
}

// The shortest text S of a normal double x is, among the texts of its length that read back as
// x, the one nearest to x. Counted in units of the nineteenth significant digit, S is thus
// within 50 of x when it has 17 digits, within 500 when it has 16, and within half a unit in
// the last place, less than 1112, when it has fewer. The eighteen-digit rounding rounds the
// sixteenth digit up exactly when digits 16 to 19 of x reach 4995. So digit 16 of S decides as
// it stands, except when S has 16 digits and ends in 5: only then can x lie on either side, and
// only then is the slower fixed-precision conversion needed. S has no trailing zeros, so a
// 17-digit S never has digits 16 and 17 equal to 50.
bool decimalFormFromShortest(double magnitude, DecimalForm& form) {
  // A subnormal reads back from far fewer digits, which may then lie far from it.
  if (magnitude < std::numeric_limits<double>::min()) return false;
  // "d[.dddd]e±xx[x]" with at most 17 digits and no trailing zeros.
  char text[32] = {};
  const char* const end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific).ptr;
  const char* const e = end[-4] == 'e' ? end - 4 : end - 5;
  const int count = e == text + 1 ? 1 : static_cast<int>(e - text) - 1;
  const char sixteenth = count >= 16 ? text[16] : '0';
  if (count == 16 && sixteenth == '5') return false;
  cutToFifteen(form, digitWords(text, count), sixteenth >= '5', scientificExponent(e + 1, end) + 1);
  return true;
}

DecimalForm decimalForm(double magnitude) {
  DecimalForm form;
  if (decimalFormFromShortest(magnitude, form)) return form;
  return decimalFormFromEighteenDigits(magnitude);
}

// Writes INF or NAN for a value that is not finite; returns nullptr for a finite one.
char* writeSpecial(char* out, double value) {
  if (std::isnan(value)) {
    std::memcpy(out, "NAN", 3);
    return out + 3;
  }
  if (std::isinf(value)) {
    if (value < 0) *out++ = '-';
    std::memcpy(out, "INF", 3);
    return out + 3;
  }
  return nullptr;
}

// The exponent of a General text: a minus sign when negative, no plus sign, no leading zeros.
char* writeGeneralExponent(char* out, int exponent) {
  *out++ = 'E';
  if (exponent < 0) *out++ = '-';
  return std::to_chars(out, out + 3, exponent < 0 ? -exponent : exponent).ptr;
}

// The exponent of a Scientific text: always a sign and at least three digits.
char* writeScientificExponent(char* out, int exponent) {
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 100) *out++ = '0';
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 3, magnitude).ptr;
}

[[noreturn]] void notAFloat(std::string_view text) {
  throw ConversionError(messages::notValidFloat(text));
}

[[noreturn]] void notAnInteger(std::string_view text) {
  throw ConversionError(messages::notValidInteger(text));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A text that follows the number grammar, taken apart. The mantissa runs from the first digit
// or separator after the sign to the end of its digits; the number ends after the exponent.
struct NumberParts {
  bool negative = false;
  const char* mantissa = nullptr;
  const char* mantissaEnd = nullptr;
  const char* separator = nullptr;
  const char* numberEnd = nullptr;
  bool nonZero = false;
  int exponent = 0;
};

NumberParts splitNumber(std::string_view text, char separator) {
  const char* pos = text.data();
  const char* const end = pos + text.size();
  NumberParts parts;

  while (pos != end && *pos == ' ') ++pos;
  if (pos != end && (*pos == '+' || *pos == '-')) {
    parts.negative = *pos == '-';
    ++pos;
  }
  parts.mantissa = pos;
  for (; pos != end && isDigit(*pos); ++pos) parts.nonZero |= *pos != '0';
  if (pos != end && *pos == separator) {
    parts.separator = pos++;
    for (; pos != end && isDigit(*pos); ++pos) parts.nonZero |= *pos != '0';
  }
  if (pos == parts.mantissa) notAFloat(text);
  parts.mantissaEnd = pos;

  if (pos != end && (*pos == 'E' || *pos == 'e')) {
    ++pos;
    bool negativeExponent = false;
    if (pos != end && (*pos == '+' || *pos == '-')) {
      negativeExponent = *pos == '-';
      ++pos;
    }
    // The digit that brings the running value to 500 or more is the last one read; a digit
    // after it is left for the end check, which refuses it.
    int exponent = 0;
    for (; pos != end && isDigit(*pos) && exponent < 500; ++pos) {
      exponent = exponent * 10 + (*pos - '0');
    }
    parts.exponent = negativeExponent ? -exponent : exponent;
  }
  parts.numberEnd = pos;
  while (pos != end && *pos == ' ') ++pos;
  if (pos != end) notAFloat(text);
  return parts;
}

// The common case: a short text of non-zero value within the double range, with a full stop for
// the separator. from_chars reads it as it stands and only what it leaves over is checked here;
// nullopt leaves the text to the full reading, which also gives every error. No text this short
// with an exponent beyond the 500 rule and a non-zero value lies within the double range, so
// that rule needs no check here.
constexpr std::size_t kQuickLength = 64;

std::optional<double> readQuickly(std::string_view text) {
  const char* pos = text.data();
  const char* const end = pos + text.size();
  while (pos != end && *pos == ' ') ++pos;
  bool negative = false;
  if (pos != end && (*pos == '+' || *pos == '-')) {
    negative = *pos == '-';
    ++pos;
  }
  // from_chars would also take a second sign, "inf" or "nan".
  if (pos == end || !(isDigit(*pos) || *pos == '.')) return std::nullopt;
  double magnitude = 0;
  const auto read = std::from_chars(pos, end, magnitude);
  if (read.ec != std::errc{} || magnitude == 0) return std::nullopt;

  // An exponent letter left unread (one without digits, or a second one) goes to the full
  // reading too.
  pos = read.ptr;
  while (pos != end && *pos == ' ') ++pos;
  if (pos != end) return std::nullopt;
  return negative ? -magnitude : magnitude;
}

// Significant digits handed to from_chars for a long text. Beyond them a single sticky digit
// stands for the rest; every rounding boundary of a double has fewer significant digits than
// this, so the nearest double stays the same while the text on the stack stays bounded.
constexpr int kKeptDigits = 800;

// Decimal orders past which no conversion is needed: 10^4933 exceeds every long double and
// 10^-400 lies below half of the smallest subnormal double.
constexpr std::int64_t kBeyondExtendedOrder = 4933;

// The text the largest double is written as.
constexpr long double kLargestWrittenDouble = 1.79769313486232E308L;
constexpr std::int64_t kBelowSubnormalOrder = -400;

// The magnitude of any valid text of non-zero digits. The digits are condensed to at most
// kKeptDigits significant ones plus an exponent, which keeps the decimal order at hand to tell an
// underflow, which is silent, from an overflow.
double readCondensed(std::string_view text, const NumberParts& parts) {
  // Room for the kept digits, a sticky digit, 'e' and the exponent.
  char digits[kKeptDigits + 32];
  int kept = 0;
  bool droppedNonZero = false;
  std::int64_t significant = 0;  // significant digits seen, kept or not
  std::int64_t pendingZeros = 0;
  std::int64_t fractionDigits = 0;
  for (const char* pos = parts.mantissa; pos != parts.mantissaEnd; ++pos) {
    if (pos == parts.separator) continue;
    if (parts.separator != nullptr && pos > parts.separator) ++fractionDigits;
    if (*pos == '0') {
      if (significant != 0) ++pendingZeros;
      continue;
    }
    for (; pendingZeros > 0; --pendingZeros, ++significant) {
      if (kept < kKeptDigits) digits[kept++] = '0';
    }
    if (kept < kKeptDigits) {
      digits[kept++] = *pos;
    } else {
      droppedNonZero = true;
    }
    ++significant;
  }

  // The value is 0.d1d2...dsignificant × 10^order.
  const std::int64_t order = significant + parts.exponent - fractionDigits + pendingZeros;
  if (order > kBeyondExtendedOrder) notAFloat(text);
  if (order < kBelowSubnormalOrder) return 0.0;

  std::int64_t digitsExponent = order - kept;
  if (droppedNonZero) {
    digits[kept++] = '1';
    --digitsExponent;
  }
  char* out = digits + kept;
  *out++ = 'e';
  out = std::to_chars(out, digits + sizeof digits, digitsExponent).ptr;

  double magnitude = 0;
  const auto read = std::from_chars(digits, out, magnitude);
  if (read.ec == std::errc::result_out_of_range) {
    if (order <= 0) return 0.0;
    long double extended = 0;
    const auto wide = std::from_chars(digits, out, extended);
    if (wide.ec != std::errc{}) notAFloat(text);
    // The largest doubles are written rounded up to 15 digits, past the double range; they
    // read back as the largest double, so that every saved perceptron opens again.
    if (extended <= kLargestWrittenDouble) return std::numeric_limits<double>::max();
    throw FloatingPointError(FloatingPointFault::Overflow);
  }
  return magnitude;
}

}  // namespace

void setDecimalSeparator(char separator) {
  separatorSetting().store(separator, std::memory_order_relaxed);
}

char decimalSeparator() { return separatorSetting().load(std::memory_order_relaxed); }

// The writers need more room than any text takes, so that digits can be copied in blocks of
// fixed size and the end set afterwards.

char* writeGeneralText(char* out, double value) {
  if (char* end = writeSpecial(out, value)) return end;
  if (value == 0) {
    *out = '0';
    return out + 1;
  }
  if (std::signbit(value)) *out++ = '-';

  const DecimalForm form = decimalForm(std::fabs(value));
  const char separator = decimalSeparator();
  const int p = form.exponent;
  const int n = form.count;
  if (p >= 1 && p <= 15) {
    std::memcpy(out, form.digits, 16);
    out += p;
    if (n > p) {
      *out++ = separator;
      std::memcpy(out, form.digits + p, 16);
      out += n - p;
    }
  } else if (p >= -3 && p <= 0) {
    out[0] = '0';
    out[1] = separator;
    std::memcpy(out + 2, "000", 3);
    out += 2 - p;
    std::memcpy(out, form.digits, 16);
    out += n;
  } else {
    *out++ = form.digits[0];
    if (n > 1) {
      *out++ = separator;
      std::memcpy(out, form.digits + 1, 16);
      out += n - 1;
    }
    out = writeGeneralExponent(out, p - 1);
  }
  return out;
}

std::string generalText(double value) {
  char text[kGeneralTextRoom];
  return std::string(text, writeGeneralText(text, value));
}

char* writeScientificText(char* out, double value) {
  if (char* end = writeSpecial(out, value)) return end;

  DecimalForm form;
  if (value == 0) {
    std::memset(form.digits, '0', sizeof form.digits);
    form.exponent = 1;
  } else {
    if (std::signbit(value)) *out++ = '-';
    form = decimalForm(std::fabs(value));
  }
  *out++ = form.digits[0];
  *out++ = decimalSeparator();
  std::memcpy(out, form.digits + 1, 14);
  return writeScientificExponent(out + 14, form.exponent - 1);
}

std::string scientificText(double value) {
  char text[kScientificTextRoom];
  return std::string(text, writeScientificText(text, value));
}

char* writeShortestText(char* out, double value) {
  return std::to_chars(out, out + kShortestTextRoom, value).ptr;
}

std::string integerText(std::int32_t value) {
  char text[16];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::string clampedIntegerText(std::int64_t value) {
  const std::int64_t clamped = std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  return integerText(static_cast<std::int32_t>(clamped));
}

std::string countText(std::size_t count) {
  return integerText(static_cast<std::int32_t>(
      std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max())));
}

namespace {

double readNumber(std::string_view text, char separator) {
  if (const std::optional<double> exact = readShortDecimal(text, {separator, separator, separator}))
    return *exact;
  if (text.size() <= kQuickLength && (separator == '.' || separator == ',')) {
    std::optional<double> value;
    if (separator == '.') {
      value = readQuickly(text);
    } else {
      // from_chars knows only the full stop; a full stop in the text must stay unreadable.
      char copy[kQuickLength];
      for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        copy[i] = c == separator ? '.' : c == '.' ? '#' : c;
      }
      value = readQuickly(std::string_view(copy, text.size()));
    }
    if (value) return *value;
  }

  const NumberParts parts = splitNumber(text, separator);
  const double magnitude = parts.nonZero ? readCondensed(text, parts) : 0.0;
  return parts.negative ? -magnitude : magnitude;
}

}  // namespace

double numberFromText(std::string_view text) { return readNumber(text, decimalSeparator()); }

double numberFromText(std::string_view text, char separator) { return readNumber(text, separator); }

double numberFromFileText(std::string_view text) {
  const char current = decimalSeparator();
  if (const std::optional<double> exact = readShortDecimal(text, {'.', ',', current}))
    return *exact;
  for (const char c : text) {
    if (c == '.' || c == ',' || c == current) return readNumber(text, c);
  }
  return readNumber(text, current);
}

int readFileNumberLines(const LineBuffer& lines, int first, int last, double* values) {
  return readShortDecimalLines(lines, first, last, {'.', ',', decimalSeparator()}, values);
}

std::int32_t integerFromText(std::string_view text) {
  const char* pos = text.data();
  const char* const end = pos + text.size();
  while (pos != end && *pos == ' ') ++pos;
  if (pos == end) notAnInteger(text);

  const char first = *pos;
  const bool hexadecimal = first == '$' || first == 'x' || first == 'X' ||
                           (first == '0' && end - pos >= 2 && (pos[1] == 'x' || pos[1] == 'X'));
  if (hexadecimal) {
    pos += first == '0' ? 2 : 1;
    if (pos == end) notAnInteger(text);
    std::uint32_t pattern = 0;
    int significantDigits = 0;
    for (; pos != end; ++pos) {
      const int digit = hexDigitValue(*pos);
      if (digit < 0) notAnInteger(text);
      if (significantDigits != 0 || digit != 0) ++significantDigits;
      if (significantDigits > 8) notAnInteger(text);
      pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(pattern);
  }

  bool negative = false;
  if (first == '+' || first == '-') {
    negative = first == '-';
    ++pos;
  }
  if (pos == end) notAnInteger(text);
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  for (; pos != end; ++pos) {
    if (!isDigit(*pos)) notAnInteger(text);
    magnitude = magnitude * 10 + (*pos - '0');
    if (magnitude > limit) notAnInteger(text);
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace perceptron
