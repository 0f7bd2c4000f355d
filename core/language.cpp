// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language.h"

#include <atomic>

namespace perceptron {

namespace {

// A program setting, written once at start; atomic so that a worker thread reading a message's
// language never races the start.
std::atomic<Language> language{Language::Russian};

}  // namespace

// Relaxed order is enough because the value stands alone: no other data is handed over with it.
void chooseLanguage(Language chosen) { language.store(chosen, std::memory_order_relaxed); }

Language chosenLanguage() { return language.load(std::memory_order_relaxed); }

std::optional<Language> languageFromOption(std::string_view value) {
  if (value == "ru") return Language::Russian;
  if (value == "en") return Language::English;
  return std::nullopt;
}

Language languageOfLocaleName(std::string_view name) {
  // The character after "en" must end the language part, so "en_US" counts while "eng" gives
  // Russian. The size test comes first, so name[2] is read only when it exists.
  const bool english = name.size() >= 2 && (name[0] == 'e' || name[0] == 'E') &&
                       (name[1] == 'n' || name[1] == 'N') &&
                       (name.size() == 2 || name[2] == '_' || name[2] == '-' || name[2] == '.' ||
                        name[2] == '@' || name[2] == ':');
  return english ? Language::English : Language::Russian;
}

Language languageFromEnvironment(const char* (*lookUp)(const char* name)) {
  if (const char* list = lookUp("LANGUAGE"); list != nullptr && *list != '\0') {
    const std::string_view languages(list);
    // "en_GB:ru" is judged by "en_GB" alone; without a colon, find returns npos and substr keeps
    // the whole text.
    return languageOfLocaleName(languages.substr(0, languages.find(':')));
  }
  // The first variable with a value decides, even for Russian: LC_ALL=C hides LANG=en_US.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = lookUp(variable);
    if (value != nullptr && *value != '\0') return languageOfLocaleName(value);
  }
  return Language::Russian;
}

}  // namespace perceptron
