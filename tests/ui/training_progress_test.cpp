// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "core/iterative_training.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "tests/support/port_fakes.h"
#include "ui/training_progress.h"
#include "ui_test_registry.h"

namespace {

// Three neurons that cannot learn (rate 0), each pass long enough that the default pass limit
// would keep the training busy for seconds.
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

}  // namespace

// Passes TrainingProgress to the training as its monitor: passDone is called after a pass, and its
// result says whether to go on.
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
    // This setting is global and is put back before the first check, because a failing QVERIFY
    // returns from the function at once.
    perceptron::setDecimalSeparator(',');
    QWidget window;
    window.show();
    perceptron::PerceptronState state;
    unlearnable(state);
    perceptron::testing::FixedSelections selections;
    selections.transferFunction = perceptron::SFunction::Analytic;

    QElapsedTimer clock;
    // -1 means that the moment never came, so a timer that found no dialog fails the checks at the
    // end.
    qint64 shownAt = -1;
    qint64 cancelledAt = -1;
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
      // A second timer cancels later, from within the running training. The dialog pointer is
      // captured by value because it is local to the outer function.
      QTimer::singleShot(200, &window, [&, dialog] {
        QPushButton* cancel = buttonWithText(*dialog, QStringLiteral("Отмена"));
        if (!cancel) return;
        // Taken before the key or click, so the measured delay includes handling it.
        cancelledAt = clock.elapsed();
        if (byEscape)
          QTest::keyClick(dialog, Qt::Key_Escape);
        else
          QTest::mouseClick(cancel, Qt::LeftButton);
      });
    });

    TrainingProgress progress(&window);
    clock.start();
    // Blocks until the training is cancelled; both timers fire inside this call.
    const perceptron::TrainingOutcome outcome =
        perceptron::iterativeTraining(state, selections, progress);
    const qint64 endedAt = clock.elapsed();
    progress.finish();
    perceptron::setDecimalSeparator('.');

    // The dialog must hold back at first, so it may not be seen before 450 ms.
    QVERIFY2(shownAt >= 450, qPrintable(QString::number(shownAt)));
    QVERIFY(modal);
    QCOMPARE(neuronText, QStringLiteral("Нейрон 1 из 3"));
    QCOMPARE(errorText, QStringLiteral("Ошибка: -1"));
    QVERIFY(cancelledAt > 0);
    QVERIFY2(endedAt - cancelledAt < 100, qPrintable(QString::number(endedAt - cancelledAt)));
    QVERIFY(outcome.stopped);
    QCOMPARE(outcome.stoppedNeuron, 1);
    QVERIFY(progress.cancelled());
    // Cancelling is final: even after finish(), a further pass is refused.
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
