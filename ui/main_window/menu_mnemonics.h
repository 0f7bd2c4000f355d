// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Alt+letter mnemonics for the menu bar and its menus. A menu title or item listed in the table
// takes the caption given there ("&" before its letter); one not listed gets the first letter
// of its caption still free in its menu, word starts first, so an item added later is reached
// by the keyboard too.

#include <QChar>
#include <QString>

#include <span>

class QMenuBar;

struct MenuMnemonic {
  const char* key;      // an item's objectName, or a menu's title
  const char* caption;  // the same caption with "&" before the letter
};

void assignMnemonics(QMenuBar& bar, std::span<const MenuMnemonic> table);

// The mnemonic letter of a caption in lower case, or a null character when it has none.
QChar mnemonicOf(const QString& caption);
