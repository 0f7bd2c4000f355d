// SPDX-License-Identifier: GPL-3.0-or-later
// A number that does not parse in a vector list: the reader's message stays first, word for
// word, and one sentence names the list and the line (or the counts); the list takes the focus
// with the line selected. Under both separators.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "harness/main_window_harness.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "ui/dialogs/set_training_dialog.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/radio_group.h"

namespace {
// Written with a comma; the full-stop rows swap every separator in the numbers.
QString underSeparator(const char* text, char separator) {
  QString result = QString::fromUtf8(text);
  if (separator == '.') result.replace(u',', u'.');
  return result;
}
}  // namespace

class NumberPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void aBadListLineIsNamedAndSelected_data() {
    QTest::addColumn<char>("separator");
    QTest::addColumn<bool>("result");  // Compare reads the Result list, Compute the Input
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("line");  // the line the cursor stands on afterwards
    QTest::addColumn<QString>("selected");
    // A perceptron of 2 neurons and 3 axons.
    const struct {
      const char* name;
      bool result;
      const char* list;  // numbers with a comma
      const char* message;
      int line;
      const char* selected;
    } rows[] = {
        {"a blank line", false, "1\n\n3",
         "'' is not a valid floating point value. Строка 2 списка «Input» пуста.", 1, ""},
        {"a letter", false, "1\nx\n3",
         "'x' is not a valid floating point value. Ошибка в строке 2 списка «Input».", 1, "x"},
        {"too few numbers", false, "1\n2,5",
         "'' is not a valid floating point value. Во входе 2 числа, а аксонов 3.", 1, ""},
        {"too few and a final line end", false, "1\n2,5\n\n",
         "'' is not a valid floating point value. Во входе 2 числа, а аксонов 3.", 2, ""},
        {"too many numbers and a letter", false, "1\nx\n3\n4\n5",
         "'x' is not a valid floating point value. Ошибка в строке 2 списка «Input»; во входе 5 "
         "чисел, а аксонов 3.",
         1, "x"},
        {"too few results", true, "1",
         "'' is not a valid floating point value. В списке «Result» 1 число, а нейронов 2.", 0, ""},
        {"a result a letter", true, "1\nабв",
         "'абв' is not a valid floating point value. Ошибка в строке 2 списка «Result».", 1, "абв"},
    };
    for (const char separator : {',', '.'}) {
      for (const auto& row : rows)
        QTest::addRow("%s, separator %c", row.name, separator)
            << separator << row.result << underSeparator(row.list, separator)
            << QString::fromUtf8(row.message) << row.line << QString::fromUtf8(row.selected);
    }
    QTest::addRow("a full stop under a comma")
        << ',' << false << QStringLiteral("1\n0.5\n3")
        << QStringLiteral(
               "'0.5' is not a valid floating point value. Ошибка в строке 2 списка "
               "«Input». Дробную часть пишите через запятую: 0,5.")
        << 1 << QStringLiteral("0.5");
    QTest::addRow("a comma under a full stop")
        << '.' << true << QStringLiteral("1,25\n3")
        << QStringLiteral(
               "'1,25' is not a valid floating point value. Ошибка в строке 1 списка "
               "«Result». Дробную часть пишите через точку: 0.5.")
        << 0 << QStringLiteral("1,25");
  }
  void aBadListLineIsNamedAndSelected() {
    QFETCH(char, separator);
    QFETCH(bool, result);
    QFETCH(QString, list);
    QFETCH(QString, message);
    QFETCH(int, line);
    QFETCH(QString, selected);
    MainWindowHarness harness(separator);
    QVERIFY(harness.exposed());
    harness.form->state().NeuronCount = 2;
    harness.form->state().AxonCount = 3;
    QPlainTextEdit* edit = result ? harness.form->Memo4 : harness.form->Memo2;
    edit->setPlainText(list);
    harness.form->Edit1->setFocus();
    harness.press(result ? Qt::Key_F10 : Qt::Key_F9);
    QCOMPARE(harness.errors, QStringList{message});
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), kPatienceMs);
    QCOMPARE(edit->textCursor().blockNumber(), line);
    QCOMPARE(edit->textCursor().selectedText(), selected);
    QCOMPARE(edit->toPlainText(), list);
  }

  // More numbers than axons are read as before: the first ones count.
  void moreNumbersThanAxonsStillCompute() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->state().NeuronCount = 1;
    harness.form->state().AxonCount = 1;
    harness.form->state().Weights(1, 1) = 2;
    harness.form->Memo2->setPlainText(QStringLiteral("1,5\n7\n8"));
    harness.press(Qt::Key_F9);
    QCOMPARE(harness.errors, QStringList{});
    QCOMPARE(harness.form->Memo3->toPlainText(), QStringLiteral("3"));
  }

  // After a set training with a bias axon the last input is the constant 1, which the user
  // types; a list without it says so.
  void theBiasInputIsNamedAfterASetTraining() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);  // Хевисайда
    harness.form->Edit3->setText(QStringLiteral("50"));
    bool driven = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, harness.form.get(), [&] {
      auto* dialog = qobject_cast<SetTrainingDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) return;
      poll.stop();
      driven = true;
      dialog->fileEdit->setText(QStringLiteral(EXAMPLES_DIR "/and.csv"));
      dialog->testShareSpin->setValue(0);
      QVERIFY(dialog->biasBox->isChecked());
      QTest::mouseClick(dialog->startButton, Qt::LeftButton);
      QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
    });
    poll.start();
    harness.form->TrainOnSet1->trigger();
    poll.stop();
    QVERIFY(driven);
    QCOMPARE(harness.form->state().AxonCount, 3);

    harness.errors.clear();
    harness.form->Memo2->setPlainText(QStringLiteral("1\n1"));
    harness.press(Qt::Key_F9);
    QCOMPARE(harness.errors,
             QStringList{QStringLiteral(
                 "'' is not a valid floating point value. Во входе 2 числа, а аксонов 3: "
                 "последний вход — вход смещения, в строке 3 должно стоять число 1.")});
    harness.errors.clear();
    harness.form->Memo2->setPlainText(QStringLiteral("1\n1\n1"));
    harness.press(Qt::Key_F9);
    QCOMPARE(harness.errors, QStringList{});
  }
};

REGISTER_UI_TEST(NumberPlaceTest);

#include "number_place_test.moc"
