// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo from the main window: every command that changes the perceptron is one step
// that puts back exactly the state before it, the fields and the dimension caption included.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "core/number_text.h"
#include "harness/file_commands_harness.h"
#include "harness/main_window_harness.h"
#include "harness/modal_answer.h"
#include "harness/ui_test_registry.h"
#include "tests/support/state_helpers.h"
#include "ui/dialogs/Unit2.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/radio_group.h"

using perceptron::testing::copyOf;
using perceptron::testing::difference;

// Drives the form through its fields, buttons, menus and keys, then compares the perceptron with
// copies taken between the commands. same() turns that comparison into text, and
// fieldsAndCaption() covers what the window shows beside it. Values written straight through
// state() are set-up and make no undo step, so they have to come before the copy that an undo is
// expected to reach. Each test runs on a new harness and starts with an empty undo history.
class UndoTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FileCommandsHarness> harness_;
  // Built on the form's state, random source and error box, so it must not outlive harness_, which
  // owns them.
  std::unique_ptr<TForm2> createDialog_;
  TForm1* form_ = nullptr;

  MainWindowHarness& window() { return harness_->window; }
  perceptron::PerceptronState& state() { return form_->state(); }
  // Gives the text of the difference, or "same" when there is none, so a failed QCOMPARE prints
  // what differs instead of a bare false.
  static QString same(const perceptron::PerceptronState& a, const perceptron::PerceptronState& b) {
    return QString::fromStdString(difference(a, b).value_or("same"));
  }
  void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  QStringList fieldsAndCaption() const {
    return {form_->Edit1->text(), form_->Edit2->text(), form_->Edit3->text(), form_->Edit4->text(),
            form_->Label8->text()};
  }
  // A small perceptron that the commands below change in different ways.
  void smallPerceptron(int neurons, int axons) {
    state().NeuronCount = neurons;
    state().AxonCount = axons;
  }
  // Triggering a disabled action does nothing, so the tests check isEnabled() separately where the
  // end of the history matters.
  void undo() { form_->Undo1->trigger(); }
  void redo() { form_->Redo1->trigger(); }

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
    // The dialog goes first, while the form it refers to still exists.
    createDialog_.reset();
    harness_.reset();
  }

  void theEditMenuFollowsThePerceptronMenu() {
    const QList<QAction*> menus = form_->menuBar()->actions();
    // The captions carry mnemonics; the letters shown are the design's.
    QCOMPARE(menus.value(1)->text().remove('&'), QStringLiteral("Правка"));
    QCOMPARE(form_->Undo1->text().remove('&'), QStringLiteral("Отменить"));
    QCOMPARE(form_->Undo1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(form_->Redo1->text().remove('&'), QStringLiteral("Повторить"));
    // The order counts in this comparison: the first sequence is the action's primary shortcut.
    QCOMPARE(form_->Redo1->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    QVERIFY(!form_->Undo1->isEnabled());
    QVERIFY(!form_->Redo1->isEnabled());
  }

  void theCellEditorsStepsComeBack() {
    smallPerceptron(2, 2);
    const auto start = copyOf(state());
    // Neuron 2, axon 1: the cell that Weights(2, 1) reads below.
    form_->SpinEdit1->setValue(2);
    form_->SpinEdit2->setValue(1);
    type(form_->Edit9, QStringLiteral("2,5"));
    form_->Button2->click();  // "->"
    const auto set = copyOf(state());
    // Adds the field's 2.5 to the weight of 2.5 just set.
    form_->Button1->click();  // "+": 5
    QCOMPARE(state().Weights(2, 1), 5.0);

    undo();
    QCOMPARE(same(*set, state()), QStringLiteral("same"));
    QCOMPARE(form_->Edit9->text(), QStringLiteral("2,5"));
    undo();
    QCOMPARE(same(*start, state()), QStringLiteral("same"));
    // Two undos use up the history, so choosing the cell and typing in Edit9 made no steps of
    // their own.
    QVERIFY(!form_->Undo1->isEnabled());
    redo();
    redo();
    QCOMPARE(state().Weights(2, 1), 5.0);
    QVERIFY(!form_->Redo1->isEnabled());
  }

  void typingInAFieldIsOneStepAndTheFieldComesBackWithIt() {
    const auto start = copyOf(state());
    const QStringList before = fieldsAndCaption();
    type(form_->Edit3, QStringLiteral("50"));
    // The field holds per cent: 50 is stored as 0.5.
    QCOMPARE(state().LearningRate, 0.5);
    type(form_->Edit1, QStringLiteral("2"));
    QCOMPARE(window().errors, QStringList{});

    // Takes back only the delay typed last. The two keystrokes of "50" are one step, so the next
    // undo restores the rate as a whole.
    undo();
    QCOMPARE(form_->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("50"));
    undo();
    QCOMPARE(fieldsAndCaption(), before);
    QCOMPARE(same(*start, state()), QStringLiteral("same"));
  }

  void ctrlZInAFieldUndoesTheFieldsTextOnly() {
    smallPerceptron(1, 1);
    form_->SpinEdit1->setValue(1);
    form_->SpinEdit2->setValue(1);
    type(form_->Edit9, QStringLiteral("7"));
    form_->Button2->click();
    type(form_->Edit1, QStringLiteral("5"));
    QCOMPARE(state().Delay, 5.0);

    QTest::keyClick(form_->Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form_->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(state().Weights(1, 1), 7.0);  // the weight set before stays

    // Outside a text field the same keys undo the perceptron's steps.
    form_->CheckBox1->setFocus();
    // Pressed twice because the typing in Edit1 may have left a step above the weight's. No weight
    // was set up beforehand, so the check only asks that 7 is gone.
    QTest::keyClick(form_->CheckBox1, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form_->CheckBox1, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(state().Weights(1, 1) != 7.0);
  }

  void aTrainingThatOverflowsComesBackWholeAndSaysItDiverged() {
    smallPerceptron(1, 3);
    for (int j = 1; j <= 3; ++j) state().Weights(1, j) = 0;
    type(form_->Edit3, QStringLiteral("100"));  // the field's design text, now stored: 1
    form_->Memo2->setPlainText(QStringLiteral("1\n1\n1"));
    form_->Memo4->setPlainText(QStringLiteral("1"));
    form_->RadioGroup1->setFocus();
    // Copied after the rate is typed, so the single undo below has to take back the training and
    // nothing else.
    const auto before = copyOf(state());
    window().press(Qt::Key_F8);
    QCOMPARE(window().errors, QStringList{QStringLiteral("Floating point overflow.")});
    QCOMPARE(window().warnings.size(), 1);
    QVERIFY2(window().warnings[0].contains(QStringLiteral("Обучение расходится")),
             qPrintable(window().warnings[0]));
    // The limit is 2/3: 2 divided by the sum of the squared inputs, 1 + 1 + 1. Under the delta
    // rule each pass multiplies the error by 1 - 3 * rate, which is -2 at a rate of 1, so it
    // doubles in size until it overflows.
    QVERIFY2(window().warnings[0].contains(QStringLiteral("меньше 66,6666666666667\u00A0%")),
             qPrintable(window().warnings[0]));
    // The failed training leaves its huge weights in place; it is the undo that brings the old
    // ones back.
    QVERIFY(std::abs(state().Weights(1, 1)) > 1e300);

    undo();
    QCOMPARE(same(*before, state()), QStringLiteral("same"));
  }

  void aNewCommandClearsRedo() {
    smallPerceptron(1, 1);
    type(form_->Edit9, QStringLiteral("1"));
    form_->Button2->click();
    undo();
    QVERIFY(form_->Redo1->isEnabled());
    // A new command after an undo starts from the restored state, so the undone step no longer
    // follows from it and cannot be redone.
    form_->Button1->click();
    QVERIFY(!form_->Redo1->isEnabled());
  }

  void aTenNeuronTrainingWithTwoMissesEndsWithItsSummary() {
    smallPerceptron(10, 1);
    // The cast relies on the radio items standing in the order of the SFunction values.
    form_->RadioGroup1->setItemIndex(static_cast<int>(perceptron::SFunction::Heaviside));
    type(form_->Edit3, QStringLiteral("50"));
    type(form_->Edit4, QStringLiteral("0,01"));
    form_->Memo2->setPlainText(QStringLiteral("1"));
    // A Heaviside output is 0 or 1: the results of one half are out of reach.
    form_->Memo4->setPlainText(QStringLiteral("1\n0\n1\n0,5\n1\n0\n1\n0,5\n0\n1"));
    window().press(Qt::Key_F8);
    QCOMPARE(window().errors, QStringList{});
    QCOMPARE(window().reportTables.size(), 1);
    QVERIFY2(window().warnings.value(0).startsWith(QStringLiteral("Нейроны 4, 8 ")),
             qPrintable(window().warnings.value(0)));
    const QStringList lines = window().reportTables[0].split(u'\n');
    // One heading and ten neurons, so lines[n] is the row of neuron n.
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines[0], QStringLiteral("Нейрон\tПроходов\t|Ошибка|\tИтог"));
    // Neuron 4 is to give 0.5, and both 0 and 1 miss that by 0.5, so it runs through all 1000000
    // passes.
    QVERIFY2(lines[4].startsWith(QStringLiteral("4\t1000000\t0,5\t")), qPrintable(lines[4]));
    QVERIFY(lines[4].endsWith(QStringLiteral("не достигнута")));
    QVERIFY(lines[1].endsWith(QStringLiteral("точность достигнута")));

    const auto trained = copyOf(state());
    undo();
    // Shows that the undo changed something; otherwise the comparison after redo would pass
    // without proving anything.
    QVERIFY(same(*trained, state()) != QStringLiteral("same"));
    redo();
    QCOMPARE(same(*trained, state()), QStringLiteral("same"));
  }

  void createAndOpenComeBackWithTheirFieldsAndCaption() {
    const auto start = copyOf(state());
    const QStringList before = fieldsAndCaption();
    // The answer is arranged before the key press, because the press does not return until the
    // modal dialog is closed.
    answerNextModal<TForm2>([](TForm2* dialog) { dialog->BitBtn1->click(); });
    window().press(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(state().NeuronCount, 10);
    const auto created = copyOf(state());
    const QStringList afterCreate = fieldsAndCaption();

    const QString path = harness_->path(QStringLiteral("two.prc"));
    // The first line comes back as the perceptron's name and the second as the delay in Edit1;
    // both are checked after the redos.
    QVERIFY(writeAll(path, "два\r\n0,5\r\n0\r\n1\r\n0,01\r\n1\r\n2\r\n3\r\n-4\r\n"));
    chooseInFileDialog(path);
    window().press(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(window().errors, QStringList{});
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон 1x2"));

    // Create and open are separate steps, so the first undo stops at the created perceptron and
    // the second reaches the start.
    undo();
    QCOMPARE(same(*created, state()), QStringLiteral("same"));
    QCOMPARE(fieldsAndCaption(), afterCreate);
    undo();
    QCOMPARE(same(*start, state()), QStringLiteral("same"));
    QCOMPARE(fieldsAndCaption(), before);
    redo();
    redo();
    QCOMPARE(state().PerceptronName, std::string("два"));
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон 1x2"));
    QCOMPARE(form_->Edit1->text(), QStringLiteral("0,5"));
  }

  void theChangeMarkFollowsUndoAndRedo() {
    QVERIFY(!form_->isWindowModified());
    type(form_->Edit1, QStringLiteral("3"));
    QVERIFY(form_->isWindowModified());
    undo();
    QVERIFY(!form_->isWindowModified());  // back to the state nothing changed
    redo();
    QVERIFY(form_->isWindowModified());

    // After a save, undoing the saved step leaves a perceptron the file does not hold.
    chooseInFileDialog(harness_->path(QStringLiteral("saved.prc")));
    window().press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(window().errors, QStringList{});
    QVERIFY(!form_->isWindowModified());
    // The file holds delay 3 while the state is back at 0, so the mark must return, and redo must
    // clear it again. It follows the distance from the saved state, not whether there is anything
    // to undo.
    undo();
    QVERIFY(form_->isWindowModified());
    redo();
    QVERIFY(!form_->isWindowModified());
  }
};

// Enters the class in the registry that the test program's main walks through, where it can also
// be picked by its class name.
REGISTER_UI_TEST(UndoTest);
#include "undo_test.moc"
