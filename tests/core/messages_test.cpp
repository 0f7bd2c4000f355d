// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace perceptron {
namespace {

// Counts read "за 1 эпоху", "за 3 эпохи", "за 11 эпох", "из 21 примера"; the teens take the
// word of many whatever their last digit.
TEST(MessagesTest, CountedWordsAgreeWithTheirCount) {
  struct Case {
    const char* count;
    const char* epochs;
    const char* examples;
  };
  // The last two digits are looked at before the last one: 11 and 111 end in 1 but take the word
  // of many, while 21 and 101 take the word of one. The count is a text and may contain blanks
  // between groups, as in "1 000 000".
  const Case cases[] = {
      {"1", "эпоху", "примера"},     {"2", "эпохи", "примеров"},   {"4", "эпохи", "примеров"},
      {"5", "эпох", "примеров"},     {"11", "эпох", "примеров"},   {"12", "эпох", "примеров"},
      {"14", "эпох", "примеров"},    {"21", "эпоху", "примера"},   {"22", "эпохи", "примеров"},
      {"30", "эпох", "примеров"},    {"101", "эпоху", "примера"},  {"111", "эпох", "примеров"},
      {"1 000 000", "эпох", "примеров"}, {"0", "эпох", "примеров"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(messages::countedWord(c.count, "эпоху", "эпохи", "эпох"), c.epochs);
    // After "из" the words for few and many are the same, so that form is passed twice.
    EXPECT_EQ(messages::countedWord(c.count, "примера", "примеров", "примеров"), c.examples);
  }
}

TEST(MessagesTest, SetTrainingEndsSayTheirCountsInWords) {
  EXPECT_EQ(messages::trainingPartNotWithinAccuracy("1"),
            "За 1 эпоху не все обучающие примеры вошли в заданную точность");
  // The epochs and the total each choose their own word: 3 gives "эпохи", 21 gives "примера". Just
  // the opening sentence is compared, which leaves the advice after it free to change.
  const std::string notLearned = messages::trainingPartNotLearned("3", "2", "21");
  EXPECT_TRUE(notLearned.starts_with(
      "Один слой не выучил обучающую часть за 3 эпохи: верно распознано 2 из 21 примера. "))
      << notLearned;
}

}  // namespace
}  // namespace perceptron
