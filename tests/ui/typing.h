#pragma once

// Typing into a field as a user does.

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

// Texts written with a comma, with the separator under test in its place.
inline QString withSeparator(QString text, char separator) {
  return text.replace(u',', QChar::fromLatin1(separator));
}
