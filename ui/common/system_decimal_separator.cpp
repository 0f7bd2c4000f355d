// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/system_decimal_separator.h"

#include <QLocale>

#include "core/number_text.h"

void applySystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  char separator = '.';
  // Space, control characters and non-ASCII marks such as the Arabic separator U+066B fail this
  // test and leave the full stop.
  if (!point.isEmpty() && point[0].unicode() > u' ' && point[0].unicode() < 0x80)
    separator = static_cast<char>(point[0].unicode());
  perceptron::setDecimalSeparator(separator);
}
