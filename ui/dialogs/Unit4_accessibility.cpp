// SPDX-License-Identifier: GPL-3.0-or-later
// The about box for the keyboard and screen readers.

#include <QCoreApplication>
#include <QPushButton>

#include "ui/common/accessibility_parts.h"
#include "ui/dialogs/Unit4.h"

void TForm4::describeForAccessibility() {
  describe(Button1, QCoreApplication::translate("TForm4", "Закрыть"),
           QCoreApplication::translate("TForm4", "Закрывает окно «О программе»"));
}
