// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The language the program speaks: Russian, or English for a user whose interface language is
// English. It is chosen once at start, before the first text is made, and never changes while
// the program runs.

#include <optional>
#include <string_view>

namespace perceptron {

enum class Language { Russian, English };

void chooseLanguage(Language language);
Language chosenLanguage();

// The value of --lang: "ru" or "en"; nothing for any other text.
std::optional<Language> languageFromOption(std::string_view value);

// English for a locale or language name that names English ("en", "en_US.UTF-8", "en-GB",
// "en_DK"); Russian for every other, "C" and "POSIX" included.
Language languageOfLocaleName(std::string_view name);

// The interface language of the environment, read as the system's message catalogues read it:
// the first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG that is set and not
// empty. `lookUp` is std::getenv in the program and a table in the tests.
Language languageFromEnvironment(const char* (*lookUp)(const char* name));

}  // namespace perceptron
