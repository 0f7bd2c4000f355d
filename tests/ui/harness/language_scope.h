// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's language in a window test: windows built while a LanguageScope lives speak
// the language the program would choose for its command line and system; the program's Russian
// comes back when it ends, so that no other test sees English.

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTest>

#include <optional>

#include "both_languages.h"
#include "ui/common/program_language.h"

class LanguageScope {
 public:
  LanguageScope(const QStringList& arguments, const QLocale& locale) {
    installProgramLanguage(*qApp, editorLanguage(arguments, locale), locale);
  }
  ~LanguageScope() {
    installProgramLanguage(*qApp, {perceptron::Language::Russian, false}, QLocale::system());
  }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;
};

// English for the row "English" of a test that runs in both languages (both_languages::addRows),
// for a test class whose init() builds the windows.
inline void chooseRowLanguage(std::optional<LanguageScope>& scope) {
  if (QByteArray(QTest::currentDataTag()) == "English")
    scope.emplace(QStringList{QStringLiteral("perceptron-editor"), QStringLiteral("--lang=en")},
                  QLocale::system());
}
