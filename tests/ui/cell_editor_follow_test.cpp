// SPDX-License-Identifier: GPL-3.0-or-later
// The cell editor after the commands that change the weights or the size: its field always
// shows the selected weight, so "->" never writes back a number the cell no longer holds.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>

#include "core/number_text.h"
#include "harness/file_commands_harness.h"
#include "harness/main_window_harness.h"
#include "harness/modal_answer.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "ui/common/utf8_text.h"
#include "ui/dialogs/Unit2.h"
#include "ui/dialogs/set_training_dialog.h"
#include "ui/dialogs/weights_window.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/radio_group.h"

// Runs the main window through Open, Create, training, undo, redo and a choice in the weights
// window, then compares the editor field Edit9 with the weight held in the form's state. init()
// gives every test a fresh window, and several tests first leave a stale number in Edit9, so a
// command that did not refresh the field would be caught. Dialogs hold up the command that opens
// them, so their answers are arranged before it is given.
class CellEditorFollowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FileCommandsHarness> harness_;
  std::unique_ptr<TForm2> createDialog_;
  TForm1* form_ = nullptr;

  MainWindowHarness& window() { return harness_->window; }
  perceptron::PerceptronState& state() { return form_->state(); }

  void selectCell(int row, int column) {
    form_->SpinEdit1->setValue(row);
    form_->SpinEdit2->setValue(column);
  }
  // What the field should show: the selected weight as General text.
  QString selectedWeightText() {
    // Reads the spin boxes at the time of the call, so the expected text follows a selection that
    // the command itself has moved.
    return fromUtf8(perceptron::generalText(
        state().Weights(form_->SpinEdit1->value(), form_->SpinEdit2->value())));
  }
  void open(const QString& name, const QByteArray& text) {
    const QString path = harness_->path(name);
    QVERIFY(writeAll(path, text));
    chooseInFileDialog(path);
    window().press(Qt::Key_O, Qt::ControlModifier);
  }
  // The file that the user opened: W[2][3] is 0,5.
  void openTwoByThree() {
    // The six weights follow the two sizes row by row: 1, 2, 3 fill row 1 and 4, 5, 0,5 fill row
    // 2.
    open(QStringLiteral("two.prc"),
         "два\r\n0\r\n0\r\n1\r\n0,0001\r\n2\r\n3\r\n1\r\n2\r\n3\r\n4\r\n5\r\n0,5\r\n");
  }

 private slots:
  void init() {
    harness_ = std::make_unique<FileCommandsHarness>();
    form_ = window().form.get();
    createDialog_ =
        std::make_unique<TForm2>(state(), form_->random(), window().errorBox, *form_, form_);
    form_->setDialogs(createDialog_.get(), &harness_->vectorKind, nullptr);
    QVERIFY(window().exposed());
  }
  void cleanup() {
    // The dialog goes first: it was built with the form and its state, which go away with the
    // harness.
    createDialog_.reset();
    harness_.reset();
  }

  void openShowsTheFilesWeightAndSetWritesIt() {
    selectCell(2, 3);
    // Stale text on the cell that the file is about to fill. If Open left it there, the click on
    // Button2 below would store about -0,01 in W[2][3] instead of 0,5.
    form_->Edit9->setText(QStringLiteral("-0,0101562500000001"));
    openTwoByThree();
    QCOMPARE(window().errors, QStringList{});
    QCOMPARE(form_->Edit9->text(), QStringLiteral("0,5"));
    form_->Button2->click();  // "->" right after Open
    QCOMPARE(state().Weights(2, 3), 0.5);
    QCOMPARE(window().errors, QStringList{});
  }

  void aNewSizeBringsTheSelectionIntoIt() {
    // Row 7 and column 9 both lie outside 2 x 3, so each is pulled back to the nearest edge: 7
    // becomes 2 and 9 becomes 3.
    selectCell(7, 9);
    openTwoByThree();
    QCOMPARE(form_->SpinEdit1->value(), 2);
    QCOMPARE(form_->SpinEdit2->value(), 3);
    QCOMPARE(form_->Edit9->text(), QStringLiteral("0,5"));
    // The spin boxes still reach every cell of the matrix.
    QCOMPARE(form_->SpinEdit1->maximum(), 1000);
  }

  void aFileThatDoesNotOpenLeavesWhatTheUserTyped() {
    selectCell(1, 1);
    form_->Edit9->setText(QStringLiteral("7"));
    open(QStringLiteral("bad.prc"), "плохой\r\nx\r\n");
    QCOMPARE(window().errors.size(), 1);
    QCOMPARE(form_->Edit9->text(), QStringLiteral("7"));
  }

  void createWithAFillShowsTheFilledWeight() {
    selectCell(3, 4);
    form_->Edit9->setText(QStringLiteral("42"));
    answerNextModal<TForm2>([](TForm2* dialog) {
      dialog->RadioButton2->click();  // "1-е заполнение"
      dialog->BitBtn1->click();
    });
    window().press(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(state().Weights(3, 4), 1.0);
    QCOMPARE(form_->Edit9->text(), QStringLiteral("1"));
  }

  void trainingUndoAndRedoShowTheWeightTheyLeave() {
    openTwoByThree();
    selectCell(1, 2);
    form_->RadioGroup2->setItemIndex(0);  // "Арифметическая"
    form_->Memo2->setPlainText(QStringLiteral("1\n2\n4"));
    form_->Memo4->setPlainText(QStringLiteral("3\n5"));
    form_->Edit9->setText(QStringLiteral("100"));
    // Putting 100 in the field stored nothing, so this is still the 2 read from the file.
    const double before = state().Weights(1, 2);
    window().press(Qt::Key_F8);
    QCOMPARE(window().errors, QStringList{});
    // Without a real change here, the undo check below would pass even if undo did nothing.
    QVERIFY(state().Weights(1, 2) != before);
    QCOMPARE(form_->Edit9->text(), selectedWeightText());

    form_->Edit9->setText(QStringLiteral("100"));
    form_->Undo1->trigger();
    QCOMPARE(state().Weights(1, 2), before);
    QCOMPARE(form_->Edit9->text(), selectedWeightText());
    form_->Redo1->trigger();
    QCOMPARE(form_->Edit9->text(), selectedWeightText());
    // Undo of the Open takes the size back; the selection stays a cell of the matrix.
    form_->Undo1->trigger();
    // The undo before this one took back the redone training; this one takes back the Open.
    form_->Undo1->trigger();
    QCOMPARE(form_->Edit9->text(), selectedWeightText());
  }

  void setAndAddShowTheStoredWeight() {
    openTwoByThree();
    selectCell(2, 1);
    form_->Edit9->setText(QStringLiteral("0,50"));
    form_->Button2->click();
    // The field is rewritten from the stored number, which drops the last zero of 0,50. Button1
    // then adds the field to the cell: 0,5 + 0,5 = 1.
    QCOMPARE(form_->Edit9->text(), QStringLiteral("0,5"));
    form_->Button1->click();
    QCOMPARE(form_->Edit9->text(), QStringLiteral("1"));
    QCOMPARE(state().Weights(2, 1), 1.0);
  }

  void aSetTrainingShowsTheTrainedWeight() {
    selectCell(2, 3);
    form_->Edit9->setText(QStringLiteral("-0,0101562500000001"));
    form_->RadioGroup1->setItemIndex(1);  // Хевисайда
    form_->Edit3->setText(QStringLiteral("50"));
    bool driven = false;
    QTimer poll;
    poll.setInterval(10);
    // trigger() does not return while the dialog is open, so the timer drives it from inside that
    // wait, looking again every 10 ms until the dialog is visible.
    QObject::connect(&poll, &QTimer::timeout, form_, [&] {
      auto* dialog = qobject_cast<SetTrainingDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) return;
      // Stopped before the clicks, so a later tick cannot drive the dialog a second time.
      poll.stop();
      driven = true;
      dialog->fileEdit->setText(QStringLiteral(EXAMPLES_DIR "/and.csv"));
      dialog->testShareSpin->setValue(0);
      QTest::mouseClick(dialog->startButton, Qt::LeftButton);
      QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
    });
    poll.start();
    form_->TrainOnSet1->trigger();
    poll.stop();
    QVERIFY(driven);
    QCOMPARE(window().errors, QStringList{});
    QCOMPARE(state().AxonCount, 3);
    QCOMPARE(form_->Edit9->text(), selectedWeightText());
  }

  void aCellChosenInTheWeightsWindowIsShown() {
    openTwoByThree();
    form_->Weights1->trigger();
    QVERIFY(form_->weightsWindow() != nullptr);
    // The signal is sent by hand, so this tests the main window's answer to it, not the clicking
    // in the table.
    emit form_->weightsWindow()->cellChosen(1, 3);
    QCOMPARE(form_->SpinEdit1->value(), 1);
    QCOMPARE(form_->SpinEdit2->value(), 3);
    QCOMPARE(form_->Edit9->text(), QStringLiteral("3"));
    form_->weightsWindow()->close();
  }
};

REGISTER_UI_TEST(CellEditorFollowTest);

#include "cell_editor_follow_test.moc"
