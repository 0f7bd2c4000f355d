// SPDX-License-Identifier: GPL-3.0-or-later
// The Train command (F8) from the main window: the Tran list, the direct assignment, the
// iterative training and its end message.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <cmath>
#include <memory>

#include "core/number_text.h"
#include "harness/main_window_harness.h"
#include "harness/ui_test_registry.h"
#include "ui/common/error_box.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/radio_group.h"

// Sets up a tiny perceptron straight in the form's state, fills the input and expected-result
// lists, sends F8 and checks the Tran list, the weights and the messages the harness collected.
// Item 0 of RadioGroup2 selects the assignment by arithmetic mean; the tests that leave that group
// alone go through the iterative training. Every test gets a fresh window from init, so no weights
// or messages carry over.
class TrainCommandTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindowHarness> window_;
  TForm1* form_ = nullptr;

  // Selecting first makes the keys replace the old text. They arrive one by one, so the field's
  // edit handling runs as it does for a user.
  void setField(QLineEdit* field, const char* text) {
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(text));
  }

  void press(Qt::Key key) { window_->press(key); }

 private slots:
  void init() {
    window_ = std::make_unique<MainWindowHarness>();
    form_ = window_->form.get();
    QVERIFY(window_->exposed());
  }

  void cleanup() { window_.reset(); }

  void iterativeTrainingReachesTheResult() {
    auto& state = form_->state();
    state.NeuronCount = 1;
    state.AxonCount = 1;
    state.Weights(1, 1) = 0;
    setField(form_->Edit3, "50");
    setField(form_->Edit4, "0,01");
    form_->Memo2->setPlainText(QStringLiteral("1"));
    form_->Memo4->setPlainText(QStringLiteral("1"));
    press(Qt::Key_F8);
    QVERIFY(window_->errors.isEmpty());
    QVERIFY(window_->warnings.isEmpty());
    // Nothing selected: the Tran list shows the result vector.
    QCOMPARE(listLines(form_->Memo5), QStringList{QStringLiteral("1")});

    press(Qt::Key_F9);
    // Compared as a number within 0.01, the accuracy typed above, because the training may stop
    // short of exactly 1.
    const double output =
        perceptron::numberFromText(listLines(form_->Memo3).value(0).toStdString());
    QVERIFY2(std::abs(output - 1) < 0.01, qPrintable(listLines(form_->Memo3).value(0)));
  }

  void arithmeticMeanAssignsTheWeights() {
    auto& state = form_->state();
    state.NeuronCount = 2;
    state.AxonCount = 2;
    state.OutputVector[1] = 2;
    state.OutputVector[2] = 6;
    form_->RadioGroup2->setItemIndex(0);
    form_->Memo2->setPlainText(QStringLiteral("1\n2"));
    form_->Memo4->setPlainText(QStringLiteral("4\n4"));
    press(Qt::Key_F8);
    QVERIFY(window_->errors.isEmpty());
    // Each Tran value is the mean of output and expected result: (2 + 4) / 2 = 3 and (6 + 4) / 2 =
    // 5.
    QCOMPARE(listLines(form_->Memo5), (QStringList{QStringLiteral("3"), QStringLiteral("5")}));
    // A weight is Tran / (axon count * input): 3 / (2 * 1) = 1.5 and 3 / (2 * 2) = 0.75, so the
    // weighted inputs add up to 3 again.
    QCOMPARE(state.Weights(1, 1), 1.5);
    QCOMPARE(state.Weights(1, 2), 0.75);
    QCOMPARE(state.Weights(2, 1), 2.5);
    QCOMPARE(state.Weights(2, 2), 1.25);
  }

  void aZeroInputStopsTheAssignment() {
    auto& state = form_->state();
    state.NeuronCount = 1;
    state.AxonCount = 1;
    state.OutputVector[1] = 2;
    form_->RadioGroup2->setItemIndex(0);
    form_->Memo2->setPlainText(QStringLiteral("0"));
    form_->Memo4->setPlainText(QStringLiteral("4"));
    // Tran is (2 + 4) / 2 = 3 here, and its share for the only axon would be 3 / 0.
    press(Qt::Key_F8);
    QCOMPARE(window_->errors, QStringList{QStringLiteral("Floating point division by zero.")});
  }

  void aNeuronThatCannotLearnIsNamedAtTheEnd() {
    auto& state = form_->state();
    state.NeuronCount = 2;
    state.AxonCount = 1;
    state.Weights(1, 1) = 0;
    state.Weights(2, 1) = 1;
    setField(form_->Edit3, "0");  // a rate of 0 never moves the weights
    setField(form_->Edit4, "0,01");
    form_->Memo2->setPlainText(QStringLiteral("1"));
    form_->Memo4->setPlainText(QStringLiteral("1\n1"));
    press(Qt::Key_F8);
    QVERIFY(window_->errors.isEmpty());
    QCOMPARE(window_->warnings.size(), 1);
    QVERIFY2(window_->warnings[0].startsWith(QStringLiteral("Нейрон 1 ")),
             qPrintable(window_->warnings[0]));
    QCOMPARE(state.Weights(1, 1), 0.0);
    // Neuron 2 gives its expected 1 from the start (weight 1, input 1). Its stored output shows
    // that the training went on past neuron 1.
    QCOMPARE(state.OutputVector[2], 1.0);
  }
};

REGISTER_UI_TEST(TrainCommandTest);

#include "train_command_test.moc"
