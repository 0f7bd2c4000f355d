// SPDX-License-Identifier: GPL-3.0-or-later
// The vector kind dialog for the keyboard and screen readers.

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/common/accessibility_parts.h"
#include "ui/dialogs/Unit3.h"

void TForm3::describeForAccessibility() {
  TForm3& d = *this;
  describe(d.GroupBox1, QCoreApplication::translate("TForm3", "Тип вектора"),
           QCoreApplication::translate("TForm3", "Список главного окна, с которым работает буфер"));
  // Named as the main window names its lists; the caption is in the description.
  const struct {
    QRadioButton* kind;
    const char* list;
  } kinds[] = {{d.RadioButton1, QT_TRANSLATE_NOOP("TForm3", "Вход")},
               {d.RadioButton2, QT_TRANSLATE_NOOP("TForm3", "Выход")},
               {d.RadioButton3, QT_TRANSLATE_NOOP("TForm3", "Результат")},
               {d.RadioButton4, QT_TRANSLATE_NOOP("TForm3", "Отклонения, %")}};
  for (const auto& entry : kinds) {
    const QString list = QCoreApplication::translate("TForm3", entry.list);
    describe(entry.kind, list,
             QCoreApplication::translate("TForm3", "%1: список «%2» главного окна")
                 .arg(entry.kind->text(), list));
  }
  describe(d.BitBtn1, QStringLiteral("OK"));
  describe(d.BitBtn2, QCoreApplication::translate("TForm3", "Отмена"));
  describe(d.BitBtn3, QCoreApplication::translate("TForm3", "Справка"),
           QCoreApplication::translate("TForm3", "Запускает справку"));
  chainFocus({d.RadioButton1, d.RadioButton2, d.RadioButton3, d.RadioButton4, d.BitBtn1, d.BitBtn2,
              d.BitBtn3});
}
