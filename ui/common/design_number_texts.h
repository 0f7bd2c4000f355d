// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Number fields whose design text is a value, written as General number text under the decimal
// separator in force. When the separator changes, a field still showing the text it was given
// is written again under the new one; text the user typed is never rewritten, and no change
// handler runs, so the perceptron keeps the values it holds.

#include <QPointer>
#include <QString>

#include <vector>

class QLineEdit;

class DesignNumberTexts {
 public:
  // Gives `field` the text of `value` and remembers it.
  void add(QLineEdit& field, double value);
  void followSeparator();

 private:
  struct Entry {
    QPointer<QLineEdit> field;
    double value;
    QString written;
    bool typed = false;
  };
  std::vector<Entry> entries_;
};
