// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/short_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/line_buffer.h"

namespace perceptron {
namespace {

// Texts near every bound of the short reading and of its grammar: digit runs across eight and
// sixteen bytes, 19 and 20 digits, zero, exponents of none to four digits, the bytes on either
// side of '0' to '9', and junk after a number.
class TextMaker {
 public:
  explicit TextMaker(unsigned seed) : random_(seed) {}

  std::string next() {
    std::string text;
    text += pick({"", "", "-", "+", "--"});
    text += digits(below(21));
    const int separator = below(8);
    if (separator < 5) text += pick({".", ",", ";", ".", ","});
    if (separator < 4) text += digits(below(21));
    if (separator == 5) text += pick({".,", ",,", "..", ""});
    if (below(3) == 0) {
      text += pick({"E", "e", "E+", "E-", "e-", "E--"});
      text += digits(below(5));
    }
    if (below(12) == 0) text += pick({" ", "x", "/", ":", ".", "E", "0", "\x80"});
    if (below(12) == 0) text = " " + text;
    return text;
  }

  std::string lineEnd() { return pick({"\r\n", "\n", "\r", "\r\n", "\n\n"}); }
  int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

 private:
  std::string pick(std::initializer_list<const char*> choices) {
    return *(choices.begin() + below(static_cast<int>(choices.size())));
  }

  std::string digits(int count) {
    std::string text;
    const bool zeros = below(10) == 0;
    for (int k = 0; k < count; ++k) {
      const int kind = below(10);
      text += zeros ? '0' : kind == 0 ? '0' : kind == 1 ? '9' : static_cast<char>('0' + below(10));
    }
    return text;
  }

  std::mt19937 random_;
};

// Every line the run reads has the bits readShortDecimal gives the line alone, and the run
// stops exactly at the lines readShortDecimal does not read.
void expectRunsReadAsSingleLines(const LineBuffer& lines, Separators separators) {
  std::vector<double> values(static_cast<std::size_t>(lines.size()));
  int line = 0;
  while (line < lines.size()) {
    const int stop =
        readShortDecimalLines(lines, line, lines.size(), separators, values.data() + line);
    ASSERT_GE(stop, line);
    ASSERT_LE(stop, lines.size());
    for (; line < stop; ++line) {
      const std::optional<double> alone = readShortDecimal(lines[line], separators);
      ASSERT_TRUE(alone.has_value()) << "read in a run: \"" << lines[line] << '"';
      ASSERT_EQ(std::bit_cast<std::uint64_t>(values[static_cast<std::size_t>(line)]),
                std::bit_cast<std::uint64_t>(*alone))
          << '"' << lines[line] << '"';
    }
    if (line == lines.size()) break;
    EXPECT_FALSE(readShortDecimal(lines[line], separators).has_value())
        << "left by the run: \"" << lines[line] << '"';
    ++line;
  }
}

TEST(ShortDecimalLinesTest, ReadLinesAsEachLineAloneWhateverLiesAround) {
  TextMaker maker(20261222);
  for (const Separators separators : {Separators{'.', ',', ','}, Separators{'.', ',', ';'}}) {
    for (int round = 0; round < 40; ++round) {
      // As a file is read, with its line ends in place, and as lines appended back to back,
      // where the neighbours of a number are the digits of the next one.
      std::string text;
      std::vector<std::uint32_t> starts{0};
      std::size_t lineEnds = 0;
      LineBuffer appended;
      for (int k = 0; k < 1500; ++k) {
        const std::string number = maker.next();
        const std::string end = maker.lineEnd();
        appended.append(number);
        text += number + end;
        lineEnds += end.size();
        if (end == "\n\n") {
          starts.push_back(static_cast<std::uint32_t>(text.size() - 1));
        }
        starts.push_back(static_cast<std::uint32_t>(text.size()));
      }
      LineBuffer read;
      read.adopt(text, starts, lineEnds);
      SCOPED_TRACE(round);
      expectRunsReadAsSingleLines(read, separators);
      expectRunsReadAsSingleLines(appended, separators);
    }
  }
}

}  // namespace
}  // namespace perceptron
