// SPDX-License-Identifier: GPL-3.0-or-later
// The place of a vector list's line that is not a number: the reader's message stays first,
// word for word, and the sentence after it names the line or the counts, in Russian numbers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_place.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "core/vector_list.h"
#include "tests/support/memory_text_list.h"

namespace perceptron {
namespace {

using testing::MemoryTextList;

// The message for `lines` read as the Input list of `axons` axons, the caption "Input".
std::string inputMessage(const std::vector<std::string>& lines, int axons, bool biasAxon = false) {
  MemoryTextList list;
  for (const std::string& line : lines) list.append(line);
  auto state = std::make_unique<PerceptronState>();
  try {
    readVectorList(list, axons, state->InputVector, VectorListRole::Input);
  } catch (const ListLineError& error) {
    // Built from the error alone, after the reader has given up; the caption and the bias flag are
    // known only to the caller.
    return listLineMessage(error, "Input", biasAxon);
  }
  // A list that reads without fault returns this text, so a case that expects a message fails
  // visibly.
  return "no error";
}

TEST(NumberPlaceTest, TheReadersMessageStaysFirstAndThePlaceFollows) {
  // The separator is a process-wide setting that decides which texts count as numbers: with the
  // comma "0,5" is read and "0.5" is refused.
  setDecimalSeparator(',');
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int axons;
    bool biasAxon;
    const char* message;
  };
  // A short list fails on the empty text after its last line, hence the '' in the message, and the
  // sentence then gives counts instead of a line. The counts 1, 4, 11 and 21 cover the Russian
  // plural forms: 21 takes the form of 1, but 11 does not. With the bias input, 64 numbers for 65
  // axons mean that the last one, the fixed 1, was left out. "1,5," gets no hint, as it already
  // uses the comma.
  const Case cases[] = {
      {"a letter",
       {"1", "x"},
       2,
       false,
       "'x' is not a valid floating point value. Ошибка в строке 2 списка «Input»."},
      {"blanks only",
       {"1", "   ", "3"},
       3,
       false,
       "'   ' is not a valid floating point value. Строка 2 списка «Input» пуста."},
      {"one number",
       {"1"},
       65,
       false,
       "'' is not a valid floating point value. Во входе 1 число, а аксонов 65."},
      {"four numbers",
       {"1", "2", "3", "4"},
       65,
       false,
       "'' is not a valid floating point value. Во входе 4 числа, а аксонов 65."},
      {"eleven numbers", std::vector<std::string>(11, "1"), 65, false,
       "'' is not a valid floating point value. Во входе 11 чисел, а аксонов 65."},
      {"twenty-one numbers", std::vector<std::string>(21, "1"), 65, false,
       "'' is not a valid floating point value. Во входе 21 число, а аксонов 65."},
      {"an empty list",
       {},
       3,
       false,
       "'' is not a valid floating point value. Во входе 0 чисел, а аксонов 3."},
      {"the bias input missing", std::vector<std::string>(64, "0,5"), 65, true,
       "'' is not a valid floating point value. Во входе 64 числа, а аксонов 65: последний вход "
       "— вход смещения, в строке 65 должно стоять число 1."},
      {"a full stop",
       {"0.5"},
       1,
       false,
       "'0.5' is not a valid floating point value. Ошибка в строке 1 списка «Input». Дробную "
       "часть пишите через запятую: 0,5."},
      {"two separators",
       {"1,5,"},
       1,
       false,
       "'1,5,' is not a valid floating point value. Ошибка в строке 1 списка «Input»."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(inputMessage(c.lines, c.axons, c.biasAxon), c.message);
  }
}

TEST(NumberPlaceTest, AFullStopSystemHintsAtTheFullStop) {
  setDecimalSeparator('.');
  // The mirror of the "a full stop" case: the hint repeats the user's own number with the
  // separator exchanged, 0,5 becoming 0.5.
  EXPECT_EQ(inputMessage({"0,5"}, 1),
            "'0,5' is not a valid floating point value. Ошибка в строке 1 списка «Input». "
            "Дробную часть пишите через точку: 0.5.");
  // No hint where the text already reads as a number under the current separator.
  EXPECT_EQ(separatorHint("1.5"), "");
  setDecimalSeparator(',');
  EXPECT_EQ(separatorHint("1,5"), "");
  // Without a separator to exchange there is nothing to suggest.
  EXPECT_EQ(separatorHint("abc"), "");
}

TEST(NumberPlaceTest, TheListLineErrorIsAConversionErrorWithTheReadersMessage) {
  setDecimalSeparator(',');
  auto state = std::make_unique<PerceptronState>();
  try {
    // The blank stands in the middle, so the list is long enough and the fault belongs to a line,
    // not to the count.
    readVectorList(MemoryTextList({"1", "", "3"}), 3, state->ResultVector, VectorListRole::Result);
    // Without this the test would pass when nothing is thrown, since all other checks sit in the
    // handler.
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    // Caught by the base type on purpose: code that knows only ConversionError must still see the
    // reader's plain message, without the sentence about the place.
    EXPECT_EQ(error.message(), messages::notValidFloat(""));
    // The pointer form of the cast gives null for another type, so the assertion below can end the
    // test before place is used.
    const auto* place = dynamic_cast<const ListLineError*>(&error);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->place().line, 1);
    // The blank line is counted too, so numbers equals needed although only two lines hold a
    // number.
    EXPECT_EQ(place->place().numbers, 3);
    EXPECT_EQ(place->place().needed, 3);
    EXPECT_EQ(place->place().role, VectorListRole::Result);
  }
}

}  // namespace
}  // namespace perceptron
