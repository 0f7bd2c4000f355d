// SPDX-License-Identifier: GPL-3.0-or-later
// Open, Save As, Save and the vector buffer, driven through the main window's menu with their
// dialogs answered as a user would.

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include "core/number_text.h"
#include "harness/file_window_test.h"
#include "tests/support/state_helpers.h"
#include "harness/typing.h"
#include "harness/ui_test_registry.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/text_view.h"

namespace {

// Seven lines come before the weights: the name, four numbers (the delay first, the learning rate
// third), the neuron count and the axon count. One line per weight follows, so a 1x2 perceptron
// takes 7 + 1 * 2 = 9 lines. The decimal comma matches the harness's default separator.
const QByteArray kOrmak = "Ormak-001\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n-3\r\n";

}  // namespace

// Checks the file and buffer commands from three sides: the perceptron's state, what the form
// displays and the exact bytes on disk. The base class builds a new window in a temporary current
// folder before each test function, so no file or state carries over. A dialog blocks the command
// that opened it, so its answer has to be arranged before the command is triggered. Error texts
// collect in shown() in order, and an empty list there means the command reported nothing.
class FileCommandsTest : public FileWindowTest<FileCommandsHarness> {
  Q_OBJECT

 private slots:
  void openShowsTheFileAndItsParameters() {
    QVERIFY(writeAll(path("ormak.prc"), kOrmak));
    open(path("ormak.prc"));
    QVERIFY(shown().isEmpty());
    const auto& state = form_->state();
    QCOMPARE(state.PerceptronName, std::string("Ormak-001"));
    QCOMPARE(state.NeuronCount, 1);
    QCOMPARE(state.AxonCount, 2);
    QCOMPARE(state.Weights(1, 2), -3.0);
    QCOMPARE(state.LearningRate, 1.0);
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон 1x2"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("100"));  // a percentage of the factor
    QCOMPARE(form_->Edit4->text(), QStringLiteral("0,0001"));
    QCOMPARE(form_->Memo1->lineCount(), 9);
    QCOMPARE(form_->currentFile().FileOrigin, perceptron::CurrentFile::kOpenDialog);
  }

  // A file from a system with the other separator opens; the fields show its values under the
  // separator in force, and Save As back under the file's own separator gives its bytes again.
  void aFileFromTheOtherSeparatorOpens_data() {
    QTest::addColumn<char>("written");
    QTest::addColumn<char>("opened");
    QTest::newRow("comma file, full stop system") << ',' << '.';
    QTest::newRow("full stop file, comma system") << '.' << ',';
  }
  void aFileFromTheOtherSeparatorOpens() {
    QFETCH(char, written);
    QFETCH(char, opened);
    // A 2x3 perceptron: 7 + 2 * 3 = 13 lines. The name has no comma, so the replacement below
    // touches decimal separators only.
    QByteArray bytes =
        "Two by three\r\n0,5\r\n-0,25\r\n0,01\r\n1E-6\r\n2\r\n3\r\n"
        "1,125\r\n-12\r\n13,5\r\n21,5\r\n0,666666666666667\r\n-2,5E-7\r\n";
    bytes.replace(',', written);
    QVERIFY(writeAll(path("travelled.prc"), bytes));
    // The window was built under a comma, so the separator has to change before the file is
    // opened.
    perceptron::setDecimalSeparator(opened);

    open(path("travelled.prc"));

    QVERIFY2(shown().isEmpty(), qPrintable(shown().join('\n')));
    const auto& state = form_->state();
    QCOMPARE(state.Delay, 0.5);
    QCOMPARE(state.LearningRate, 0.01);
    QCOMPARE(state.Weights(2, 3), -2.5e-7);
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон 2x3"));
    const QStringList fields{form_->Edit1->text(), form_->Edit2->text(), form_->Edit3->text(),
                             form_->Edit4->text()};
    // The third field is the rate as a percentage, 0.01 * 100 = 1. It and 1E-6 have no separator,
    // so they read the same in both rows.
    QCOMPARE(fields, (QStringList{withSeparator(QStringLiteral("0,5"), opened),
                                  withSeparator(QStringLiteral("-0,25"), opened),
                                  QStringLiteral("1"), QStringLiteral("1E-6")}));

    // Saving uses the separator in force, so the file's own must return first or the bytes would
    // differ.
    perceptron::setDecimalSeparator(written);
    saveAs(path("again.prc"));
    QCOMPARE(readAll(path("again.prc")), bytes);
  }

  // The synapse map shows a Windows-1251 name decoded, as the perceptron holds it.
  void aWindows1251NameShowsDecodedInTheMap() {
    // The literal is split before the 1 because a hex escape takes every hex digit after it, and
    // \xB9 would otherwise swallow the 1.
    QVERIFY(writeAll(path("cp1251.prc"),
                     "\xD1\xE5\xF2\xFC \xB9"
                     "1\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n-3\r\n"));
    open(path("cp1251.prc"));
    QVERIFY(shown().isEmpty());
    QCOMPARE(form_->state().PerceptronName, std::string("Сеть №1"));
    QCOMPARE(QString::fromStdString(form_->Memo1->line(0)), QStringLiteral("Сеть №1"));
    QCOMPARE(form_->Memo1->line(7), std::string("0,5"));
  }

  void aFailedOpenLeavesThePerceptronAsItWas() {
    const auto before = perceptron::testing::copyOf(form_->state());
    // Only the last weight is bad, so the name, the counts and the weight 0,5 are read before the
    // failure.
    QVERIFY(writeAll(path("bad.prc"), "Broken\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\nx\r\n"));
    open(path("bad.prc"));
    QCOMPARE(shown(), QStringList{QStringLiteral("'x' is not a valid floating point value.")});
    const auto& state = form_->state();
    // Every bit as before, the weights read before the bad line included, and no undo step.
    QCOMPARE(perceptron::testing::difference(*before, state).value_or("same"), std::string("same"));
    QVERIFY(!form_->Undo1->isEnabled());
    QCOMPARE(state.PerceptronName, std::string());
    QCOMPARE(state.NeuronCount, 0);
    // A new window already holds -5 in this cell although both counts are 0; the file's 0,5 must
    // not appear here.
    QCOMPARE(state.Weights(1, 1), -5.0);
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон : 0х0"));
    // The map and the current file do move on to the rejected file; only the perceptron stays.
    QCOMPARE(form_->Memo1->line(0), std::string("Broken"));
    QCOMPARE(form_->currentFile().FileOrigin, perceptron::CurrentFile::kOpenDialog);

    // Messages accumulate, so the first is dropped to let the next comparison match the whole
    // list.
    clearShown();
    open(path("missing.prc"));
    QCOMPARE(shown(), QStringList{QStringLiteral("Cannot open file ") + path("missing.prc") +
                                  QStringLiteral(": нет такого файла или папки.")});
    QCOMPARE(form_->Memo1->lineCount(), 0);
  }

  void openThenSaveWritesBackAfterTheQuestion() {
    QVERIFY(writeAll(path("ormak.prc"), kOrmak));
    open(path("ormak.prc"));
    // Changed in memory only, so the file differs from the perceptron until a save is confirmed.
    form_->state().Weights(1, 1) = 2.5;

    answerConfirmation(QMessageBox::Cancel);
    press(Qt::Key_F2);
    QCOMPARE(readAll(path("ormak.prc")), kOrmak);

    QString question, caption;
    answerConfirmation(QMessageBox::Ok, &question, &caption);
    press(Qt::Key_F2);
    QCOMPARE(caption, QStringLiteral("Confirm"));
    QCOMPARE(question, QStringLiteral("Вы действительно хотите сохранить изменённый файл?"));
    QVERIFY(shown().isEmpty());
    QByteArray expected = kOrmak;
    expected.replace("\r\n0,5\r\n", "\r\n2,5\r\n");
    QCOMPARE(readAll(path("ormak.prc")), expected);
  }

  void saveAsThenSaveWritesToTheSaveAsName() {
    saveAs(path("start.prc"));
    // An untouched perceptron has an empty name, and with counts of 0 no weight lines follow the
    // seven.
    QCOMPARE(readAll(path("start.prc")), QByteArray("\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"));
    QCOMPARE(form_->currentFile().FileOrigin, perceptron::CurrentFile::kSaveDialog);

    form_->state().PerceptronName = "Второй";
    save();
    QVERIFY(shown().isEmpty());
    QCOMPARE(readAll(path("start.prc")),
             QStringLiteral("Второй\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n").toUtf8());
  }

  void saveWithNothingChosenCannotCreateTheFile() {
    save();
    // The message ends with a blank, so no full stop is added.
    QCOMPARE(shown(), QStringList{QStringLiteral("Cannot create file ")});
    // The map still lists the perceptron's seven lines although no file was created.
    QCOMPARE(form_->Memo1->lineCount(), 7);
  }

  void aVectorParkedInTheBufferComesBackInAnotherList() {
    // The blank middle line must survive the trip, and the final line break must not be doubled.
    form_->Memo2->setPlainText(QStringLiteral("1\n\n2,5\n"));
    chooseVectorKind(1);
    press(Qt::Key_F3);
    QCOMPARE(readAll(path("buff.txt")), QByteArray("1\r\n\r\n2,5\r\n"));

    chooseVectorKind(3);
    press(Qt::Key_F4);
    QVERIFY(shown().isEmpty());
    QCOMPARE(listLines(form_->Memo4), listLines(form_->Memo2));
    // Counts 1, the blank line and 2,5; without it two empty lists would also compare equal.
    QCOMPARE(listLines(form_->Memo4).size(), 3);
  }

  void theBufferDoesNothingWithoutAKind() {
    // With text in the list, a missing buffer file can only come from the kind not being chosen.
    form_->Memo2->setPlainText(QStringLiteral("1"));
    chooseVectorKind(0);
    form_->N10->trigger();
    QVERIFY(!QFile::exists(path("buff.txt")));
    QVERIFY(shown().isEmpty());
  }

  void loadingWithoutABufferFileSaysSo() {
    // A marker value: the failed load must leave the list's old content in place.
    form_->Memo4->setPlainText(QStringLiteral("7"));
    chooseVectorKind(3);
    form_->N11->trigger();
    QCOMPARE(shown(),
             QStringList{QStringLiteral("Cannot open file buff.txt: нет такого файла или папки.")});
    QCOMPARE(listLines(form_->Memo4), QStringList{QStringLiteral("7")});
  }
};

REGISTER_UI_TEST(FileCommandsTest);

#include "file_commands_test.moc"
