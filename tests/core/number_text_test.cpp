// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "tests/support/failure.h"

namespace perceptron {
namespace {

using testing::failsWith;

// Expected texts below are written with a comma; this puts the separator under test in its place.
std::string withSeparator(std::string text, char separator) {
  // Replaces each comma in the text, so an expected text must not use one for anything but the
  // separator. With a comma under test the text stays as it is.
  std::replace(text.begin(), text.end(), ',', separator);
  return text;
}

// The separator is state shared by the whole process. Tests here start with a comma, which lets
// them use the tables as written, and give back the full stop so that a test run later does not
// depend on the order.
class NumberTextTest : public ::testing::Test {
 protected:
  void SetUp() override { setDecimalSeparator(','); }
  void TearDown() override { setDecimalSeparator('.'); }
};

// Runs a check once under each separator the program meets in practice.
template <typename Check>
void underBothSeparators(Check check) {
  // The full stop comes last and stays set after the loop. A check placed after a call of this
  // helper therefore runs under the full stop unless it sets a separator itself.
  for (const char separator : {',', '.'}) {
    SCOPED_TRACE(std::string("separator ") + separator);
    setDecimalSeparator(separator);
    check(separator);
  }
}

struct FormattedCase {
  const char* name;
  double value;
  const char* general;
  const char* scientific;
};

// Takes a pointer range because the tables differ in length. Both writers are checked against the
// same value, so a row also shows that they agree on the rounded digits.
void expectTexts(const FormattedCase* begin, const FormattedCase* end) {
  underBothSeparators([&](char separator) {
    for (const auto* c = begin; c != end; ++c) {
      SCOPED_TRACE(c->name);
      EXPECT_EQ(generalText(c->value), withSeparator(c->general, separator));
      EXPECT_EQ(scientificText(c->value), withSeparator(c->scientific, separator));
    }
  });
}

// Both forms show 15 significant digits; the general one drops trailing zeros, the scientific one
// keeps 14 digits behind the separator and at least three in the exponent. The last row pins the
// rounding in two steps: 7.183294254619085 is stored slightly below that decimal, 18 digits bring
// it back to ...08500, and the sixteenth digit 5 then rounds up to ...09.
TEST_F(NumberTextTest, WritesTheReferenceValues) {
  const FormattedCase cases[] = {
      {"zero", 0.0, "0", "0,00000000000000E+000"},
      {"negative zero", -0.0, "0", "0,00000000000000E+000"},
      {"hundred", 100.0, "100", "1,00000000000000E+002"},
      {"minus one and a half", -1.5, "-1,5", "-1,50000000000000E+000"},
      {"sum with binary residue", 0.1 + 0.2, "0,3", "3,00000000000000E-001"},
      {"two thirds", 2.0 / 3.0, "0,666666666666667", "6,66666666666667E-001"},
      {"ten to minus four", 0.0001, "0,0001", "1,00000000000000E-004"},
      {"just below ten to minus four, rounds up", 0.00009999999999999995, "0,0001",
       "1,00000000000000E-004"},
      {"just below ten to minus four, stays", 0.0000999999999999999, "9,99999999999999E-5",
       "9,99999999999999E-005"},
      {"ten to minus five", 0.00001, "1E-5", "1,00000000000000E-005"},
      {"fixed with fraction", 123456.789, "123456,789", "1,23456789000000E+005"},
      {"seventeen digits, negative", -123456789012345.67, "-123456789012346",
       "-1,23456789012346E+014"},
      {"fifteen nines", 999999999999999.0, "999999999999999", "9,99999999999999E+014"},
      {"fifteen nines and a half", 999999999999999.5, "1E15", "1,00000000000000E+015"},
      {"sixteen digits", 1234567890123456.0, "1,23456789012346E15", "1,23456789012346E+015"},
      {"small negative", -2.5e-7, "-2,5E-7", "-2,50000000000000E-007"},
      {"largest double", std::numeric_limits<double>::max(), "1,79769313486232E308",
       "1,79769313486232E+308"},
      {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324",
       "4,94065645841247E-324"},
      {"two roundings carry where one would not", 7.183294254619085, "7,18329425461909",
       "7,18329425461909E+000"},
  };
  expectTexts(std::begin(cases), std::end(cases));
}

// The general form is fixed when the exponent of the rounded number lies from -4 to 14. Rounding
// has to come first: 999999999999999.5 has the exponent 14 before rounding but becomes 1E15, and
// 0.00009999999999999995 rises into the fixed range as 0,0001.
TEST_F(NumberTextTest, ChoosesFixedOrScientificAfterRounding) {
  const FormattedCase cases[] = {
      {"one", 1.0, "1", "1,00000000000000E+000"},
      {"ten to fourteen", 1e14, "100000000000000", "1,00000000000000E+014"},
      {"ten to fifteen", 1e15, "1E15", "1,00000000000000E+015"},
      {"fifteen digits with fraction", 12345678901234.5, "12345678901234,5",
       "1,23456789012345E+013"},
      {"ten to minus three", 0.001, "0,001", "1,00000000000000E-003"},
      {"just above ten to minus four", 0.00012345, "0,00012345", "1,23450000000000E-004"},
      {"one tenth", 0.1, "0,1", "1,00000000000000E-001"},
      {"large scientific with fraction", 1.5e300, "1,5E300", "1,50000000000000E+300"},
      {"small scientific, three exponent digits", 1e-100, "1E-100", "1,00000000000000E-100"},
      {"ten to minus ten", 1e-10, "1E-10", "1,00000000000000E-010"},
      {"smallest normal", 2.2250738585072014e-308, "2,2250738585072E-308", "2,22507385850720E-308"},
      {"subnormal keeps only its own precision", 1e-310, "9,99999999999997E-311",
       "9,99999999999997E-311"},
      {"twice the smallest subnormal", 2 * std::numeric_limits<double>::denorm_min(),
       "9,88131291682493E-324", "9,88131291682493E-324"},
  };
  expectTexts(std::begin(cases), std::end(cases));
}

// A carry can shorten the general text or change the exponent. In 1.2999999999999998 the sixteenth
// digit 9 rounds the run of nines before it up, leaving 1,3 after the zeros are dropped. In
// 1.2345678901234549 the sixteenth digit is 4, and the 9 behind it must not push it up.
TEST_F(NumberTextTest, CarriesThroughAllDigits) {
  const FormattedCase cases[] = {
      {"carry to ten", 9.9999999999999995, "10", "1,00000000000000E+001"},
      {"negative carry to ten", -9.9999999999999995, "-10", "-1,00000000000000E+001"},
      {"carry to one", 0.99999999999999995, "1", "1,00000000000000E+000"},
      {"carry to hundred", 99.999999999999995, "100", "1,00000000000000E+002"},
      {"carry inside the digits", 1.2999999999999998, "1,3", "1,30000000000000E+000"},
      {"sixteenth digit below five stays", 1.2345678901234549, "1,23456789012345",
       "1,23456789012345E+000"},
      {"sixteenth digit five rounds up", 1.2345678901234551, "1,23456789012346",
       "1,23456789012346E+000"},
      {"carry across ten to minus four into fixed", 0.000099999999999999995, "0,0001",
       "1,00000000000000E-004"},
      {"carry into exponent ten", 9.9999999999999995e9, "10000000000", "1,00000000000000E+010"},
      {"carry into exponent hundred", 9.9999999999999995e99, "1E100", "1,00000000000000E+100"},
  };
  expectTexts(std::begin(cases), std::end(cases));
}

// A NaN loses its sign, an infinity keeps it. These texts go one way: numberFromText refuses INF
// and NAN.
TEST_F(NumberTextTest, WritesInfinityAndNaNWithoutDigits) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const FormattedCase cases[] = {
      {"infinity", infinity, "INF", "INF"},
      {"negative infinity", -infinity, "-INF", "-INF"},
      {"NaN", nan, "NAN", "NAN"},
      {"negative NaN", -nan, "NAN", "NAN"},
  };
  expectTexts(std::begin(cases), std::end(cases));
}

// The smallest value has no positive counterpart in 32 bits, so a writer that negates first and
// then prints the digits would fail on that row.
TEST_F(NumberTextTest, WritesIntegersInFull) {
  const struct {
    const char* name;
    std::int32_t value;
    const char* text;
  } cases[] = {
      {"zero", 0, "0"},
      {"positive", 42, "42"},
      {"negative", -42, "-42"},
      {"largest", 2147483647, "2147483647"},
      {"smallest", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(integerText(c.value), c.text);
  }
}

struct ReadCase {
  const char* name;
  std::string text;
  double value;
};

// The grammar is loose about missing parts: a lone separator is zero, and an exponent letter or
// sign without digits means exponent 0. Blanks may stand on both sides. An exponent letter needs a
// digit or a separator before it, so ",E" reads while "E5" is refused.
TEST_F(NumberTextTest, ReadsValidNumbers) {
  const ReadCase cases[] = {
      {"fraction", "1,5", 1.5},
      {"blanks, sign and exponent", "  -1,5e+3  ", -1500.0},
      {"sign and separator only", "+,5", 0.5},
      {"separator without fraction", "5,", 5.0},
      {"lone separator", ",", 0.0},
      {"exponent letter without digits", "1E", 1.0},
      {"exponent sign without digits", "1E-", 1.0},
      {"leading zeros", "007", 7.0},
      {"exponent with leading zeros below the range", "1E-0500", 0.0},
      {"exponent letter in lower case", "2e3", 2000.0},
      {"lone separator and exponent letter", ",E", 0.0},
      {"many fraction digits", "0,1000000000000000055511151231257827", 0.1},
      {"fraction with trailing zeros", "2,50000", 2.5},
      {"integer with trailing zeros", "1200", 1200.0},
      {"fixed below one", "0,0001", 0.0001},
      {"scientific", "1,23456789012346E15", 1.23456789012346e15},
      {"exponent digits up to the limit", "1E-0499", 0.0},
      {"subnormal exponent", "1E-0310", 1e-310},
      {"longer than most texts", "0," + std::string(70, '3'), 1.0 / 3.0},
  };
  underBothSeparators([&](char separator) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(numberFromText(withSeparator(c.text, separator)), c.value);
    }
  });
}

// A result too small for a double is no error, unlike one too large. Half the smallest subnormal
// is about 2.47E-324, so 2,5E-324 rounds up to the subnormal and 2E-324 down to zero.
TEST_F(NumberTextTest, ReadsUnderflowAndSubnormalsSilently) {
  const double smallest = std::numeric_limits<double>::denorm_min();
  const ReadCase cases[] = {
      {"smallest subnormal as written", "4,94065645841247E-324", smallest},
      {"just above half the smallest subnormal", "2,5E-324", smallest},
      {"below half the smallest subnormal", "2E-324", 0.0},
      {"far below the range", "1E-400", 0.0},
      {"subnormal", "1E-310", 1e-310},
      {"smallest normal", "2,2250738585072014E-308", 2.2250738585072014e-308},
      {"many zeros before the digits", "0," + std::string(330, '0') + "1", 0.0},
  };
  underBothSeparators([&](char separator) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const double read = numberFromText(withSeparator(c.text, separator));
      EXPECT_EQ(read, c.value);
      // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign needs its own check.
      EXPECT_FALSE(std::signbit(read));
    }
  });
}

// The sign must survive both a written zero and a number that underflows to zero, such as -1E-400.
// The texts use commas and rely on the separator set in SetUp.
TEST_F(NumberTextTest, KeepsTheSignOfZero) {
  const char* texts[] = {"-0", "-,", "-0,000", "-0E5", "-1E-400", " -2E-324 "};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const double read = numberFromText(text);
    EXPECT_EQ(read, 0.0);
    EXPECT_TRUE(std::signbit(read));
  }
  EXPECT_FALSE(std::signbit(numberFromText("+0")));
}

TEST_F(NumberTextTest, RoundsLongDigitStringsToTheNearestDouble) {
  // 2^53 + 1 lies halfway between two doubles; a non-zero digit far behind decides the rounding.
  const std::string halfway = "9007199254740993,";
  const std::string zeros(900, '0');
  // The neighbours of 9007199254740993 are ...992 and ...994. The tie goes to the even one,
  // ...992, until a 1 in the 901st decimal place breaks it, so digits may not be cut off unseen.
  // The last row is 10^1000 * 10^-1000: reading the digits into a double first would overflow
  // although the value is 1.
  const ReadCase cases[] = {
      {"exact halfway goes to even", halfway + zeros, 9007199254740992.0},
      {"a last digit far behind rounds up", halfway + zeros + "1", 9007199254740994.0},
      {"digits before the separator", "1" + std::string(1000, '0') + "E-1000", 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(numberFromText(c.text), c.value);
  }
}

// The nearest double of a text as from_chars reads it with a full stop: the reference for
// every reading of short texts, whichever way the reader takes.
double nearestDouble(std::string text, char separator) {
  std::replace(text.begin(), text.end(), separator, '.');
  // from_chars accepts neither blanks nor a plus sign, so both are removed first. The text must
  // contain something besides blanks; otherwise the positions found here are npos and substr
  // throws.
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') text.erase(0, 1);
  double value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  // A reference is valid only if from_chars took the whole text and found it in range. A text such
  // as "1E" stops before the letter and cannot be used here, although numberFromText accepts it.
  EXPECT_EQ(read.ec, std::errc{}) << text;
  EXPECT_EQ(read.ptr, text.data() + text.size()) << text;
  // Negating at the end gives -0.0 for a zero with a minus sign, which the comparisons by bits
  // depend on.
  return negative ? -value : value;
}

// Texts on both sides of the bounds of the short reading (15 significant digits, a power of
// ten within ±22) and of its grammar read as the nearest double, bit for bit.
TEST_F(NumberTextTest, ShortTextsReadAsTheNearestDoubleOnEitherSideOfTheExactBounds) {
  // The texts come in pairs around a bound. 1E22 is the largest power of ten a double holds
  // exactly, because 5^22 is below 2^53 and 5^23 is above it; one exact operation on exact
  // operands rounds once and so gives the nearest double. Past the bound a reader needs another
  // way, and the result must not show which way it took.
  const char* const texts[] = {
      "123456789012345",      "1234567890123456",       "999999999999999",
      "9999999999999999",     "0,123456789012345",      "0,1234567890123456",
      "12345678,9012345",     "1,0000000000000000000001", "0,0000000000000000000001",
      "0,00000000000000000000001", "1E22",             "1E23",
      "123456789012345E22",   "123456789012345E-22",    "1,5E-7",
      "7E-23",                "-0,3",                   "+0,1",
      "  0,7  ",              "5,",                     ",5",
      "000000000000000000000012,5", "1,23456789012345E-5", "-9,87654321098765E+15",
      "4,35",                 "0,1",                    "1,7976931348623E+30",
      // The exact reading's own bounds: 2^53, 19 and 20 digits, three and four exponent
      // digits, and digit runs just shorter and longer than the eight read at once.
      "9007199254740992",     "9007199254740993",       "900719925474099,3",
      "9007199254740993E-5",  "1234567890123456789",    "12345678901234567890",
      "0,1234567890123456789", "1E-22",                 "1E-23",
      "1E005",                "1E0005",                 "1234567",
      "12345678",             "123456789",              "1234567812345678",
      "12345678123456781",    "9999999,99999999",       "0,0000000099999999",
      // Zero in every form keeps its sign.
      "0",                    "-0",                     "+0",
      "-0,000",               "0E5",                    "-0E-7",
      "-000000000000000000",  "0,0E-400",               "-0,0E-22",
  };
  underBothSeparators([&](char separator) {
    for (const char* text : texts) {
      const std::string typed = withSeparator(text, separator);
      SCOPED_TRACE(typed);
      const double expected = nearestDouble(typed, separator);
      // Comparing the bits tells -0.0 from 0.0 and shows a difference in the last place, so no
      // tolerance can hide a wrong rounding.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(numberFromText(typed)),
                std::bit_cast<std::uint64_t>(expected));
      // The file reader has to give the same bits for a text in the current separator.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(numberFromFileText(typed)),
                std::bit_cast<std::uint64_t>(expected));
    }
  });
}

// What the program writes reads back as from_chars reads the same text, across magnitudes and
// digit counts.
TEST_F(NumberTextTest, WrittenTextsReadAsTheNearestDouble) {
  // A fixed seed repeats the same values from run to run, so a failure can be reproduced. The
  // generator is captured by reference and runs on, which gives the second separator different
  // values from the first.
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> order(-30, 30);
  std::uniform_int_distribution<int> digits(1, 17);
  underBothSeparators([&](char separator) {
    for (int i = 0; i < 20000; ++i) {
      const double value = mantissa(random) * std::pow(10.0, order(random));
      // The program's own 15 digits, and texts cut to fewer or longer ones.
      char longer[64];
      // The standard conversion writes a small e and an exponent of at least two digits, forms the
      // program's own writer does not use. At most 17 digits with sign, point and exponent fit
      // well within 64 characters.
      const auto written = std::to_chars(longer, longer + sizeof longer, value,
                                         std::chars_format::general, digits(random));
      std::string cut(longer, written.ptr);
      std::replace(cut.begin(), cut.end(), '.', separator);
      for (const std::string& typed : {generalText(value), cut}) {
        // ASSERT leaves the lambda at the first mismatch, so one bad text does not print thousands
        // of failures; the other separator is still tried.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(numberFromText(typed)),
                  std::bit_cast<std::uint64_t>(nearestDouble(typed, separator)))
            << typed;
      }
    }
  });
}

// Typed text is strict: the other separator makes it invalid instead of being skipped or taken for
// digit grouping.
TEST_F(NumberTextTest, ReadsOnlyTheCurrentSeparator) {
  setDecimalSeparator('.');
  EXPECT_EQ(numberFromText("1.5"), 1.5);
  EXPECT_THROW(numberFromText("1,5"), ConversionError);
  // Texts without fraction digits read under either separator.
  EXPECT_EQ(numberFromText("100"), 100.0);
  EXPECT_EQ(numberFromText("1E-5"), 1e-5);

  setDecimalSeparator(',');
  EXPECT_EQ(numberFromText("1,5"), 1.5);
  EXPECT_THROW(numberFromText("1.5"), ConversionError);
  EXPECT_EQ(numberFromText("100"), 100.0);
}

// A perceptron file written under one separator opens under the other; within a line the first
// separator decides, so a second one of either kind is refused as numberFromText refuses it.
TEST_F(NumberTextTest, FileTextReadsEitherSeparator) {
  // The first nonzero digit stands in the 71st decimal place, hence the value 1.5e-71.
  const std::string longFraction = "0." + std::string(70, '0') + "15";
  const struct {
    const char* name;
    std::string text;
    double value;  // NaN: refused with the conversion message
  } cases[] = {
      {"comma", "1,5", 1.5},
      {"full stop", "1.5", 1.5},
      {"negative, blanks around", "  -0.0001 ", -0.0001},
      {"sign and separator only", "+,5", 0.5},
      {"separator without fraction", "5.", 5.0},
      {"lone full stop", ".", 0.0},
      {"exponent after a full stop", "-1.5e+3", -1500.0},
      {"scientific with a comma", "9,99999999999999E-5", 9.99999999999999e-5},
      {"no separator", "-3", -3.0},
      {"longer than the quick path, full stop", longFraction, 1.5e-71},
      {"longer than the quick path, comma", withSeparator(longFraction, ','), 1.5e-71},
      {"fifteen digits after a full stop", "7.18329425461909", 7.18329425461909},
      {"comma then full stop", "1,2.3", NAN},
      {"full stop then comma", "1.2,3", NAN},
      {"two full stops", "1.2.3", NAN},
      {"digit grouping", "1 000.5", NAN},
      {"blank before the exponent", "1.5 e3", NAN},
      {"empty", "", NAN},
      {"lone minus", "-", NAN},
  };
  // The separator argument is ignored on purpose: the texts are used as they stand and must give
  // the same result whichever separator is set.
  underBothSeparators([&](char) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      // NaN compares unequal to everything, itself included, so the mark for a refusal has to be
      // found with isnan.
      if (std::isnan(c.value)) {
        // The message must quote the text with its own separator and blanks, even if the reader
        // changed a copy of it to try the other separator.
        EXPECT_TRUE(
            failsWith<ConversionError>([&] { numberFromFileText(c.text); },
                                       "'" + c.text + "' is not a valid floating point value"));
      } else {
        EXPECT_EQ(numberFromFileText(c.text), c.value);
      }
    }
    EXPECT_TRUE(failsWith<FloatingPointError>([] { numberFromFileText("1.5E400"); },
                                              "Floating point overflow"));
  });
  // The separator of the system keeps reading whatever it is.
  setDecimalSeparator('#');
  EXPECT_EQ(numberFromFileText("1#5"), 1.5);
  EXPECT_EQ(numberFromFileText("1.5"), 1.5);
  EXPECT_EQ(numberFromFileText("1,5"), 1.5);
  // Typed text keeps the strict rule.
  setDecimalSeparator('.');
  EXPECT_THROW(numberFromText("1,5"), ConversionError);
}

// The view ends in the middle of a longer string and has no terminator there. A reader that looked
// for one would return 12345 instead of 12 and 234.
TEST_F(NumberTextTest, ReadsNoFurtherThanTheGivenText) {
  const std::string buffer = "12345";
  EXPECT_EQ(numberFromText(std::string_view(buffer).substr(0, 2)), 12.0);
  EXPECT_EQ(integerFromText(std::string_view(buffer).substr(1, 3)), 234);
}

// The current separator is a comma, which is why 1.5 is in the list. An exponent of 5000 is
// refused in both directions, so 1E-5000 is invalid although 1E-400 quietly reads as zero. The
// characters '/' and ':' stand directly before '0' and after '9', where a digit test on several
// bytes at once is easiest to get wrong.
TEST_F(NumberTextTest, RefusesInvalidNumbersWithTheirText) {
  const char* texts[] = {
      "",     "   ",   "-",    "+",     "E5",     "1.5",     "1 000",   "1,5 e3", "\t1",
      "1\t",  "1,2,3", "INF",  "NAN",   "1E5000", "1E+-5",   "1E5,",    "--1",    "- 1",
      "0x10", "1e5x",  "1E5E", "9e9e-", "1E 5",   " 1 000 ", "1E-5000",
      // Bytes next to '0' and '9' inside runs of eight.
      "1234/678", "1234567:", "12345678/1234567", ":2345678", "123456781234567/",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(std::string("'") + text + "'");
    EXPECT_TRUE(failsWith<ConversionError>(
        [&] { numberFromText(text); },
        std::string("'") + text + "' is not a valid floating point value"));
  }
}

TEST_F(NumberTextTest, RefusesNumbersBeyondTheDoubleRange) {
  // Within the extended range the command stops with an overflow, beyond it the text is invalid.
  const struct {
    const char* name;
    std::string text;
    bool overflow;
  } cases[] = {
      {"ten to four hundred", "1E400", true},
      {"negative", "-1E400", true},
      {"largest exponent digits", "1E499", true},
      {"just above the largest double as written", "1,797693134862321E308", true},
      {"below the largest extended value", "1,1E4932", true},
      {"long integer", "1" + std::string(1000, '0'), true},
      {"above the largest extended value", "1,2E4932", false},
      {"far above the extended range", "1E4999", false},
      {"long integer above the extended range", "1" + std::string(5000, '0'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.overflow) {
      EXPECT_TRUE(failsWith<FloatingPointError>([&] { numberFromText(c.text); },
                                                "Floating point overflow"));
    } else {
      EXPECT_TRUE(failsWith<ConversionError>(
          [&] { numberFromText(c.text); }, "'" + c.text + "' is not a valid floating point value"));
    }
  }
  // Seventeen digits name the largest double exactly enough to read it without any special rule.
  EXPECT_EQ(numberFromText("1,7976931348623157E308"), std::numeric_limits<double>::max());
}

TEST_F(NumberTextTest, TheLargestDoubleAsWrittenReadsBack) {
  // Its text rounds up past the double range; reading it must still give the largest double,
  // or a saved perceptron holding it would not open again.
  const double largest = std::numeric_limits<double>::max();
  // The largest double is 1.7976931348623157E308, and 15 digits turn it into 1,79769313486232E308,
  // which is larger. Its lower neighbour gives the same text, so it too reads back as the largest
  // double and not as itself.
  for (const double value : {largest, -largest, std::nextafter(largest, 0.0)}) {
    SCOPED_TRACE(generalText(value));
    EXPECT_EQ(numberFromText(generalText(value)), value > 0 ? largest : -largest);
    EXPECT_EQ(numberFromText(scientificText(value)), value > 0 ? largest : -largest);
  }
  // Texts between the largest double and its 15-digit form also read as the largest double. The
  // range test has 1,797693134862321E308, just past that form, as an overflow.
  EXPECT_EQ(numberFromText("1,797693134862316E308"), largest);
  EXPECT_EQ(numberFromText("1,79769313486232E308"), largest);
}

// Hexadecimal digits fill the 32 bits as a pattern, so $FFFFFFFF is -1 and $80000000 the smallest
// value, whereas the decimal text 2147483648 is refused. Length is judged without leading zeros:
// $00000000FF has ten digits and reads as 255, $100000000 has nine that count and is refused.
TEST_F(NumberTextTest, ReadsValidIntegers) {
  const struct {
    const char* name;
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"decimal", "42", 42},
      {"leading blanks", "   42", 42},
      {"plus sign", "+42", 42},
      {"minus sign", "-42", -42},
      {"leading zeros", "007", 7},
      {"zero", "0", 0},
      {"minus zero", "-0", 0},
      {"dollar prefix", "$1F", 31},
      {"zero-x prefix", "0x1f", 31},
      {"zero-capital-x prefix", "0X1F", 31},
      {"x prefix", "x1F", 31},
      {"capital x prefix", "X1f", 31},
      {"smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"largest", "2147483647", 2147483647},
      {"all bits set reads as minus one", "$FFFFFFFF", -1},
      {"sign bit alone", "$80000000", std::numeric_limits<std::int32_t>::min()},
      {"leading hexadecimal zeros do not count", "$00000000FF", 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(integerFromText(c.text), c.value);
  }
}

// The integer grammar is narrower than that of numbers: blanks may lead but not follow, and a sign
// cannot be combined with a hexadecimal prefix on either side of it. A prefix needs at least one
// digit.
TEST_F(NumberTextTest, RefusesInvalidIntegersWithTheirText) {
  const char* texts[] = {
      "",           "   ",
      "42 ",        "-",
      "+",          "-$1F",
      "+0x1F",      "$-1",
      "0x",         "$",
      "x",          "$1G",
      "2147483648", "-2147483649",
      "$100000000", "1,0",
      "1.0",        "1E3",
      "\t1",        "- 1",
      "4 2",        "99999999999999999999999999",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(std::string("'") + text + "'");
    EXPECT_TRUE(
        failsWith<ConversionError>([&] { integerFromText(text); },
                                   std::string("'") + text + "' is not a valid integer value"));
  }
}

// The nearest double to the value written with 15 significant digits in one rounding.
double roundedOnce(double value) {
  char text[40];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14).ptr;
  double rounded = 0;
  std::from_chars(text, end, rounded);
  return rounded;
}

// Whether digits 16 to 18 of the 18-digit rounding are 500: only then can rounding twice, with
// the sixteenth digit rounding half up, differ from rounding once.
bool roundsTwiceDifferently(double value) {
  char text[40];
  // The sign is removed so that the digits have fixed places: the first at index 0, the point at
  // 1, and digit n at index n from the second on. Digits 16 to 18 therefore start at index 16. For
  // 7.183294254619085 they are 500.
  std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 17);
  return std::string(text + 16, 3) == "500";
}

TEST_F(NumberTextTest, ReadsBackTheValueRoundedToFifteenDigits) {
  std::mt19937_64 generator(20240611);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  // Reaches from subnormals to just under 1e308, so exponents of one, two and three digits and
  // both signs of the exponent occur.
  std::uniform_int_distribution<int> exponent(-320, 307);
  std::vector<double> values = {0.1 + 0.2, 2.0 / 3.0, 7.183294254619085,
                                1e-5,      1e15,      999999999999999.5};
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = mantissa(generator) * std::pow(10.0, exponent(generator));
    values.push_back(i % 2 == 0 ? magnitude : -magnitude);
  }
  underBothSeparators([&](char) {
    for (const double value : values) {
      // The checks below are about relative error and digits, which zero and infinities do not
      // have.
      if (value == 0 || !std::isfinite(value)) continue;
      const std::string general = generalText(value);
      SCOPED_TRACE(general);
      const double read = numberFromText(general);
      // The two forms write the same rounded digits, so they must read as the same double.
      EXPECT_EQ(read, numberFromText(scientificText(value)));
      // Rounding to 15 digits moves a value by at most half a unit of the last digit, a relative
      // 5e-15 when the leading digits are 1,000. The added 1e-323, about two steps of the smallest
      // subnormal, covers values whose spacing is coarser than that.
      EXPECT_LE(std::fabs(read - value), 5.01e-15 * std::fabs(value) + 1e-323);
      if (!roundsTwiceDifferently(value)) {
        EXPECT_EQ(read, roundedOnce(value));
      }
      // Writing what was read gives the same text again, so a value saved repeatedly does not
      // drift after the first rounding.
      EXPECT_EQ(generalText(read), general);
      EXPECT_LE(general.size(), 22u);
      // One digit, the separator, 14 digits, E, a sign and three exponent digits make 21
      // characters, and a minus sign makes 22. The general form is never longer than that.
      EXPECT_EQ(scientificText(value).size(), value < 0 ? 22u : 21u);
    }
  });
  EXPECT_EQ(numberFromText(generalText(0.1 + 0.2)), 0.3);
}

// The Scientific cell text of a positive value with a full stop, made the long way: 18 digits
// from the standard conversion, then a carry through the characters when the sixteenth is 5 or
// more.
std::string scientificTheLongWay(double value) {
  char text[40];
  const char* end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 17).ptr;
  // Index 0 is the first digit, 1 the point, 2 to 18 the other 17 digits, 19 the letter and 20 the
  // exponent sign. Joining the pieces gives 18 digits without the point.
  std::string digits = std::string(1, text[0]) + std::string(text + 2, 17);
  int exponent = 0;
  // from_chars reads a minus sign but not a plus sign, so a plus is stepped over and a minus is
  // left in.
  std::from_chars(text + (text[20] == '+' ? 21 : 20), end, exponent);
  // Index 15 is the sixteenth digit. It already includes the rounding to 18 digits, so ...4999 can
  // have become ...500 here; that is the second rounding the writer has to reproduce.
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      // When all 15 digits were nines the loop has made them zeros and run off the front. The
      // number becomes a 1 with 14 zeros, one power of ten higher.
      digits = "1" + digits.substr(0, 14);
      ++exponent;
    }
  }
  std::string exponentDigits = std::to_string(std::abs(exponent));
  // The minimum keeps the unsigned subtraction from wrapping if the exponent ever had more than
  // three digits. An exponent of 7 becomes 007.
  exponentDigits.insert(0, 3 - std::min<std::size_t>(3, exponentDigits.size()), '0');
  return digits.substr(0, 1) + "." + digits.substr(1) + "E" + (exponent < 0 ? "-" : "+") +
         exponentDigits;
}

TEST_F(NumberTextTest, RoundsTwiceNearTheSixteenthDigitHalfway) {
  // Values whose digits 16 to 19 lie around 4995, where rounding to 18 digits decides whether the
  // sixteenth digit rounds up, for small and large first digits and across the exponent range.
  setDecimalSeparator('.');
  const char* prefixes[] = {"100000000000000", "123456789012345", "549999999999999",
                            "999999999999999", "987654321098765"};
  const int exponents[] = {-300, -20, 0, 7, 20, 290};
  for (const char* prefix : prefixes) {
    for (const int exponent : exponents) {
      for (int tail = 3500; tail <= 6500; tail += 25) {
        // The 15 digits of the prefix and the four of the tail form an integer, so the tail
        // supplies digits 16 to 19 directly.
        const std::string decimal =
            std::string(prefix) + std::to_string(tail) + "e" + std::to_string(exponent);
        double value = 0;
        std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
        // A double cannot hold each 19-digit decimal: near 10^18 they lie 128 apart. Taking
        // neighbours as well puts more values close to the point where the rounding turns.
        for (const double v : {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)}) {
          SCOPED_TRACE(decimal);
          EXPECT_EQ(scientificText(v), scientificTheLongWay(v));
        }
      }
    }
  }
}

}  // namespace
}  // namespace perceptron
