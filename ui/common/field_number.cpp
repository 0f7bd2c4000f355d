// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/field_number.h"

#include <QLabel>
#include <QLineEdit>

#include "core/errors.h"
#include "core/number_place.h"
#include "core/number_text.h"
#include "ui/common/utf8_text.h"

namespace {
// Runs `reader` on the field's text and hands its value through. A ConversionError is caught only
// to be thrown again with the field's caption and text in its message; other exceptions pass
// unchanged.
template <class Reader>
auto readField(const QLineEdit& field, Reader reader, bool fraction) {
  const std::string text = utf8(field.text());
  try {
    return reader(text);
  } catch (const perceptron::ConversionError& error) {
    throw perceptron::ConversionError(
        perceptron::fieldMessage(error, utf8(fieldCaption(field)), text, fraction));
  }
}
}  // namespace

double numberFromField(const QLineEdit& field) {
  return readField(
      field, [](const std::string& text) { return perceptron::numberFromText(text); }, true);
}

std::int32_t integerFromField(const QLineEdit& field) {
  return readField(
      field, [](const std::string& text) { return perceptron::integerFromText(text); }, false);
}

QString fieldCaption(const QWidget& field) {
  // Searches the whole window, as the label may sit in another container than the field; the buddy
  // link, not the position, decides.
  for (const QLabel* label : field.window()->findChildren<QLabel*>()) {
    if (label->buddy() != &field) continue;
    QString caption = label->text();
    // "&&" shows one ampersand; a lone one marks the mnemonic.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // "R&&D &rate" is "R\x01D &rate" by now, becomes "R\x01D rate" here and "R&D rate" on the next
    // line.
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption.simplified();
  }
  return field.accessibleName();
}
