// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace perceptron {
namespace {

// Checks how the interface language is picked from a locale name, a command option or the
// environment, and how the pick is stored. Locale names are matched loosely: case is ignored and a
// region or encoding may follow "en", but "eng" and "C" fall to Russian. The option is matched
// exactly, and anything else yields no value. The environment cases feed a map through lookUp in
// place of the real variables, so the map must be filled before each call.
TEST(Language, LocaleNamesOfEnglishAndOfEveryOtherLanguage) {
  for (const char* name : {"en", "en_US.UTF-8", "en_GB", "en-GB", "en_DK.UTF-8", "EN_us"})
    EXPECT_EQ(languageOfLocaleName(name), Language::English) << name;
  for (const char* name : {"", "C", "C.UTF-8", "POSIX", "ru_RU.UTF-8", "de_DE", "e", "eng", "el_GR"})
    EXPECT_EQ(languageOfLocaleName(name), Language::Russian) << name;
}

TEST(Language, OptionTakesOnlyItsTwoValues) {
  EXPECT_EQ(languageFromOption("ru"), Language::Russian);
  EXPECT_EQ(languageFromOption("en"), Language::English);
  for (const char* value : {"", "EN", "de", "en_US", "russian"})
    EXPECT_FALSE(languageFromOption(value).has_value()) << value;
}

std::map<std::string, std::string> environment;
const char* lookUp(const char* name) {
  const auto found = environment.find(name);
  // The pointer refers into the map's own string, so it holds only until environment is assigned
  // or cleared.
  return found == environment.end() ? nullptr : found->second.c_str();
}

TEST(Language, FirstSetVariableOfTheEnvironmentDecides) {
  struct Case {
    std::map<std::string, std::string> variables;
    Language expected;
  };
  // LANGUAGE outranks LC_ALL, and both outrank LANG; an empty value counts as unset. Only the
  // first entry of LANGUAGE counts: "de:en" gives Russian although English is second.
  const Case cases[] = {
      {{}, Language::Russian},
      {{{"LANG", "en_US.UTF-8"}}, Language::English},
      {{{"LANG", "C.UTF-8"}}, Language::Russian},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, Language::Russian},
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}}, Language::English},
      {{{"LC_ALL", "en_GB.UTF-8"}, {"LANGUAGE", "de:en"}}, Language::Russian},
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en_US:ru"}}, Language::English},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ""}, {"LC_ALL", ""}}, Language::English},
  };
  for (const Case& c : cases) {
    environment = c.variables;
    EXPECT_EQ(languageFromEnvironment(lookUp), c.expected);
  }
  environment.clear();
}

TEST(Language, ChosenOnceAndReadBack) {
  const Language before = chosenLanguage();
  EXPECT_EQ(before, Language::Russian);
  chooseLanguage(Language::English);
  EXPECT_EQ(chosenLanguage(), Language::English);
  // The choice outlives the test, so the earlier one is put back.
  chooseLanguage(before);
}

}  // namespace
}  // namespace perceptron
