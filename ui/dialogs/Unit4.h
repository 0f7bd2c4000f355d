// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The about box: the program's icon, title, version and who made it.

#include <QDialog>

class QLabel;
class QPushButton;

class TForm4 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;  // title
  QLabel* Label2 = nullptr;  // version
  QLabel* Label3 = nullptr;  // the four author and contact lines
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QPushButton* Button1 = nullptr;

 private:
  // Accessible names and descriptions, buddies and the Tab order, set at the end of the
  // construction (Unit4_accessibility.cpp).
  void describeForAccessibility();
  void Button1Click();
};
