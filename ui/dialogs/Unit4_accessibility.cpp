// SPDX-License-Identifier: GPL-3.0-or-later
// The about box for the keyboard and screen readers.

#include <QPushButton>

#include "ui/common/accessibility_parts.h"
#include "ui/dialogs/Unit4.h"

void TForm4::describeForAccessibility() {
  describe(Button1, QStringLiteral("Закрыть"), QStringLiteral("Закрывает окно «О программе»"));
}
