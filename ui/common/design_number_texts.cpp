// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/design_number_texts.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "core/number_text.h"
#include "ui/common/utf8_text.h"

namespace {
QString textOf(double value) { return fromUtf8(perceptron::generalText(value)); }
}  // namespace

void DesignNumberTexts::add(QLineEdit& field, double value) {
  Entry entry{&field, value, textOf(value), false};
  const QSignalBlocker blocker(field);
  field.setText(entry.written);
  // Any edit by the user makes the text the user's, even one that ends at the design text.
  const auto index = entries_.size();
  QObject::connect(&field, &QLineEdit::textEdited, &field,
                   [this, index] { entries_[index].typed = true; });
  entries_.push_back(entry);
}

void DesignNumberTexts::followSeparator() {
  for (Entry& entry : entries_) {
    if (entry.typed || entry.field.isNull() || entry.field->text() != entry.written) continue;
    entry.written = textOf(entry.value);
    const QSignalBlocker blocker(entry.field.data());
    entry.field->setText(entry.written);
  }
}
