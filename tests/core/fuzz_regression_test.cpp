// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs the fuzz targets and their checks ran into, kept with the outcome each must have.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "tests/support/failure.h"

namespace perceptron {
namespace {

using testing::failsWith;

class FuzzRegressionTest : public ::testing::Test {
 protected:
  void TearDown() override { setDecimalSeparator('.'); }
};

// A text the reader must refuse with the message quoting it in full.
struct RefusedCase {
  const char* name;
  char separator;
  std::string text;
};

TEST_F(FuzzRegressionTest, NumberTextsRefusedWithTheirMessage) {
  const RefusedCase cases[] = {
      {"second exponent letter", '.', "1e5e"},
      {"second exponent letter under a comma", ',', "1e5e"},
      {"second exponent with a sign", '.', "1E5E+"},
      {"second exponent with digits", ',', "2,5e3e3"},
      {"second exponent after blanks", '.', "  1e5e "},
      {"full stop after a comma number", ',', "1,5."},
      {"comma after a full-stop number", '.', "1.5,"},
      {"sign after the exponent digits", '.', "1e5-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setDecimalSeparator(c.separator);
    EXPECT_TRUE(failsWith<ConversionError>([&] { numberFromText(c.text); },
                                           messages::notValidFloat(c.text)));
  }
}

// A NUL byte can reach the readers from a file or a list; it is refused like any other
// character that does not belong to a number.
TEST_F(FuzzRegressionTest, TextsWithANulByteAreRefused) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    std::string text;
    bool integer;
  } cases[] = {
      {"two NUL bytes as a number", "\0\0"s, false},
      {"digit and NUL as a number", "1\0"s, false},
      {"NUL between digits as a number", "1\0005"s, false},
      {"NUL after an exponent letter", "1e\0"s, false},
      {"hexadecimal digits around NULs as an integer", "F\x0F\0\0\0\0\0\0\0FFFF"s, true},
      {"NUL after hexadecimal digits", "$1F\0"s, true},
      {"NUL as a count", "\0"s, true},
  };
  for (const char separator : {'.', ','}) {
    setDecimalSeparator(separator);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", separator " + separator);
      if (c.integer) {
        EXPECT_THROW(integerFromText(c.text), ConversionError);
      } else {
        EXPECT_THROW(numberFromText(c.text), ConversionError);
      }
    }
  }
}

}  // namespace
}  // namespace perceptron
