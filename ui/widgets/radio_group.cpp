// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

// Stacks radio buttons whose ids in the QButtonGroup are their positions in the list, so the
// checked id serves as the item index and is -1 when none is checked. Clicks are passed on as
// itemClicked(), while setItemIndex() changes the choice without that signal.
RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 2, 0, 2);
  layout->setSpacing(0);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    buttons_->addButton(button, i);
    layout->addWidget(button);
  }
  layout->addStretch();
  connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

int RadioGroup::itemIndex() const { return buttons_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
  // Any index outside the items clears the choice: with three items, both -1 and 3 do.
  if (index >= 0 && index < count()) {
    buttons_->button(index)->setChecked(true);
    return;
  }
  // An exclusive group never lets its last checked button go; lift that for a moment.
  buttons_->setExclusive(false);
  for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
  buttons_->setExclusive(true);
}

// Null for an index that has no button.
QRadioButton* RadioGroup::button(int index) const {
  return qobject_cast<QRadioButton*>(buttons_->button(index));
}

int RadioGroup::count() const { return static_cast<int>(buttons_->buttons().size()); }
