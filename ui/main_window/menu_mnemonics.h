// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Alt+letter mnemonics for the menu bar and its menus. A menu title or item whose caption names
// its letter ("&" before it) keeps it; one that names none gets the first letter of its caption
// still free in its menu, word starts first, so an item added without a letter is reached by
// the keyboard too.

#include <QChar>
#include <QString>

class QMenuBar;

void assignMnemonics(QMenuBar& bar);

// The mnemonic letter of a caption in lower case, or a null character when it has none.
QChar mnemonicOf(const QString& caption);
