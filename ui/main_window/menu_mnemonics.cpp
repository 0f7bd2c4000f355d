// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/menu_mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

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

// Captions that name their letter first, so that they keep it whatever else the menu holds.
void assignIn(const QList<QAction*>& actions) {
  QSet<QChar> taken;
  QList<QAction*> unlettered;
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    if (const QChar letter = mnemonicOf(action->text()); !letter.isNull())
      taken.insert(letter);
    else
      unlettered.append(action);
  }
  for (QAction* action : unlettered) {
    action->setText(withFreeLetter(action->text(), taken));
    taken.insert(mnemonicOf(action->text()));
  }
  for (QAction* action : actions)
    if (QMenu* menu = action->menu()) assignIn(menu->actions());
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

void assignMnemonics(QMenuBar& bar) { assignIn(bar.actions()); }
