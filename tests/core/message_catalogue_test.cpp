// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/message_catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/language.h"
#include "core/messages.h"

namespace perceptron {
namespace {

using catalogue::Row;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every Russian text has its English, no English text holds a Cyrillic letter, and both name
// the same arguments.
TEST(MessageCatalogue, EveryTextHasItsEnglish) {
  EXPECT_THAT(catalogue::rowFaults(catalogue::rows()), IsEmpty());
  // An empty table has no faults either; the row count keeps the check above from passing on
  // nothing.
  EXPECT_GT(catalogue::rows().size(), 200u);
}

TEST(MessageCatalogue, CheckFindsEachFaultOfARow) {
  // A row may have more than one fault: "missing" lacks its English text and with it {1}, so it is
  // reported twice. "bothEmpty" has nothing to translate and no placeholders, so like "fine" it
  // yields none.
  const Row table[] = {
      {"fine", "Файл {1}: {2}", "File {1}: {2}"},
      {"missing", "Файл {1} пуст", ""},
      {"untranslated", "Отмена", "Отмена"},
      {"mixed", "нет места", "no space на устройстве"},
      {"lostArgument", "Файл {1}, строка {2}", "File {1}, line"},
      {"wrongArgument", "Эпоха {1} из {2}", "Epoch {1} of {3}"},
      {"bothEmpty", "", ""},
  };
  // ElementsAre fixes the number and order of the faults too: row by row, and within a row the
  // text fault before the placeholder fault.
  EXPECT_THAT(catalogue::rowFaults(table),
              ElementsAre("missing: the English text is missing",
                          "missing: the placeholders of the two texts differ",
                          "untranslated: the English text holds Cyrillic",
                          "mixed: the English text holds Cyrillic",
                          "lostArgument: the placeholders of the two texts differ",
                          "wrongArgument: the placeholders of the two texts differ"));
}

// An argument that itself reads like a placeholder stays as it is; braces that name no
// argument stay too.
TEST(MessageCatalogue, FillPutsEachArgumentInItsPlaceOnce) {
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // The arguments are "a.prc", "10" and "{1}". In the first case {3} becomes the text "{1}", which
  // must not be replaced by "a.prc" in turn. In the third, {4} lies past the last argument, {0}
  // before the first as counting starts at 1, and {12 is never closed.
  const Case cases[] = {
      {"Перцептрон {2}x{3} сохранён в {1}", "Перцептрон 10x{1} сохранён в a.prc"},
      {"{1}{1}", "a.prca.prc"},
      {"нет {4} и {0}, {x}, {12, {", "нет {4} и {0}, {x}, {12, {"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(catalogue::fill(c.pattern, {"a.prc", "10", "{1}"}), c.expected) << c.pattern;
}

// The language chosen at start decides every text, the fixed ones included.
class MessagesInEnglish : public ::testing::Test {
 protected:
  void SetUp() override { chooseLanguage(Language::English); }
  // Runs even when an assertion has ended the test early, so English does not leak into tests that
  // expect the Russian default.
  void TearDown() override { chooseLanguage(Language::Russian); }
};

TEST_F(MessagesInEnglish, TextsFollowTheChosenLanguage) {
  EXPECT_EQ(std::string_view(messages::kProgramTitle), "Single-Layer Perceptron Editor");
  EXPECT_EQ(messages::exampleCellNotNumber("a.csv", "3", "2", "x"),
            "File a.csv, line 3, column 2: “x” is not a number");
  EXPECT_EQ(messages::kFloatingPointOverflow, "Floating point overflow");
  EXPECT_EQ(messages::batchProgress("2", "30", "4 %"), "Epoch 2 of 30, 4 % done");
  // The language changes in mid-test: the same constant must now read in Russian, which shows that
  // its text is looked up at each use and not fixed when the constant is initialised.
  chooseLanguage(Language::Russian);
  EXPECT_EQ(std::string_view(messages::kProgramTitle), "Редактор однослойных перцептронов");
  EXPECT_EQ(messages::exampleCellNotNumber("a.csv", "3", "2", "x"),
            "Файл a.csv, строка 3, столбец 2: «x» — не число");
}

TEST_F(MessagesInEnglish, CountsTakeTheEnglishSingularOnlyForOne) {
  EXPECT_EQ(messages::epochsAfterZa("1"), "1 epoch");
  // Russian uses the singular for 21 as well as for 1; the English texts must not inherit that
  // rule.
  EXPECT_EQ(messages::epochsAfterZa("21"), "21 epochs");
  EXPECT_EQ(messages::passCountNoun(1), "pass");
  EXPECT_EQ(messages::passCountNoun(21), "passes");
  // Each noun follows its own number: 3 gives "epochs", while 1 gives "example".
  EXPECT_EQ(messages::trainingPartNotLearnedFact("3", "1", "1", "100 %"),
            "One layer did not learn the training part in 3 epochs: 1 of 1 example recognised "
            "correctly (100 %)");
  // The flag adds the bias input to the sentence: 8 × 8 is 64, and one more makes the 65 axons
  // passed in.
  EXPECT_EQ(messages::inputGridMismatch("8", "8", true, "65", "64"),
            "The grid 8 × 8 and the bias input makes 65 axons, but the perceptron has 64.");
}

}  // namespace
}  // namespace perceptron
