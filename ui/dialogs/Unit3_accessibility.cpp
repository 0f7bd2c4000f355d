// SPDX-License-Identifier: GPL-3.0-or-later
// The vector kind dialog for the keyboard and screen readers.

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/common/accessibility_parts.h"
#include "ui/dialogs/Unit3.h"

void TForm3::describeForAccessibility() {
  TForm3& d = *this;
  describe(d.GroupBox1, QStringLiteral("Тип вектора"),
           QStringLiteral("Список главного окна, с которым работает буфер"));
  // Named as the main window names its lists; the caption is in the description.
  const struct {
    QRadioButton* kind;
    const char* list;
  } kinds[] = {{d.RadioButton1, "Вход"},
               {d.RadioButton2, "Выход"},
               {d.RadioButton3, "Результат"},
               {d.RadioButton4, "Отклонения, %"}};
  for (const auto& entry : kinds) {
    const QString list = QString::fromUtf8(entry.list);
    describe(entry.kind, list,
             QStringLiteral("%1: список «%2» главного окна").arg(entry.kind->text(), list));
  }
  describe(d.BitBtn1, QStringLiteral("OK"));
  describe(d.BitBtn2, QStringLiteral("Отмена"));
  describe(d.BitBtn3, QStringLiteral("Справка"), QStringLiteral("Запускает справку"));
  chainFocus({d.RadioButton1, d.RadioButton2, d.RadioButton3, d.RadioButton4, d.BitBtn1, d.BitBtn2,
              d.BitBtn3});
}
