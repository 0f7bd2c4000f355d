// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The language of the windows, chosen once at start: the core's catalogue, the windows' English
// translation (Russian is the source, so it needs none) and Qt's own texts.

#include <QStringList>

#include "core/language.h"

class QCoreApplication;
class QLocale;

struct LanguageChoice {
  perceptron::Language language = perceptron::Language::Russian;
  bool fromCommandLine = false;
};

// The value --lang takes, for the help text and the message of a wrong one.
inline constexpr char kLanguageOption[] = "lang";

// --lang=ru|en (or "--lang ru") when the command line has it, else the user's interface language
// as Qt reads it (the first of QLocale::uiLanguages()). A wrong --lang prints a message and ends
// the program with status 2.
LanguageChoice editorLanguage(const QStringList& arguments, const QLocale& system);

// Chooses the language for the core, installs the windows' translation for it and Qt's own
// texts: English under English, Russian when --lang chose Russian, the system's language
// otherwise, as before the program spoke English. Installing again replaces what an earlier call
// installed (the window tests switch languages; the program calls it once).
void installProgramLanguage(QCoreApplication& app, LanguageChoice choice, const QLocale& system);
