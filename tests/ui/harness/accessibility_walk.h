// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the accessibility tests of several windows share: the controls a screen reader meets,
// the walk of the Tab chain by their names, Alt with a Cyrillic letter, and a dark palette.

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QColor>
#include <QList>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace accessibility_walk {

inline QAccessibleInterface* accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// The controls a screen reader meets as focusable, the inner editor of a spin box left out:
// to the keyboard it is the spin box itself.
inline void collectFocusable(QAccessibleInterface* node, QList<QAccessibleInterface*>& found) {
  if (node == nullptr) return;
  if (node->state().focusable && node->object() != nullptr && node->object()->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(node->object());
    if (!widget->isWindow() && widget->focusProxy() == nullptr &&
        !qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
      found.append(node);
  }
  for (int i = 0; i < node->childCount(); ++i) collectFocusable(node->child(i), found);
}

inline QWidget* focused() { return QApplication::focusWidget(); }

inline QString focusName() {
  QWidget* widget = focused();
  return widget == nullptr ? QStringLiteral("(none)") : accessible(widget)->text(QAccessible::Name);
}

// The accessible names Tab (or Shift+Tab) visits from the focused control until it comes back,
// at most `most`.
inline QStringList tabWalk(bool forward, int most) {
  QStringList names{focusName()};
  QWidget* start = focused();
  for (int i = 0; i < most && focused() != nullptr; ++i) {
    QTest::keyClick(focused(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    if (focused() == start) break;
    names.append(focusName());
  }
  return names;
}

// A forward walk as Shift+Tab gives it: the same start, the rest the other way round.
inline QStringList reversedWalk(QStringList names) {
  std::reverse(names.begin() + 1, names.end());
  return names;
}

// Alt and a Cyrillic letter, as a Russian keyboard sends them.
inline void pressAltWith(QWidget* target, QChar letter) {
  QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.toUpper().unicode()),
                      QString(letter.toLower()), Qt::AltModifier);
}

// A dark palette as Fusion users set it.
inline QPalette darkPalette() {
  QPalette dark;
  const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::Mid, QColor(90, 90, 90));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  return dark;
}

}  // namespace accessibility_walk
