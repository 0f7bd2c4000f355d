// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own texts (the file dialogs, the standard buttons of message boxes, the text fields'
// context menus) in the user's language, from the translations installed with Qt.

class QCoreApplication;
class QLocale;
class QTranslator;

// The installed translation, owned by `app` (deleting it takes it out again), or nullptr when
// Qt has none for `locale` and its texts stay English.
QTranslator* installQtTranslations(QCoreApplication& app, const QLocale& locale);
