// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Typing into a field as a user does, and the separators tests type under.

#include <QLineEdit>
#include <QString>
#include <QTest>

// Replaces the field's whole text keystroke by keystroke, as a user selecting it and typing.
inline void typeInto(QLineEdit* field, const QString& text) {
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty())
    QTest::keyClick(field, Qt::Key_Backspace);
  else
    QTest::keyClicks(field, text);
}

// The columns "from" and "to" of a data-driven test, with a row for each change of separator.
inline void separatorChangeRows() {
  QTest::addColumn<char>("from");
  QTest::addColumn<char>("to");
  QTest::newRow("comma to full stop") << ',' << '.';
  QTest::newRow("full stop to comma") << '.' << ',';
}

// Texts written with a comma, with the separator under test in its place.
inline QString withSeparator(QString text, char separator) {
  return text.replace(u',', QChar::fromLatin1(separator));
}
