// SPDX-License-Identifier: GPL-3.0-or-later
// The synapse map and the cell editor of the main window, and the menu commands that open the
// other windows.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "core/number_text.h"
#include "harness/help_search_path.h"
#include "harness/main_window_harness.h"
#include "harness/modal_answer.h"
#include "harness/ui_test_registry.h"
#include "ui/common/error_box.h"
#include "ui/dialogs/Unit2.h"
#include "ui/dialogs/Unit3.h"
#include "ui/dialogs/Unit4.h"
#include "ui/dialogs/help_window.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/text_view.h"

// Checks that a double click on Memo1 prints the weight matrix as text, and that the spin boxes,
// Edit9 and the two buttons show, add to and set one weight of it. Tests put weights straight into
// the form's state or go through the widgets, then read both sides back; error messages are
// collected in the harness's list, where they can be compared. The last tests open the Create
// dialog, the about box and the manual from the main window.
class CellEditorTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindowHarness> window_;
  TForm1* form_ = nullptr;
  std::unique_ptr<TForm2> create_;
  std::unique_ptr<TForm3> vectorKind_;
  std::unique_ptr<TForm4> about_;
  const QStringList& shown() const { return window_->errors; }

  void selectCell(int row, int column) {
    form_->SpinEdit1->setValue(row);
    form_->SpinEdit2->setValue(column);
  }

  void typeValue(const char* text) {
    // The text goes in as key presses, so the field's own key handling takes part; clearing first
    // keeps the old number from mixing with the new one.
    form_->Edit9->clear();
    QTest::keyClicks(form_->Edit9, QString::fromUtf8(text));
  }

 private slots:
  void init() {
    window_ = std::make_unique<MainWindowHarness>();
    form_ = window_->form.get();
    create_ =
        std::make_unique<TForm2>(form_->state(), form_->random(), window_->errorBox, *form_, form_);
    vectorKind_ = std::make_unique<TForm3>(form_->bufferChoice(), form_);
    about_ = std::make_unique<TForm4>(form_);
    form_->setDialogs(create_.get(), vectorKind_.get(), about_.get());
    QVERIFY(window_->exposed());
  }

  void cleanup() {
    // The dialogs go before the window, because they were built with the form and parts of it that
    // do not outlive window_.
    about_.reset();
    vectorKind_.reset();
    create_.reset();
    window_.reset();
  }

  void doubleClickShowsTheMap() {
    auto& state = form_->state();
    state.NeuronCount = 2;
    state.AxonCount = 2;
    state.Weights(1, 1) = 1;
    state.Weights(1, 2) = -2;
    // A negative zero has to appear in the map as a plain 0, without its sign.
    state.Weights(2, 1) = -0.0;
    state.Weights(2, 2) = 3;
    QTest::mouseDClick(form_->Memo1->viewport(), Qt::LeftButton);
    QCOMPARE(form_->Memo1->lineCount(), 2);
    // One line per neuron, one number per axon. A minus sign takes up one of the leading spaces,
    // which keeps the columns in line.
    QCOMPARE(form_->Memo1->line(0),
             std::string("    1,00000000000000E+000   -2,00000000000000E+000"));
    QCOMPARE(form_->Memo1->line(1),
             std::string("    0,00000000000000E+000    3,00000000000000E+000"));

    // With no neurons the map has to become empty, not keep the two rows of the last double click.
    state.NeuronCount = 0;
    QTest::mouseDClick(form_->Memo1->viewport(), Qt::LeftButton);
    QCOMPARE(form_->Memo1->lineCount(), 0);
  }

  // The map shows the weights of its making: a cell edit, its undo and its redo leave it so.
  void theMapStaysAsMadeWhenTheWeightsChange() {
    auto& state = form_->state();
    state.NeuronCount = 2;
    state.AxonCount = 2;
    state.Weights(1, 1) = 1;
    state.Weights(1, 2) = -2;
    state.Weights(2, 1) = 0;
    state.Weights(2, 2) = 3;
    QTest::mouseDClick(form_->Memo1->viewport(), Qt::LeftButton);
    const std::string first("    1,00000000000000E+000   -2,00000000000000E+000");
    QCOMPARE(form_->Memo1->line(0), first);
    selectCell(1, 1);
    typeValue("5");
    QTest::mouseClick(form_->Button2, Qt::LeftButton);
    // The state is checked beside the map at each step, so an unchanged map cannot come from an
    // edit that did nothing.
    QCOMPARE(state.Weights(1, 1), 5.0);
    QCOMPARE(form_->Memo1->line(0), first);
    form_->Undo1Click();
    QCOMPARE(state.Weights(1, 1), 1.0);
    form_->Redo1Click();
    QCOMPARE(state.Weights(1, 1), 5.0);
    QCOMPARE(form_->Memo1->line(0), first);
    // Asked for again, the map shows the weights of now.
    QTest::mouseDClick(form_->Memo1->viewport(), Qt::LeftButton);
    QCOMPARE(form_->Memo1->line(0), std::string("    5,00000000000000E+000   -2,00000000000000E+000"));
  }

  void selectingACellShowsIt() {
    // As a double, 0.1 + 0.2 is 0.30000000000000004, so the text 0,3 is shorter than the weight.
    // The weight is stored before the cell is selected, because the selection is what fills the
    // field.
    form_->state().Weights(3, 4) = 0.1 + 0.2;
    selectCell(3, 4);
    QCOMPARE(form_->Edit9->text(), QStringLiteral("0,3"));
    // Showing is not writing: the cell keeps its 17 digits.
    QCOMPARE(form_->state().Weights(3, 4), 0.1 + 0.2);
  }

  void plusAddsTheFieldAndShowsTheSum() {
    selectCell(2, 2);
    form_->state().Weights(2, 2) = 1;
    typeValue("2,5");
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(form_->state().Weights(2, 2), 3.5);
    QCOMPARE(form_->Edit9->text(), QStringLiteral("3,5"));
    // The field now holds the sum, so the second press adds 3,5 to 3,5.
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(form_->state().Weights(2, 2), 7.0);
    QVERIFY(shown().isEmpty());
  }

  void setWritesAnyCellOfTheMatrix() {
    // Far outside the 0 x 0 perceptron in use.
    selectCell(1000, 999);
    // The decimal comma and the exponent are both read: -1,25E3 is -1250.
    typeValue("-1,25E3");
    QTest::mouseClick(form_->Button2, Qt::LeftButton);
    QCOMPARE(form_->state().Weights(1000, 999), -1250.0);
    QCOMPARE(form_->SpinEdit1->maximum(), 1000);
    QCOMPARE(form_->SpinEdit1->minimum(), 1);
  }

  void aBadValueLeavesTheCell() {
    selectCell(1, 1);
    const double before = form_->state().Weights(1, 1);
    for (QPushButton* button : {form_->Button1, form_->Button2}) {
      // Emptied for each button, so the comparison below sees just the message of this press.
      window_->errors.clear();
      typeValue("1.5");
      QTest::mouseClick(button, Qt::LeftButton);
      QCOMPARE(shown(), QStringList{QStringLiteral(
                            "'1.5' is not a valid floating point value. Ошибка в поле «Вес "
                            "синапса». Дробную часть пишите через запятую: 0,5.")});
      QCOMPARE(form_->state().Weights(1, 1), before);
      // The field takes the focus with its text selected, to be typed over.
      QTRY_VERIFY_WITH_TIMEOUT(form_->Edit9->hasFocus(), kPatienceMs);
      QCOMPARE(form_->Edit9->selectedText(), QStringLiteral("1.5"));
    }
  }

  void createFromTheMenuSetsCaptionAndSelection() {
    answerNextModal<TForm2>([](TForm2* dialog) {
      // The size is left as the dialog offers it, which gives the 10 x 10 below; index 4 has to
      // arrive in the main window's own RadioGroup1.
      dialog->RadioGroup1->setItemIndex(4);
      QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    });
    QTest::keyClick(form_, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(shown().isEmpty());
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон 10x10"));
    QCOMPARE(form_->RadioGroup1->itemIndex(), 4);
    QCOMPARE(form_->state().NeuronCount, 10);
    QCOMPARE(form_->state().LearningRate, 1.0);
    // The main window's fields keep their texts.
    QCOMPARE(form_->Edit3->text(), QStringLiteral("100"));
  }

  void aboutBoxOpensFromTheMenu() {
    // Set inside the handler, since without it the test would pass even if no box came up.
    bool seen = false;
    answerNextModal<TForm4>([&seen](TForm4* box) {
      seen = true;
      QTest::mouseClick(box->Button1, Qt::LeftButton);
    });
    form_->N16->trigger();
    QVERIFY(seen);
  }

  // Without a help program the manual opens in a window of its own; the main window stays as
  // it was.
  void helpWithoutAHelpProgramOpensTheManual() {
    // Nothing reads path again: it works by its lifetime alone, so it has to exist before F1 is
    // pressed and last until the test ends.
    const HelpSearchPath path;
    QTest::keyClick(form_, Qt::Key_F1);
    QCoreApplication::processEvents();
    QVERIFY(shown().isEmpty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The manual is found as a child of the main window, and the check above requires that it is
    // not modal.
    auto* help = form_->findChild<HelpWindow*>();
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    help->close();
  }
};

REGISTER_UI_TEST(CellEditorTest);

#include "cell_editor_test.moc"
