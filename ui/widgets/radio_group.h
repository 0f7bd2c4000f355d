// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A framed group of radio buttons reporting the index of the checked item, -1 when none is.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

  int itemIndex() const;
  void setItemIndex(int index);
  QRadioButton* button(int index) const;
  int count() const;

 signals:
  void itemClicked(int index);

 private:
  QButtonGroup* buttons_;
};
