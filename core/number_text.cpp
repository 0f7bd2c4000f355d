#include "core/number_text.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "core/errors.h"
#include "core/messages.h"

namespace perceptron {

namespace {

// The one setting taken from the system; the window sets it at start-up and on a locale change.
std::atomic<char>& separatorSetting() {
  static std::atomic<char> separator{'.'};
  return separator;
}

// A finite, non-zero magnitude rounded to at most 15 significant digits: 0.digits × 10^exponent.
struct DecimalForm {
  char digits[18];
  int count;
  int exponent;
};

// Rounding to 18 digits first and then to 15 is deliberate: it is how every text of the program
// has been made, and it can round up where a single rounding would not (7.18329425461908499...
// becomes 7.18329425461909).
DecimalForm decimalForm(double magnitude) {
  // "d.ddddddddddddddddde±xx[x]": 18 correctly rounded significant digits.
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
  DecimalForm form;
  form.digits[0] = text[0];
  for (int i = 1; i < 18; ++i) form.digits[i] = text[i + 1];
  const char* exponentStart = text + 20;
  if (*exponentStart == '+') ++exponentStart;
  int scientificExponent = 0;
  std::from_chars(exponentStart, written.ptr, scientificExponent);
  form.exponent = scientificExponent + 1;

  if (form.digits[15] >= '5') {
    int i = 14;
    while (i >= 0 && form.digits[i] == '9') form.digits[i--] = '0';
    if (i >= 0) {
      ++form.digits[i];
    } else {
      form.digits[0] = '1';
      ++form.exponent;
    }
  }
  int count = 15;
  while (count > 1 && form.digits[count - 1] == '0') --count;
  form.count = count;
  return form;
}

// Writes INF or NAN for a value that is not finite; returns nullptr for a finite one.
char* writeSpecial(char* out, double value) {
  if (std::isnan(value)) {
    *out++ = 'N';
    *out++ = 'A';
    *out++ = 'N';
    return out;
  }
  if (std::isinf(value)) {
    if (value < 0) *out++ = '-';
    *out++ = 'I';
    *out++ = 'N';
    *out++ = 'F';
    return out;
  }
  return nullptr;
}

char* writeExponentDigits(char* out, int magnitude, int minimumDigits) {
  char digits[8];
  const auto written = std::to_chars(digits, digits + sizeof digits, magnitude);
  for (auto width = written.ptr - digits; width < minimumDigits; ++width) *out++ = '0';
  for (const char* d = digits; d != written.ptr; ++d) *out++ = *d;
  return out;
}

char* fill(char* out, char c, int count) {
  for (int i = 0; i < count; ++i) *out++ = c;
  return out;
}

char* copy(char* out, const char* from, int count) {
  for (int i = 0; i < count; ++i) *out++ = from[i];
  return out;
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

// Significant digits handed to from_chars. Beyond them a single sticky digit stands for the
// rest; every rounding boundary of a double has fewer significant digits than this, so the
// nearest double stays the same while the text on the stack stays bounded.
constexpr int kKeptDigits = 800;

// Decimal orders past which no from_chars call is needed: 10^4933 exceeds every long double and
// 10^-400 lies below half of the smallest subnormal double.
constexpr std::int64_t kBeyondExtendedOrder = 4933;
constexpr std::int64_t kBelowSubnormalOrder = -400;

}  // namespace

void setDecimalSeparator(char separator) {
  separatorSetting().store(separator, std::memory_order_relaxed);
}

char decimalSeparator() { return separatorSetting().load(std::memory_order_relaxed); }

std::string generalText(double value) {
  char text[32];
  char* out = text;
  if (char* end = writeSpecial(out, value)) return std::string(text, end);
  if (value == 0) return std::string(1, '0');
  if (std::signbit(value)) *out++ = '-';

  const DecimalForm form = decimalForm(std::fabs(value));
  const char separator = decimalSeparator();
  const int p = form.exponent;
  const int n = form.count;
  if (p >= 1 && p <= 15) {
    if (n <= p) {
      out = copy(out, form.digits, n);
      out = fill(out, '0', p - n);
    } else {
      out = copy(out, form.digits, p);
      *out++ = separator;
      out = copy(out, form.digits + p, n - p);
    }
  } else if (p >= -3 && p <= 0) {
    *out++ = '0';
    *out++ = separator;
    out = fill(out, '0', -p);
    out = copy(out, form.digits, n);
  } else {
    *out++ = form.digits[0];
    if (n > 1) {
      *out++ = separator;
      out = copy(out, form.digits + 1, n - 1);
    }
    *out++ = 'E';
    if (p - 1 < 0) *out++ = '-';
    out = writeExponentDigits(out, p - 1 < 0 ? 1 - p : p - 1, 1);
  }
  return std::string(text, out);
}

std::string scientificText(double value) {
  char text[32];
  char* out = text;
  if (char* end = writeSpecial(out, value)) return std::string(text, end);

  DecimalForm form{};
  if (value == 0) {
    form.digits[0] = '0';
    form.count = 1;
    form.exponent = 1;
  } else {
    if (std::signbit(value)) *out++ = '-';
    form = decimalForm(std::fabs(value));
  }
  *out++ = form.digits[0];
  *out++ = decimalSeparator();
  out = copy(out, form.digits + 1, form.count - 1);
  out = fill(out, '0', 15 - form.count);
  *out++ = 'E';
  const int exponent = form.exponent - 1;
  *out++ = exponent < 0 ? '-' : '+';
  out = writeExponentDigits(out, exponent < 0 ? -exponent : exponent, 3);
  return std::string(text, out);
}

std::string integerText(std::int32_t value) {
  char text[16];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

double numberFromText(std::string_view text) {
  const char separator = decimalSeparator();
  const char* pos = text.data();
  const char* const end = pos + text.size();

  while (pos != end && *pos == ' ') ++pos;
  bool negative = false;
  if (pos != end && (*pos == '+' || *pos == '-')) {
    negative = *pos == '-';
    ++pos;
  }

  // The integer and fraction digits as one decimal integer, leading zeros dropped and trailing
  // zeros folded into the exponent.
  // Room for the kept digits, a sticky digit, 'e' and the exponent.
  char digits[kKeptDigits + 32];
  int kept = 0;
  bool droppedNonZero = false;
  std::int64_t significant = 0;  // significant digits seen, kept or not
  std::int64_t pendingZeros = 0;
  std::int64_t fractionDigits = 0;
  bool mantissaTaken = false;
  auto takeDigit = [&](char c) {
    if (c == '0') {
      if (significant != 0) ++pendingZeros;
      return;
    }
    for (; pendingZeros > 0; --pendingZeros, ++significant) {
      if (kept < kKeptDigits) digits[kept++] = '0';
    }
    if (kept < kKeptDigits) {
      digits[kept++] = c;
    } else {
      droppedNonZero = true;
    }
    ++significant;
  };

  for (; pos != end && isDigit(*pos); ++pos) {
    takeDigit(*pos);
    mantissaTaken = true;
  }
  if (pos != end && *pos == separator) {
    ++pos;
    mantissaTaken = true;
    for (; pos != end && isDigit(*pos); ++pos) {
      takeDigit(*pos);
      ++fractionDigits;
    }
  }
  if (!mantissaTaken) notAFloat(text);

  std::int64_t exponent = 0;
  if (pos != end && (*pos == 'E' || *pos == 'e')) {
    ++pos;
    bool exponentNegative = false;
    if (pos != end && (*pos == '+' || *pos == '-')) {
      exponentNegative = *pos == '-';
      ++pos;
    }
    // The digit that brings the running value to 500 or more is the last one read; a digit
    // after it is left for the end check, which refuses it.
    for (; pos != end && isDigit(*pos) && exponent < 500; ++pos)
      exponent = exponent * 10 + (*pos - '0');
    if (exponentNegative) exponent = -exponent;
  }
  while (pos != end && *pos == ' ') ++pos;
  if (pos != end) notAFloat(text);

  const double signedZero = negative ? -0.0 : 0.0;
  if (significant == 0) return signedZero;

  // The value is 0.d1d2...dsignificant × 10^order.
  const std::int64_t scale = exponent - fractionDigits + pendingZeros;
  const std::int64_t order = significant + scale;
  if (order > kBeyondExtendedOrder) notAFloat(text);
  if (order < kBelowSubnormalOrder) return signedZero;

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
    // Out of range below one is an underflow, which is silent.
    if (order <= 0) return signedZero;
    long double extended = 0;
    const auto wide = std::from_chars(digits, out, extended);
    if (wide.ec == std::errc{}) throw FloatingPointError(FloatingPointFault::Overflow);
    notAFloat(text);
  }
  return negative ? -magnitude : magnitude;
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
