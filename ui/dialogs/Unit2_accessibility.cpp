// SPDX-License-Identifier: GPL-3.0-or-later
// The create dialog for the keyboard and screen readers.

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include "ui/common/accessibility_parts.h"
#include "ui/common/readable_colour.h"
#include "ui/common/utf8_text.h"
#include "ui/dialogs/Unit2.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/text_view.h"

namespace {

// Mnemonics are unique on each page together with the buttons beside the pages, on both the
// Russian and the Latin layout (Cancel's "e" is the Russian "у" key, which no caption uses).
void setMnemonics(TForm2& d) {
  const struct {
    QLabel* label;
    QWidget* buddy;
    const char* caption;
  } labels[] = {
      {d.Label1, d.Edit1, QT_TRANSLATE_NOOP("TForm2", "&Имя перцептрона")},
      {d.Label2, d.Edit2, QT_TRANSLATE_NOOP("TForm2", "Количество &нейронов")},
      {d.Label3, d.Edit3, QT_TRANSLATE_NOOP("TForm2", "Количество &аксонов")},
      {d.Label4, d.Edit4, QT_TRANSLATE_NOOP("TForm2", "&Запаздывание (Т)")},
      {d.Label5, d.Edit5, QT_TRANSLATE_NOOP("TForm2", "Нак&лон (альфа)")},
      {d.Label6, d.Edit6, QT_TRANSLATE_NOOP("TForm2", "&Скорость обучения %")},
      {d.Label7, d.Edit7, QT_TRANSLATE_NOOP("TForm2", "&Точность")},
      {d.Label8, d.Edit8, QT_TRANSLATE_NOOP("TForm2", "с &границей")},
  };
  for (const auto& entry : labels) {
    entry.label->setText(QCoreApplication::translate("TForm2", entry.caption));
    entry.label->setBuddy(entry.buddy);
  }
  d.RadioGroup1->setTitle(QCoreApplication::translate("TForm2", "S-&функция"));
  d.RadioButton1->setText(QCoreApplication::translate("TForm2", "&0-е заполнение"));
  d.RadioButton2->setText(QCoreApplication::translate("TForm2", "&1-е заполнение"));
  d.RadioButton3->setText(QCoreApplication::translate("TForm2", "&Случайное заполнение"));
  d.RadioButton4->setText(QCoreApplication::translate("TForm2", "Ручное &заполнение"));
  d.BitBtn1->setText(QStringLiteral("&OK"));
  d.BitBtn2->setText(QStringLiteral("Canc&el"));
}

void describeControls(TForm2& d) {
  describe(d.Edit1, QCoreApplication::translate("TForm2", "Имя перцептрона"));
  describe(d.Edit2, QCoreApplication::translate("TForm2", "Количество нейронов"),
           QCoreApplication::translate("TForm2", "Целое число от 0 до 1000"));
  describe(d.Edit3, QCoreApplication::translate("TForm2", "Количество аксонов"),
           QCoreApplication::translate("TForm2", "Целое число от 0 до 1000"));
  describe(d.Edit4, QCoreApplication::translate("TForm2", "Запаздывание (T)"), numberDescription());
  describe(d.Edit5, QCoreApplication::translate("TForm2", "Наклон (альфа)"), numberDescription());
  describe(d.Edit6, QCoreApplication::translate("TForm2", "Скорость обучения, %"),
           numberDescription(QCoreApplication::translate("TForm2", "Число в процентах")));
  describe(d.Edit7, QCoreApplication::translate("TForm2", "Точность"), numberDescription());
  describe(d.Edit8, QCoreApplication::translate("TForm2", "Граница случайных весов"),
           QCoreApplication::translate("TForm2", "Целое число: веса от 0 до границы без единицы"));
  describeSynapseEditor(
      d.Memo1, d.Edit9, d.SpinEdit1, d.SpinEdit2,
      QCoreApplication::translate("TForm2", "Вес выбранной ячейки, число; записывается при вводе"));
  // The page control hands its focus to the tab bar, which reads as the page shown.
  describe(d.PageControl1, QCoreApplication::translate("TForm2", "Страницы"));
  d.PageControl1->tabBar()->setAccessibleDescription(
      QCoreApplication::translate("TForm2", "Ctrl+Tab и Ctrl+Shift+Tab переключают страницы"));
  describe(d.BitBtn1, QStringLiteral("OK"));
  describe(d.BitBtn2, QCoreApplication::translate("TForm2", "Отмена"));
  describe(d.BitBtn3, QCoreApplication::translate("TForm2", "Справка"),
           QCoreApplication::translate("TForm2", "Запускает справку"));
}

void focusPage(TForm2& d) {
  if (d.PageControl1->currentWidget() == d.TabSheet1) {
    d.Edit1->setFocus(Qt::TabFocusReason);
    return;
  }
  for (QRadioButton* button : {d.RadioButton1, d.RadioButton2, d.RadioButton3, d.RadioButton4})
    if (button->isChecked()) {
      button->setFocus(Qt::TabFocusReason);
      return;
    }
  d.RadioButton1->setFocus(Qt::TabFocusReason);
}

// Ctrl+Tab and Ctrl+PgDn, Ctrl+Shift+Tab and Ctrl+PgUp turn the pages from every control of
// the dialog, the buttons beside the pages included.
void addPageKeys(TForm2& d) {
  const auto turn = [&d](int step) {
    const int count = d.PageControl1->count();
    // A focused control on the page that goes would hand its focus on to the next control in
    // the chain, and a screen reader would announce that one first.
    if (QWidget* focused = d.focusWidget(); focused && d.PageControl1->isAncestorOf(focused))
      focused->clearFocus();
    d.PageControl1->setCurrentIndex((d.PageControl1->currentIndex() + step + count) % count);
    focusPage(d);
  };
  const QKeySequence next[] = {QKeySequence(Qt::CTRL | Qt::Key_Tab),
                               QKeySequence(Qt::CTRL | Qt::Key_PageDown)};
  const QKeySequence previous[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                   QKeySequence(Qt::CTRL | Qt::Key_PageUp)};
  for (const QKeySequence& key : next)
    QObject::connect(new QShortcut(key, &d), &QShortcut::activated, &d, [turn] { turn(1); });
  for (const QKeySequence& key : previous)
    QObject::connect(new QShortcut(key, &d), &QShortcut::activated, &d, [turn] { turn(-1); });
}

}  // namespace

void TForm2::describeForAccessibility() {
  TForm2& d = *this;
  setMnemonics(d);
  describeControls(d);
  onEvents(&d, {QEvent::LocaleChange}, [&d] { describeControls(d); });
  keepReadable(*d.Label10, Qt::blue);

  // The form in reading order, a column at a time; the buttons after it, the page tabs last.
  QList<QWidget*> order{d.Edit1, d.Edit2, d.Edit3};
  for (int i = 0; i < d.RadioGroup1->count(); ++i) order.append(d.RadioGroup1->button(i));
  order << d.Edit4 << d.Edit5 << d.Edit6 << d.Edit7 << d.RadioButton1 << d.RadioButton2
        << d.RadioButton3 << d.Edit8 << d.RadioButton4 << d.Edit9 << d.SpinEdit1 << d.SpinEdit2
        << d.Memo1 << d.BitBtn1 << d.BitBtn2 << d.BitBtn3 << d.PageControl1->tabBar();
  chainFocus(order);

  addPageKeys(d);
  // Every showing starts in the page's first field.
  onEvents(&d, {QEvent::Show}, [&d] { focusPage(d); });
  focusPage(d);
}
