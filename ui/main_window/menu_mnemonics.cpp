// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/menu_mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include "ui/common/utf8_text.h"

namespace {

QString plain(QString caption) {
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(u'&');
  caption.replace(u'\x01', u'&');
  return caption;
}

// The caption with "&" before its first letter not in `taken`, word starts first.
QString withFreeLetter(const QString& caption, const QSet<QChar>& taken) {
  for (const bool wordStartsOnly : {true, false}) {
    for (qsizetype i = 0; i < caption.size(); ++i) {
      const QChar c = caption[i];
      const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
      if (!c.isLetterOrNumber() || (wordStartsOnly && !wordStart) || taken.contains(c.toLower()))
        continue;
      QString result = caption;
      result.insert(i, u'&');
      return result;
    }
  }
  return caption;
}

const char* listed(std::span<const MenuMnemonic> table, const QString& key) {
  for (const MenuMnemonic& entry : table)
    if (key == fromUtf8(entry.key)) return entry.caption;
  return nullptr;
}

// Listed captions first, so that they keep their letters whatever else the menu holds.
void assignIn(const QList<QAction*>& actions, std::span<const MenuMnemonic> table) {
  QSet<QChar> taken;
  QList<QAction*> unlisted;
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    const QString key = action->menu() != nullptr ? plain(action->text()) : action->objectName();
    if (const char* caption = listed(table, key)) {
      action->setText(fromUtf8(caption));
      taken.insert(mnemonicOf(action->text()));
    } else if (const QChar letter = mnemonicOf(action->text()); !letter.isNull()) {
      taken.insert(letter);
    } else {
      unlisted.append(action);
    }
  }
  for (QAction* action : unlisted) {
    action->setText(withFreeLetter(action->text(), taken));
    taken.insert(mnemonicOf(action->text()));
  }
  for (QAction* action : actions)
    if (QMenu* menu = action->menu()) assignIn(menu->actions(), table);
}

}  // namespace

QChar mnemonicOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    return caption[i + 1].toLower();
  }
  return {};
}

void assignMnemonics(QMenuBar& bar, std::span<const MenuMnemonic> table) {
  assignIn(bar.actions(), table);
}
