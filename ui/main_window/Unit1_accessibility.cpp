// SPDX-License-Identifier: GPL-3.0-or-later
// The main window for the keyboard and screen readers.

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "ui/charts/competence_chart.h"
#include "ui/common/accessibility_parts.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/text_view.h"

namespace {

void describeFields(TForm1& form) {
  describeSynapseEditor(form.Memo1, form.Edit9, form.SpinEdit1, form.SpinEdit2,
                        QCoreApplication::translate("TForm1", "Вес выбранной ячейки, число"));
  describe(form.Edit1, QCoreApplication::translate("TForm1", "Запаздывание (T)"),
           numberDescription());
  describe(form.Edit2, QCoreApplication::translate("TForm1", "Наклон (альфа)"),
           numberDescription());
  describe(form.Edit3, QCoreApplication::translate("TForm1", "Скорость обучения, %"),
           numberDescription(QCoreApplication::translate("TForm1", "Число в процентах")));
  describe(form.Edit4, QCoreApplication::translate("TForm1", "Точность"), numberDescription());
  const QString onePerLine =
      numberDescription(QCoreApplication::translate("TForm1", "Одно число на строку"));
  describe(form.Memo2, QCoreApplication::translate("TForm1", "Вход"), onePerLine);
  describe(form.Memo3, QCoreApplication::translate("TForm1", "Выход"), onePerLine);
  describe(form.Memo4, QCoreApplication::translate("TForm1", "Результат"), onePerLine);
  describe(form.Memo5, QCoreApplication::translate("TForm1", "Отклонения, %"),
           QCoreApplication::translate(
               "TForm1",
               "Одно число на строку: отклонение выхода от результата в процентах "
               "после «Сравнить»"));
}

}  // namespace

void TForm1::describeForAccessibility() {
  TForm1& form = *this;
  describe(form.Button1, tr("Прибавить к весу"),
           tr("Прибавляет число из поля «Вес синапса» к весу выбранной ячейки"));
  describe(form.Button2, tr("Записать вес"),
           tr("Записывает число из поля «Вес синапса» в выбранную ячейку"));
  // The chart describes itself: its description sums up what it shows.
  describe(form.Chart1, form.Chart1->title());
  describe(form.CheckBox1, form.CheckBox1->text());
  describe(form.ProgressBar1, tr("Ход вычисления"));
  describe(form.Image1, tr("Значок программы"));
  describeFields(form);
  // The number format follows the system's separator.
  onEvents(&form, {QEvent::LocaleChange}, [&form] { describeFields(form); });

  for (auto [label, field] :
       {std::pair{form.Label1, form.Edit1}, std::pair{form.Label2, form.Edit2},
        std::pair{form.Label3, form.Edit3}, std::pair{form.Label4, form.Edit4}})
    label->setBuddy(field);

  // Tab moves on from the vector lists as from every other control.
  for (QPlainTextEdit* list : {form.Memo2, form.Memo3, form.Memo4, form.Memo5})
    list->setTabChangesFocus(true);

  // Reading order: the map and its cell editor, the chart beside them, then the row below
  // from left to right and the check box at the bottom.
  QList<QWidget*> order{form.Memo1,   form.Edit9,   form.SpinEdit1, form.SpinEdit2,
                        form.Button1, form.Button2, form.Chart1};
  for (RadioGroup* group : {form.RadioGroup1, form.RadioGroup2})
    for (int i = 0; i < group->count(); ++i) order.append(group->button(i));
  order << form.Memo2 << form.Memo3 << form.Memo4 << form.Memo5 << form.Edit1 << form.Edit2
        << form.Edit3 << form.Edit4 << form.CheckBox1;
  chainFocus(order);

  returnFocusAfterModals(form);
}
