// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <limits>

#include "core/iterative_training.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "harness/ui_test_registry.h"
#include "tests/support/port_fakes.h"
#include "ui/dialogs/training_progress.h"

namespace {

// Three neurons that cannot learn (rate 0). Trained without a pass limit, they go on until the
// training is cancelled, however fast the machine runs them.
void unlearnable(perceptron::PerceptronState& state) {
  state.NeuronCount = 3;
  state.AxonCount = 1000;
  for (int j = 1; j <= 1000; ++j) {
    // A thousand inputs of 1 with weights of 0 sum to 0. Against the wanted 1 the error stays at
    // -1, the value the dialog is expected to show.
    state.InputVector[j] = 1;
    state.Weights(1, j) = 0;
  }
  state.ResultVector[1] = 1;
  state.LearningRate = 0;
  state.Accuracy = 0.01;
}

// Searches nested children too and returns the first match, or null if no button has this text.
QPushButton* buttonWithText(QWidget& parent, const QString& text) {
  for (auto* button : parent.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

// Hands every pass on to the progress dialog and counts those the training reports after the
// cancel. So that a cancel that does not work fails the test instead of hanging it, the first
// such pass, or a minute without a cancel, ends the training here.
class PassesAfterCancel : public perceptron::TrainingMonitor {
 public:
  explicit PassesAfterCancel(TrainingProgress& progress) : progress_(progress) {
    sinceStart_.start();
  }
  void trainingStarted(int neuronCount) override { progress_.trainingStarted(neuronCount); }
  bool passDone(int neuron, int neuronCount, std::int64_t pass, double error) override {
    if (progress_.cancelled()) {
      ++afterCancel;
      return false;
    }
    if (sinceStart_.hasExpired(60'000)) return false;
    return progress_.passDone(neuron, neuronCount, pass, error);
  }
  int afterCancel = 0;

 private:
  TrainingProgress& progress_;
  QElapsedTimer sinceStart_;
};

}  // namespace

class TrainingProgressTest : public QObject {
  Q_OBJECT

 private slots:
  void cancelInTheDialogStopsTheTraining_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("button") << false;
    QTest::newRow("Escape") << true;
  }

  void cancelInTheDialogStopsTheTraining() {
    QFETCH(bool, byEscape);
    perceptron::setDecimalSeparator(',');
    QWidget window;
    window.show();
    perceptron::PerceptronState state;
    unlearnable(state);
    perceptron::testing::FixedSelections selections;
    selections.transferFunction = perceptron::SFunction::Analytic;

    QElapsedTimer clock;
    qint64 shownAt = -1;
    bool cancelPressed = false;
    bool modal = false;
    QString neuronText;
    QString errorText;
    // Timers fire only once the monitor lets events through, which it does with the dialog up.
    QTimer::singleShot(50, &window, [&] {
      shownAt = clock.elapsed();
      auto* dialog = window.findChild<QDialog*>();
      if (!dialog || !dialog->isVisible()) return;
      modal = dialog->windowModality() == Qt::ApplicationModal;
      const auto labels = dialog->findChildren<QLabel*>();
      if (labels.size() >= 3) {
        neuronText = labels[0]->text();
        errorText = labels[2]->text();
      }
      QTimer::singleShot(200, &window, [&, dialog] {
        QPushButton* cancel = buttonWithText(*dialog, QStringLiteral("Отмена"));
        if (!cancel) return;
        cancelPressed = true;
        if (byEscape)
          QTest::keyClick(dialog, Qt::Key_Escape);
        else
          QTest::mouseClick(cancel, Qt::LeftButton);
      });
    });

    TrainingProgress progress(&window);
    PassesAfterCancel counted(progress);
    clock.start();
    const perceptron::TrainingOutcome outcome = perceptron::iterativeTraining(
        state, selections, counted, std::numeric_limits<std::int64_t>::max());
    progress.finish();
    perceptron::setDecimalSeparator('.');

    QVERIFY2(shownAt >= 450, qPrintable(QString::number(shownAt)));
    QVERIFY(modal);
    QCOMPARE(neuronText, QStringLiteral("Нейрон 1 из 3"));
    QCOMPARE(errorText, QStringLiteral("Ошибка: -1"));
    // The training has no end of its own: it ended because of the cancel, and at once, without
    // a single pass after it.
    QVERIFY(cancelPressed);
    QCOMPARE(counted.afterCancel, 0);
    QVERIFY(outcome.stopped);
    QCOMPARE(outcome.stoppedNeuron, 1);
    QVERIFY(progress.cancelled());
    QVERIFY(!progress.passDone(1, 3, 1, 0));
    QVERIFY(window.findChild<QDialog*>() == nullptr);
  }

  void shortTrainingShowsNoDialog() {
    QWidget window;
    TrainingProgress progress(&window);
    // These calls do no training between them, so they end long before the dialog is due, and
    // every one must allow the next pass.
    for (int pass = 1; pass <= 1000; ++pass) QVERIFY(progress.passDone(1, 1, pass, 0.5));
    QVERIFY(window.findChild<QDialog*>() == nullptr);
    QVERIFY(!progress.cancelled());
  }
};

REGISTER_UI_TEST(TrainingProgressTest);

#include "training_progress_test.moc"
