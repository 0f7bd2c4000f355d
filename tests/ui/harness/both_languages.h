// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window test that runs in both languages: a row for Russian and one for English, and the
// program in the row's language while the test builds and drives its windows.

#include <QApplication>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include "core/language.h"
#include "ui/common/program_language.h"

namespace both_languages {

// The rows "Russian" and "English", in the column "english".
inline void addRows() {
  QTest::addColumn<bool>("english");
  QTest::newRow("Russian") << false;
  QTest::newRow("English") << true;
}

// The program in English (or Russian) while the guard lives, and in Russian again afterwards,
// so that no other test sees English. Windows built while it lives speak its language.
[[nodiscard]] inline auto speak(bool english) {
  using perceptron::Language;
  installProgramLanguage(*qApp, {english ? Language::English : Language::Russian, english},
                         QLocale::system());
  return qScopeGuard([] {
    installProgramLanguage(*qApp, {Language::Russian, false}, QLocale::system());
  });
}

}  // namespace both_languages
