// SPDX-License-Identifier: GPL-3.0-or-later
// "Создать" from the main window: the parameter fields show what the new perceptron holds, and
// a field the dialog refuses leaves the main window as it was.

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "harness/editor_harness.h"
#include "harness/typing.h"
#include "harness/ui_test_registry.h"
#include "ui/dialogs/Unit2.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/radio_group.h"

class CreateCommandTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<EditorHarness> harness_;
  TForm1* form_ = nullptr;

  QStringList mainFields() const {
    return {form_->Edit1->text(), form_->Edit2->text(), form_->Edit3->text(), form_->Edit4->text()};
  }

 private slots:
  void init() {}
  void cleanup() { harness_.reset(); }

  // The fields are written without their change handlers: the rate field shows the factor the
  // perceptron holds as a percentage, and nothing is divided by 100 a second time.
  void okShowsTheStoredParameters_data() {
    QTest::addColumn<char>("separator");
    QTest::newRow("comma") << ',';
    QTest::newRow("full stop") << '.';
  }
  void okShowsTheStoredParameters() {
    QFETCH(char, separator);
    harness_ = std::make_unique<EditorHarness>(separator);
    form_ = &harness_->form;
    QVERIFY(harness_->files.window.exposed());
    harness_->modals.createDialog = [separator](TForm2* dialog) {
      typeInto(dialog->Edit2, QStringLiteral("2"));
      typeInto(dialog->Edit3, QStringLiteral("3"));
      typeInto(dialog->Edit4, withSeparator(QStringLiteral("-0,5"), separator));
      typeInto(dialog->Edit5, QStringLiteral("1"));
      typeInto(dialog->Edit6, withSeparator(QStringLiteral("12,5"), separator));
      dialog->BitBtn1->click();
      if (dialog->isVisible()) dialog->BitBtn2->click();  // refused: the test fails, not hangs
    };

    form_->N2->trigger();

    QVERIFY2(harness_->errors().isEmpty(), qPrintable(harness_->errors().join('\n')));
    const auto& state = form_->state();
    QCOMPARE(state.Delay, -0.5);
    QCOMPARE(state.Slope, 1.0);
    QCOMPARE(state.LearningRate, 0.125);
    QCOMPARE(state.Accuracy, 0.0001);
    QCOMPARE(mainFields(),
             (QStringList{withSeparator(QStringLiteral("-0,5"), separator), QStringLiteral("1"),
                          withSeparator(QStringLiteral("12,5"), separator),
                          withSeparator(QStringLiteral("0,0001"), separator)}));
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон 2x3"));
    QVERIFY(!form_->isWindowModified());

    // The next keystroke edits the value the field shows: 12,5 % becomes 12 %.
    form_->Edit3->end(false);
    QTest::keyClick(form_->Edit3, Qt::Key_Backspace);
    QCOMPARE(state.LearningRate, 0.12);
  }

  // The main window passes a change of separator on to the create dialog's design texts.
  void aSeparatorChangeReachesTheCreateDialog() {
    harness_ = std::make_unique<EditorHarness>(',');
    form_ = &harness_->form;
    QCOMPARE(harness_->create.Edit7->text(), QStringLiteral("0,0001"));
    perceptron::setDecimalSeparator('.');
    form_->followDecimalSeparator();
    QCOMPARE(harness_->create.Edit7->text(), QStringLiteral("0.0001"));
    QCOMPARE(form_->Edit4->text(), QStringLiteral("0.0001"));
  }

  void aRefusedFieldLeavesTheMainWindowAsItWas() {
    harness_ = std::make_unique<EditorHarness>();
    form_ = &harness_->form;
    QVERIFY(harness_->files.window.exposed());
    form_->RadioGroup1->setItemIndex(2);
    const QStringList fieldsBefore = mainFields();
    QStringList fieldsAfterRefusal;
    QString captionAfterRefusal;
    int sFunctionAfterRefusal = -2;
    harness_->modals.createDialog = [&](TForm2* dialog) {
      typeInto(dialog->Edit4, QStringLiteral("0.5"));  // a full stop under a comma
      dialog->RadioGroup1->setItemIndex(1);
      dialog->BitBtn1->click();
      fieldsAfterRefusal = mainFields();
      captionAfterRefusal = form_->Label8->text();
      sFunctionAfterRefusal = form_->RadioGroup1->itemIndex();
      typeInto(dialog->Edit4, QStringLiteral("0,5"));
      dialog->BitBtn1->click();
      if (dialog->isVisible()) dialog->BitBtn2->click();
    };

    form_->N2->trigger();

    QCOMPARE(harness_->errors(),
             QStringList{QStringLiteral("'0.5' is not a valid floating point value. Ошибка в поле "
                                        "«Запаздывание (Т)». Дробную часть пишите через "
                                        "запятую: 0,5.")});
    QCOMPARE(fieldsAfterRefusal, fieldsBefore);
    QCOMPARE(captionAfterRefusal, QStringLiteral("Перцептрон : 0х0"));
    QCOMPARE(sFunctionAfterRefusal, 2);
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон 10x10"));
    QCOMPARE(form_->RadioGroup1->itemIndex(), 1);
    QCOMPARE(form_->Edit1->text(), QStringLiteral("0,5"));
    QCOMPARE(form_->state().Delay, 0.5);
  }
};

REGISTER_UI_TEST(CreateCommandTest);

#include "create_command_test.moc"
