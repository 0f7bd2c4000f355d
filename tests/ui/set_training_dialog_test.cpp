// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "core/epoch_training.h"
#include "core/example_check.h"
#include "core/input_grid.h"
#include "core/messages.h"
#include "core/perceptron_state.h"
#include "harness/accessibility_walk.h"
#include "harness/both_languages.h"
#include "harness/main_window_harness.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "storage/example_file.h"
#include "ui/charts/confusion_view.h"
#include "ui/charts/decision_plane.h"
#include "ui/charts/epoch_curves.h"
#include "ui/charts/input_grid_editor.h"
#include "ui/charts/neuron_pictures.h"
#include "ui/common/program_settings.h"
#include "ui/common/readable_colour.h"
#include "ui/dialogs/set_training_dialog.h"
#include "ui/dialogs/weights_window.h"
#include "ui/main_window/Unit1.h"
#include "ui/main_window/change_mark.h"
#include "ui/main_window/menu_mnemonics.h"
#include "ui/widgets/radio_group.h"

namespace {

using namespace accessibility_walk;

QString example(const char* name) {
  return QStringLiteral(EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

// Keys go to the dialog only while it is the active window. A bare X server without a window
// manager activates nothing by itself, and the main window's own activation may still arrive
// after the dialog's: once the dialog is active, the events still on their way are let through
// and the dialog is activated again if they took it away, until it stays active.
void activate(QDialog& dialog) {
  const QDeadlineTimer deadline(kPatienceMs);
  while (!deadline.hasExpired()) {
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog, static_cast<int>(deadline.remainingTime()))) return;
    QTest::qWait(50);
    if (dialog.isActiveWindow()) return;
  }
}

// Opens "Обучить на наборе…" with Ctrl+F8 and runs `drive` on the dialog once it is up; the
// dialog is closed afterwards if `drive` left it open.
void withDialog(MainWindowHarness& harness, const std::function<void(SetTrainingDialog&)>& drive) {
  bool driven = false;
  // On X the dialog shows a little after exec() starts: look for it until it is there.
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, harness.form.get(), [&] {
    auto* dialog = qobject_cast<SetTrainingDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    poll.stop();
    driven = true;
    activate(*dialog);
    drive(*dialog);
    if (dialog->isVisible()) QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
  });
  poll.start();
  harness.press(Qt::Key_F8, Qt::ControlModifier);
  poll.stop();
  QVERIFY(driven);
}

// The names Tab visits in the dialog, in reading order. The plane and the weights' pictures
// are never shown together: a set of two inputs gets the plane, one on a grid the pictures.
const QStringList kTabOrder{
    QStringLiteral("Файл набора"),
    QStringLiteral("Выбрать файл набора"),
    QStringLiteral("Недавние файлы наборов"),
    QStringLiteral("Отдельный тестовый файл"),
    QStringLiteral("Выбрать тестовый файл"),
    QStringLiteral("Столбцов целей"),
    QStringLiteral("Эпох"),
    QStringLiteral("Тестовая доля, %"),
    QStringLiteral("Зерно перемешивания"),
    QStringLiteral("Потоков"),
    QStringLiteral("Вход смещения"),
    QStringLiteral("Нормировать входы"),
    QStringLiteral("Ранняя остановка"),
    QStringLiteral("Продолжить с весов перцептрона"),
    QStringLiteral("Начать обучение"),
    QStringLiteral("Закрыть или прервать обучение"),
    // The tab bar, by the page it shows.
    QStringLiteral("Ход обучения"),
    QStringLiteral("Плоскость решения"),
    QStringLiteral("Веса нейронов"),
    QStringLiteral("Матрица ошибок"),
    QStringLiteral("Итоги обучения текстом"),
    QStringLiteral("Копировать итоги и матрицу ошибок"),
    QStringLiteral("Сохранить отчёт об обучении"),
};

// The controls of the page not shown at first, "Проверить пример", and the tab bar's own.
const QStringList kOtherPageNames{
    QStringLiteral("Номер примера в наборе"),
    QStringLiteral("Распознанные неверно"),
    QStringLiteral("Список распознанных неверно"),
    QStringLiteral("Вход примера на сетке"),
    QStringLiteral("Копировать вход в главное окно"),
    QStringLiteral("Страницы влево"),
    QStringLiteral("Страницы вправо"),
};

}  // namespace

class SetTrainingDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void andIsLearnedAndThePerceptronTakesTheSetsSize() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);  // Хевисайда
    // The rate field shows 100 and the rate starts at 0: a new text sets it.
    harness.form->Edit3->setText(QStringLiteral("50"));
    const double startupWeight = harness.form->state().Weights(2, 3);
    QString sizeText, sizeAfter, summaryText, clipboard;
    int rows = 0, columns = 0;
    QString diagonal;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      // Typing the name and leaving the field tells the size before anything starts.
      QTRY_VERIFY_WITH_TIMEOUT(dialog.fileEdit->hasFocus(), kPatienceMs);
      QTest::keyClicks(dialog.fileEdit, example("and.csv"));
      QTest::keyClick(dialog.fileEdit, Qt::Key_Tab);
      sizeText = dialog.sizeLabel->text();
      dialog.testShareSpin->setValue(0);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      summaryText = dialog.summary->toPlainText();
      sizeAfter = dialog.sizeLabel->text();
      rows = dialog.confusion->rowCount();
      columns = dialog.confusion->columnCount();
      diagonal = dialog.confusion->item(1, 1)->text();
      QTest::mouseClick(dialog.copyButton, Qt::LeftButton);
      clipboard = QApplication::clipboard()->text();
    });
    QVERIFY2(sizeText.contains(QStringLiteral(
                 "Перцептрон 0x0 примет размер набора: нейронов — 2, аксонов — 3; «Отменить» "
                 "(Ctrl+Z) вернёт прежний.")),
             qPrintable(sizeText));
    QVERIFY2(sizeAfter.contains(QStringLiteral("Перцептрон 2x3 примет размер набора")),
             qPrintable(sizeAfter));
    QVERIFY2(summaryText.contains(QStringLiteral("Доля верных ответов\t100 % (4 / 4)")),
             qPrintable(summaryText));
    QCOMPARE(clipboard, summaryText);
    QCOMPARE(rows, 2);
    QCOMPARE(columns, 4);
    QCOMPARE(diagonal, QStringLiteral("1"));
    QCOMPARE(harness.form->state().NeuronCount, 2);
    QCOMPARE(harness.form->state().AxonCount, 3);
    QCOMPARE(harness.form->Label8->text(), QStringLiteral("Перцептрон 2x3"));
    QVERIFY(harness.form->changeMark().isSet());

    // Ctrl+Z takes the whole training back, Ctrl+Y brings it again.
    harness.press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(harness.form->state().NeuronCount, 0);
    QCOMPARE(harness.form->state().AxonCount, 0);
    QCOMPARE(harness.form->state().Weights(2, 3), startupWeight);
    QCOMPARE(harness.form->Label8->text(), QStringLiteral("Перцептрон : 0х0"));
    harness.press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(harness.form->state().AxonCount, 3);
    QCOMPARE(harness.form->Label8->text(), QStringLiteral("Перцептрон 2x3"));
    QVERIFY(harness.errors.isEmpty());
  }

  // Going on from the perceptron's weights needs the set's size; from a trained AND it stays
  // learned and stops after the first epoch.
  void continuingStartsFromThePerceptronsWeights() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);
    harness.form->Edit3->setText(QStringLiteral("50"));
    harness.form->Edit4->setText(QStringLiteral("0,5"));
    std::vector<int> epochs;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(example("and.csv"));
      dialog.testShareSpin->setValue(0);
      dialog.continueBox->setChecked(true);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);  // 0x0: refused
      dialog.continueBox->setChecked(false);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      epochs.push_back(static_cast<int>(dialog.lastResult()->epochs.size()));
      dialog.continueBox->setChecked(true);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      epochs.push_back(static_cast<int>(dialog.lastResult()->epochs.size()));
    });
    QCOMPARE(harness.errors.size(), 1);
    QVERIFY2(harness.errors.front().startsWith(
                 QStringLiteral("Обучение не может начаться с весов перцептрона 0x0: набору нужен "
                                "перцептрон 2x3")),
             qPrintable(harness.errors.front()));
    QCOMPARE(epochs.size(), std::size_t{2});
    QVERIFY(epochs[0] > 1);
    QCOMPARE(epochs[1], 1);
  }

  void xorIsReportedAsNotLearnable() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);
    harness.form->Edit3->setText(QStringLiteral("50"));
    QString summaryText;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(example("xor.csv"));
      dialog.testShareSpin->setValue(0);
      dialog.epochsSpin->setValue(50);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      summaryText = dialog.summary->toPlainText();
    });
    QVERIFY2(summaryText.contains(QStringLiteral("как в XOR, однослойный перцептрон не выучит")),
             qPrintable(summaryText));
    QVERIFY2(!summaryText.contains(QStringLiteral("слишком велика")), qPrintable(summaryText));
  }

  // The main window's defaults on the digits: no function and the rate 10 %. The summary
  // blames the rate, not the layer, proposes a smaller one, and says what the training used.
  void aRateTooLargeIsNamedBeforeAnyVerdict() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->Edit3->setText(QStringLiteral("10"));
    QString summaryText;
    QStringList progressLines;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(QStringLiteral(DIGITS_PATH));
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, &dialog, [&] {
        if (progressLines.isEmpty() || progressLines.back() != dialog.progressLabel->text())
          progressLines << dialog.progressLabel->text();
      });
      watch.start(0);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      summaryText = dialog.summary->toPlainText();
    });
    QVERIFY2(summaryText.contains(QStringLiteral(
                 "Обучение: S-функция не выбрана, скорость обучения 10 %, эпох 30, зерно 1, со "
                 "входом смещения, входы нормированы, тестовая доля 30 %.")),
             qPrintable(summaryText));
    QVERIFY2(summaryText.contains(QStringLiteral("Скорость обучения 10 % для этого набора слишком "
                                                 "велика: пробное обучение при скорости ")),
             qPrintable(summaryText));
    QVERIFY2(summaryText.contains(QStringLiteral("«Отменить» (Ctrl+Z)")), qPrintable(summaryText));
    QVERIFY2(summaryText.contains(QStringLiteral("скорость × (x₁² + … + x_M²) < 2")),
             qPrintable(summaryText));
    QVERIFY2(!summaryText.contains(QStringLiteral("XOR")), qPrintable(summaryText));
    QVERIFY2(
        progressLines.filter(QStringLiteral("Проверка меньших скоростей: 5 % (1 из 6)")).size() ==
            1,
        qPrintable(progressLines.join(QLatin1Char('|'))));
  }

  // "Отмена" during the trial keeps the trained weights and says nothing of the cause.
  void cancelDuringTheTrialKeepsTheTraining() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->Edit3->setText(QStringLiteral("10"));
    QString summaryText;
    bool cancelled = false;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(QStringLiteral(DIGITS_PATH));
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, &dialog, [&] {
        if (cancelled || !dialog.progressLabel->text().startsWith(QStringLiteral("Проверка")))
          return;
        cancelled = true;
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
      });
      watch.start(0);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      summaryText = dialog.summary->toPlainText();
    });
    QVERIFY(cancelled);
    QVERIFY2(summaryText.contains(QStringLiteral("Проверка меньших скоростей прервана")),
             qPrintable(summaryText));
    QVERIFY2(!summaryText.contains(QStringLiteral("слишком велика")), qPrintable(summaryText));
    QVERIFY2(!summaryText.contains(QStringLiteral("XOR")), qPrintable(summaryText));
    QVERIFY2(!summaryText.contains(QStringLiteral("Обучение прервано")), qPrintable(summaryText));
    QCOMPARE(harness.form->state().NeuronCount, 10);
    QCOMPARE(harness.form->state().AxonCount, 65);
  }

  // Closed and opened again, the dialog has its files, settings and last results; the bias box
  // and "Цели" do not read the file again.
  void theDialogRemembersWithinARun() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);
    harness.form->Edit3->setText(QStringLiteral("50"));
    QString summaryBefore;
    std::size_t epochsBefore = 0;
    int readsBefore = 0;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(example("xor.csv"));
      dialog.describeSet();
      QCOMPARE(dialog.setFileReads(), 1);
      dialog.biasBox->setChecked(false);
      dialog.biasBox->setChecked(true);
      dialog.targetsSpin->setValue(1);
      dialog.targetsSpin->setValue(0);
      QCOMPARE(dialog.setFileReads(), 1);
      QCOMPARE(dialog.setFileParses(), 3);
      dialog.testShareSpin->setValue(0);
      dialog.epochsSpin->setValue(7);
      dialog.seedSpin->setValue(5);
      dialog.normaliseBox->setChecked(false);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      QCOMPARE(dialog.setFileReads(), 1);
      summaryBefore = dialog.summary->toPlainText();
      epochsBefore = dialog.curves->epochs().size();
      readsBefore = dialog.setFileReads();
    });
    QVERIFY(!summaryBefore.isEmpty());
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      QCOMPARE(dialog.fileEdit->text(), example("xor.csv"));
      QCOMPARE(dialog.testShareSpin->value(), 0);
      QCOMPARE(dialog.epochsSpin->value(), 7);
      QCOMPARE(dialog.seedSpin->value(), 5);
      QVERIFY(!dialog.normaliseBox->isChecked());
      QCOMPARE(dialog.summary->toPlainText(), summaryBefore);
      QCOMPARE(dialog.curves->epochs().size(), epochsBefore);
      QCOMPARE(dialog.confusion->rowCount(), 2);
      QCOMPARE(dialog.setFileReads(), readsBefore);
    });
  }

  // The files and the settings come back after a restart (the settings are in the run's own
  // folder), with the recent set files in a menu.
  void theDialogRemembersAcrossARestart() {
    {
      MainWindowHarness harness;
      QVERIFY(harness.exposed());
      harness.form->RadioGroup1->setItemIndex(1);
      harness.form->Edit3->setText(QStringLiteral("50"));
      for (const char* file : {"or.csv", "and.csv"})
        withDialog(harness, [&](SetTrainingDialog& dialog) {
          dialog.fileEdit->setText(example(file));
          dialog.testShareSpin->setValue(0);
          dialog.epochsSpin->setValue(12);
          dialog.threadsSpin->setValue(2);
          dialog.earlyStopBox->setChecked(false);
          QTest::mouseClick(dialog.startButton, Qt::LeftButton);
        });
    }
    QVERIFY(!programSettings()->fileName().startsWith(QDir::homePath()));
    QStringList recent;
    {
      MainWindowHarness restarted(',', true);
      QVERIFY(restarted.exposed());
      withDialog(restarted, [&](SetTrainingDialog& dialog) {
        QCOMPARE(dialog.fileEdit->text(), example("and.csv"));
        QCOMPARE(dialog.testShareSpin->value(), 0);
        QCOMPARE(dialog.epochsSpin->value(), 12);
        QCOMPARE(dialog.threadsSpin->value(), 2);
        QVERIFY(!dialog.earlyStopBox->isChecked());
        QVERIFY(dialog.biasBox->isChecked());
        QVERIFY(dialog.recentButton->isEnabled());
        for (QAction* action : dialog.recentButton->menu()->actions()) recent << action->text();
        // A recent file taken from the menu becomes the set.
        dialog.recentButton->menu()->actions().at(1)->trigger();
        QCOMPARE(dialog.fileEdit->text(), example("or.csv"));
      });
    }
    QCOMPARE(recent, (QStringList{example("and.csv"), example("or.csv")}));
    // A window that does not keep them starts from the defaults.
    MainWindowHarness fresh;
    QVERIFY(fresh.exposed());
    withDialog(fresh, [&](SetTrainingDialog& dialog) {
      QVERIFY(dialog.fileEdit->text().isEmpty());
      QCOMPARE(dialog.epochsSpin->value(), 30);
      QVERIFY(!dialog.recentButton->isEnabled());
    });
  }

  // "Проверить пример": an example picked by its number and from the misclassified ones, an
  // input drawn by mouse and keys, and the copy to Input after which F9 gives the same outputs.
  void theExampleCheckerAnswersAsComputeDoes() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->Edit3->setText(QStringLiteral("10"));
    const perceptron::ExampleSet set = perceptron::readExampleFile(DIGITS_PATH, 0);
    std::vector<double> shown;
    std::vector<double> outputs;
    QString answer;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      QVERIFY(!dialog.copyInputButton->isEnabled());
      dialog.fileEdit->setText(QStringLiteral(DIGITS_PATH));
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      QCOMPARE(dialog.checkPanel->accessibleName(), QStringLiteral("Проверка примера"));
      QCOMPARE(dialog.pages->tabText(1), QStringLiteral("Проверить пример"));
      dialog.pages->setCurrentWidget(dialog.checkPanel);
      QTRY_VERIFY_WITH_TIMEOUT(dialog.inputGrid->isVisible(), kPatienceMs);

      // By its number: the grid holds its inputs on the 8 × 8 grid, the answer its class.
      dialog.exampleSpin->setValue(11);
      QCOMPARE(dialog.inputGrid->columns(), 8);
      QCOMPARE(dialog.inputGrid->values(),
               std::vector<double>(set.input(10), set.input(10) + set.inputCount));
      const perceptron::ExampleAnswer& first = dialog.checkedAnswer();
      QCOMPARE(first.outputs.size(), std::size_t{10});
      QVERIFY2(
          dialog.answerLabel->text().startsWith(
              QStringLiteral("ответ: «%1», верно: «%2»").arg(first.answer).arg(set.labels[10])),
          qPrintable(dialog.answerLabel->text()));

      // The misclassified: every one the result counted, each given another class.
      const perceptron::SetTrainingResult& result = *dialog.lastResult();
      const std::size_t wrong = set.size() - result.training.correct - result.test.correct;
      QCOMPARE(static_cast<std::size_t>(dialog.wrongCombo->count()), wrong);
      dialog.wrongCombo->setCurrentIndex(2);
      emit dialog.wrongCombo->activated(2);
      const int picked = dialog.exampleSpin->value() - 1;
      QVERIFY(dialog.wrongCombo->itemText(2).startsWith(QStringLiteral("№ %1:").arg(picked + 1)));
      QVERIFY(dialog.checkedAnswer().answer != set.labels[static_cast<std::size_t>(picked)]);

      // Drawn by the mouse: a click inks a blank cell, a drag carries the ink on.
      std::vector<double> drawn = dialog.inputGrid->values();
      const int blank =
          static_cast<int>(std::find(drawn.begin(), drawn.end(), 0.0) - drawn.begin());
      QVERIFY(blank < 64);
      QTest::mouseClick(dialog.inputGrid, Qt::LeftButton, {},
                        dialog.inputGrid->cellRect(blank).center());
      QCOMPARE(dialog.inputGrid->values()[static_cast<std::size_t>(blank)], 16.0);
      // And by the keys: the cursor from that cell one to the right, a digit sets a level and
      // Space inks or clears.
      dialog.inputGrid->setFocus(Qt::TabFocusReason);
      const int right = blank % 8 < 7 ? blank + 1 : blank - 1;
      QTest::keyClick(dialog.inputGrid, blank % 8 < 7 ? Qt::Key_Right : Qt::Key_Left);
      QCOMPARE(dialog.inputGrid->cursor(), right);
      QTest::keyClick(dialog.inputGrid, Qt::Key_9);
      QCOMPARE(dialog.inputGrid->values()[static_cast<std::size_t>(right)], 16.0);
      QTest::keyClick(dialog.inputGrid, Qt::Key_Space);
      QCOMPARE(dialog.inputGrid->values()[static_cast<std::size_t>(right)], 0.0);
      QTest::keyClick(dialog.inputGrid, Qt::Key_3);
      QCOMPARE(dialog.inputGrid->values()[static_cast<std::size_t>(right)],
               perceptron::numberFromText(perceptron::generalText(16.0 * 3 / 9)));
      shown = dialog.inputGrid->values();
      const perceptron::ExampleAnswer expected =
          perceptron::answerOf(result.layer, dialog.rule(), shown.data(), set.inputCount);
      QCOMPARE(dialog.checkedAnswer().outputs, expected.outputs);
      QCOMPARE(dialog.answerLabel->text(), QStringLiteral("ответ: «%1»").arg(expected.answer));
      outputs = expected.outputs;
      answer = dialog.answerLabel->text();
      QTest::mouseClick(dialog.copyInputButton, Qt::LeftButton);
    });
    // The Input list has the drawn input and the bias input, and F9 gives the same outputs.
    QStringList input = harness.form->Memo2->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(input.size(), 65);
    QCOMPARE(input.back(), QStringLiteral("1"));
    harness.press(Qt::Key_F9);
    QVERIFY2(harness.errors.isEmpty(), qPrintable(harness.errors.join(u'\n')));
    const QStringList computed = harness.form->Memo3->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(computed.size(), 10);
    for (int i = 0; i < 10; ++i)
      QCOMPARE(computed[i], QString::fromStdString(perceptron::generalText(outputs[i])));
  }

  // The training part's accuracy after the last epoch is one figure in the curves, the
  // progress line and the summary.
  void oneTrainingAccuracyInCurvesStatusAndSummary() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);
    harness.form->Edit3->setText(QStringLiteral("50"));
    QString status, summaryText, curve;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(QStringLiteral(DIGITS_PATH));
      dialog.epochsSpin->setValue(3);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      status = dialog.progressLabel->text();
      summaryText = dialog.summary->toPlainText();
      QVERIFY(!dialog.curves->epochs().empty());
      curve = QString::fromStdString(
          perceptron::percentText(dialog.curves->epochs().back().trainingAccuracy));
    });
    const QRegularExpression statusFigure(QStringLiteral("обучающая часть ([0-9.,]+ %)"));
    const QRegularExpression summaryFigure(
        QStringLiteral("Обучающая часть\n[^\n]*\n[^\n]*\nДоля верных ответов\t([0-9.,]+ %)"));
    const QRegularExpressionMatch inStatus = statusFigure.match(status);
    const QRegularExpressionMatch inSummary = summaryFigure.match(summaryText);
    QVERIFY2(inStatus.hasMatch(), qPrintable(status));
    QVERIFY2(inSummary.hasMatch(), qPrintable(summaryText));
    QCOMPARE(inStatus.captured(1), curve);
    QCOMPARE(inSummary.captured(1), curve);
  }

  // Beside the curves, the layer as the set lets it be drawn: AND and OR separated on the plane
  // with every example in its class's region, XOR not, the letters' neurons as 5 × 7 pictures;
  // each drawn with the result's weights once the training is over.
  void theLayerIsDrawnAsTheSetAllows_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("onPlane");
    QTest::addColumn<bool>("separated");
    QTest::newRow("AND") << QStringLiteral("and.csv") << true << true;
    QTest::newRow("OR") << QStringLiteral("or.csv") << true << true;
    QTest::newRow("XOR") << QStringLiteral("xor.csv") << true << false;
    QTest::newRow("letters") << QStringLiteral("letters_5x7.csv") << false << true;
  }

  void theLayerIsDrawnAsTheSetAllows() {
    QFETCH(QString, file);
    QFETCH(bool, onPlane);
    QFETCH(bool, separated);
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);
    harness.form->Edit3->setText(QStringLiteral("50"));
    bool planeBefore = !onPlane, planeShown = !onPlane, picturesShown = onPlane;
    bool shownAsResult = false;
    std::vector<int> wrong;
    int neurons = 0;
    perceptron::InputGrid grid;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(QStringLiteral(EXAMPLES_DIR "/") + file);
      // Known once the file is read, before any training, with the examples and no weights.
      dialog.describeSet();
      planeBefore = dialog.plane->isVisible() && !dialog.plane->hasPerceptron() &&
                    dialog.plane->exampleCount() == 4;
      dialog.testShareSpin->setValue(0);
      dialog.epochsSpin->setValue(50);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      planeShown = dialog.plane->isVisible();
      picturesShown = dialog.pictures->isVisible();
      wrong = dialog.plane->misclassified();
      neurons = onPlane ? dialog.plane->neuronCount() : dialog.pictures->neuronCount();
      grid = dialog.pictures->grid();
      const perceptron::LayerWeights& layer = dialog.lastResult()->layer;
      shownAsResult = dialog.shownWeights() != nullptr;
      for (int i = 0; i < layer.neuronCount && shownAsResult; ++i)
        shownAsResult = std::equal(layer.row(i), layer.row(i) + layer.axonCount,
                                   dialog.shownWeights()->row(i + 1));
    });
    QCOMPARE(planeShown, onPlane);
    QCOMPARE(picturesShown, !onPlane);
    QVERIFY(shownAsResult);
    if (onPlane) {
      QVERIFY(planeBefore);
      QCOMPARE(neurons, 2);
      QCOMPARE(wrong.empty(), separated);
    } else {
      QCOMPARE(neurons, 10);
      QCOMPARE(grid, (perceptron::InputGrid{5, 7, true}));
    }
  }

  // While the digits train, the pictures show the weights of the last whole epoch, whenever
  // the dialog lets its events through: those the same training stopped after that epoch has.
  void thePicturesFollowTheEpochs() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);
    harness.form->Edit3->setText(QStringLiteral("50"));
    int epochsShown = -1;
    std::vector<double> shown;
    bool picturesShown = false;
    bool finalShown = false;
    perceptron::NeuronRule rule;
    perceptron::EpochOptions options;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(QStringLiteral(DIGITS_PATH));
      dialog.epochsSpin->setValue(100000);
      dialog.earlyStopBox->setChecked(false);
      rule = dialog.rule();
      options.epochs = 0;
      options.stopEarly = false;
      options.testShare = dialog.testShareSpin->value() / 100.0;
      options.seed = static_cast<std::uint64_t>(dialog.seedSpin->value());
      QTimer watch;
      watch.setInterval(1);
      QObject::connect(&watch, &QTimer::timeout, &dialog, [&] {
        if (dialog.curves->epochs().size() < 2 || epochsShown >= 0) return;
        epochsShown = static_cast<int>(dialog.curves->epochs().size());
        picturesShown = dialog.pictures->isVisible() && dialog.pictures->neuronCount() == 10;
        for (int i = 1; i <= 10; ++i)
          shown.insert(shown.end(), dialog.shownWeights()->row(i),
                       dialog.shownWeights()->row(i) + 65);
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
      });
      watch.start();
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      watch.stop();
      const perceptron::LayerWeights& kept = dialog.lastResult()->layer;
      finalShown = std::equal(kept.weights.begin(), kept.weights.begin() + 65,
                              dialog.shownWeights()->row(1));
    });
    QVERIFY(picturesShown);
    QVERIFY(finalShown);
    QVERIFY(epochsShown >= 2);
    options.epochs = epochsShown;
    class Quiet : public perceptron::EpochMonitor {
      bool working(std::int64_t, std::int64_t) override { return true; }
      bool epochDone(const perceptron::EpochFigures&) override { return true; }
    } quiet;
    const perceptron::SetTrainingResult replay = perceptron::trainOnSet(
        perceptron::readExampleFile(DIGITS_PATH, 0), nullptr, rule, options, {}, quiet);
    QCOMPARE(shown.size(), replay.layer.weights.size());
    QVERIFY(std::memcmp(shown.data(), replay.layer.weights.data(), shown.size() * sizeof(double)) ==
            0);
  }

  // A hundred thousand epochs do not end by themselves within a test: the training ends because
  // of the cancel, pressed once the first epoch is shown, and no epoch is run after it.
  void cancelStopsTheTrainingAtOnce_data() {
    QTest::addColumn<int>("threads");
    QTest::newRow("one thread") << 1;
    QTest::newRow("four threads") << 4;
  }

  void cancelStopsTheTrainingAtOnce() {
    QFETCH(int, threads);
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);
    int epochsAtCancel = -1;
    bool cancelled = false;
    int epochsShown = 0;
    int epochsKept = 0;
    QString button;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(QStringLiteral(DIGITS_PATH));
      dialog.epochsSpin->setValue(100000);
      dialog.earlyStopBox->setChecked(false);
      dialog.threadsSpin->setValue(threads);
      // The training lets events through while it runs, so the timer looks between its steps.
      QTimer watch;
      watch.setInterval(1);
      QObject::connect(&watch, &QTimer::timeout, &dialog, [&] {
        if (dialog.curves->epochs().empty() || epochsAtCancel >= 0) return;
        button = dialog.cancelButton->text();
        epochsAtCancel = static_cast<int>(dialog.curves->epochs().size());
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
      });
      watch.start();
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      watch.stop();
      cancelled = dialog.lastResult() && dialog.lastResult()->cancelled;
      if (dialog.lastResult()) epochsKept = static_cast<int>(dialog.lastResult()->epochs.size());
      epochsShown = static_cast<int>(dialog.curves->epochs().size());
    });
    QCOMPARE(button, QStringLiteral("Отмен&а"));
    QVERIFY(epochsAtCancel > 0);
    QCOMPARE(epochsKept, epochsAtCancel);
    QVERIFY(cancelled);
    QCOMPARE(epochsShown, epochsAtCancel);
    QCOMPARE(harness.form->state().AxonCount, 65);
  }

  void aBadFileSaysWhereAndChangesNothing() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    const int neurons = harness.form->state().NeuronCount;
    QTemporaryDir folder;
    QFile bad(folder.filePath(QStringLiteral("bad.csv")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("x;y;class\n1;2;0\n1;2,5;1\n3;x;1\n");
    bad.close();
    QString sizeText;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);  // no file yet
      dialog.fileEdit->setText(folder.filePath(QStringLiteral("bad.csv")));
      dialog.describeSet();
      sizeText = dialog.sizeLabel->text();
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
    });
    QCOMPARE(sizeText, QStringLiteral("Файл bad.csv, строка 4, столбец 2: «x» — не число."));
    QCOMPARE(harness.errors.size(), 2);
    QCOMPARE(harness.errors.front(), QStringLiteral("Укажите файл набора примеров."));
    QCOMPARE(harness.errors.back(), sizeText);
    QCOMPARE(harness.form->state().NeuronCount, neurons);
    QVERIFY(!harness.form->changeMark().isSet());
  }

  // A screen reader's view: every control it can focus has a Russian name of its own, and the
  // numbers and files say their units and form.
  void everyControlHasARussianNameOfItsOwn() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    QStringList problems;
    QStringList names;
    QStringList missingDescriptions;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      QList<QAccessibleInterface*> focusable;
      collectFocusable(accessible(&dialog), focusable);
      const QRegularExpression russian(QStringLiteral("[А-Яа-яЁё]"));
      for (QAccessibleInterface* node : focusable) {
        const QString name = node->text(QAccessible::Name);
        const QString who = QString::fromLatin1(node->object()->metaObject()->className());
        if (!name.contains(russian)) problems << who + QStringLiteral(" '") + name + u'\'';
        if (names.contains(name)) problems << QStringLiteral("twice: ") + name;
        names << name;
      }
      const struct {
        QWidget* control;
        const char* words;
      } described[] = {
          {dialog.fileEdit, "gzip"},
          {dialog.testFileEdit, "Необязательно"},
          {dialog.targetsSpin, "номер класса"},
          {dialog.epochsSpin, "от 1 до 100000"},
          {dialog.testShareSpin, "от 0 до 90"},
          {dialog.seedSpin, "от 0 до 2147483647"},
          {dialog.threadsSpin, "0 — по числу ядер"},
          {dialog.confusion, "верные классы"},
          {dialog.summary, "табуляц"},
      };
      for (const auto& entry : described)
        if (!accessible(entry.control)
                 ->text(QAccessible::Description)
                 .contains(QString::fromUtf8(entry.words)))
          missingDescriptions << accessible(entry.control)->text(QAccessible::Name);
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u',')));
    QCOMPARE(names.size(), kTabOrder.size() + kOtherPageNames.size());
    for (const QString& name : kOtherPageNames) QVERIFY2(names.contains(name), qPrintable(name));
    QVERIFY2(missingDescriptions.isEmpty(), qPrintable(missingDescriptions.join(u',')));
  }

  // The dialog opens in its file field; Tab and Shift+Tab go through it in reading order, the
  // confusion matrix and the summary as one stop each once they hold a result, and the picture
  // of the layer that the set gets between the buttons and the matrix.
  void opensInTheFileFieldAndTabsInReadingOrder_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("hidden");
    QTest::newRow("letters: the pictures")
        << QStringLiteral("letters_5x7.csv") << QStringLiteral("Плоскость решения");
    QTest::newRow("AND: the plane") << QStringLiteral("and.csv") << QStringLiteral("Веса нейронов");
  }

  void opensInTheFileFieldAndTabsInReadingOrder() {
    QFETCH(QString, file);
    QFETCH(QString, hidden);
    QStringList order = kTabOrder;
    order.removeOne(hidden);
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);
    harness.form->Edit3->setText(QStringLiteral("50"));
    QWidget* first = nullptr;
    QWidget* fileField = nullptr;
    QStringList forward, backward;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      fileField = dialog.fileEdit;
      QTRY_VERIFY_WITH_TIMEOUT(focused() != nullptr, kPatienceMs);
      first = focused();
      dialog.fileEdit->setText(QStringLiteral(EXAMPLES_DIR "/") + file);
      dialog.testShareSpin->setValue(0);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      activate(dialog);
      dialog.fileEdit->setFocus(Qt::TabFocusReason);
      forward = tabWalk(true, 40);
      backward = tabWalk(false, 40);
    });
    QCOMPARE(first, fileField);
    QCOMPARE(forward, order);
    QStringList reversed = order;
    std::reverse(reversed.begin() + 1, reversed.end());
    QCOMPARE(backward, reversed);
  }

  // Each label leads to its field with Alt and its underlined letter, and no two captions of the
  // dialog (labels, buttons, check boxes) underline the same letter, also once a result is shown.
  void labelsLeadToTheirFieldsWithLettersOfTheirOwn_data() { both_languages::addRows(); }
  void labelsLeadToTheirFieldsWithLettersOfTheirOwn() {
    QFETCH(bool, english);
    const auto russianAgain = both_languages::speak(english);
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);
    harness.form->Edit3->setText(QStringLiteral("50"));
    QStringList problems;
    int labelled = 0;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      // After a training, whose result names the matrix's part.
      dialog.fileEdit->setText(example("and.csv"));
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      QHash<QChar, QString> letters;
      auto take = [&](const QString& caption) {
        const QChar letter = mnemonicOf(caption);
        if (letter.isNull()) {
          problems << QStringLiteral("no letter: ") + caption;
          return letter;
        }
        if (letters.contains(letter))
          problems << QStringLiteral("%1 and %2 share %3").arg(letters[letter], caption, letter);
        letters.insert(letter, caption);
        return letter;
      };
      for (QPushButton* button : dialog.findChildren<QPushButton*>()) take(button->text());
      for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) take(box->text());
      QList<QPair<QChar, QWidget*>> buddies;
      for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() != nullptr) buddies.append({take(label->text()), label->buddy()});
      labelled = static_cast<int>(buddies.size());
      // The running button's caption as well.
      const QString closing = dialog.cancelButton->text();
      dialog.cancelButton->setText(SetTrainingDialog::tr("Отмен&а"));
      take(dialog.cancelButton->text());
      dialog.cancelButton->setText(closing);
      activate(dialog);
      for (const auto& [letter, buddy] : buddies) {
        dialog.copyButton->setFocus();
        pressAltWith(focused(), letter);
        if (focused() != buddy)
          problems << QStringLiteral("Alt+%1 went to %2").arg(letter, focusName());
      }
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // Файл, тестовый файл, цели, эпох, доля, зерно, потоков, матрица, итоги.
    QCOMPARE(labelled, 9);
  }

  // The largest layer's matrix: a million cells, each with its count, and the figures beside
  // them; the columns are measured once the cells are filled, not after every cell.
  // The letters set names its classes А … К: the matrix, the summary, the checker and the
  // layer's pictures say the names, and so do the weights window's pictures once the
  // perceptron is trained on it; a training on numbered classes takes the names away again.
  void theLettersGoByTheirNames() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);
    const QStringList letters = QStringLiteral("А Б В Г Д Е Ж З И К").split(u' ');
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(example("letters_5x7.csv"));
      dialog.testShareSpin->setValue(0);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      QVERIFY(dialog.lastResult().has_value());
      QCOMPARE(dialog.confusion->columnCount(), 12);
      for (int c = 0; c < 10; ++c) {
        QCOMPARE(dialog.confusion->horizontalHeaderItem(c)->text(), letters[c]);
        QCOMPARE(dialog.confusion->verticalHeaderItem(c)->text(), letters[c]);
        QCOMPARE(dialog.pictures->caption(c + 1), letters[c]);
      }
      const QString summaryText = dialog.summary->toPlainText();
      QVERIFY2(summaryText.contains(QStringLiteral("\tА\tБ\tВ\tГ\tД\tЕ\tЖ\tЗ\tИ\tК\n")),
               qPrintable(summaryText));
      QVERIFY(summaryText.contains(QStringLiteral("\nЖ\t")));
      dialog.pages->setCurrentWidget(dialog.checkPanel);
      dialog.exampleSpin->setValue(30);
      QCOMPARE(
          dialog.answerLabel->text(),
          QStringLiteral("ответ: «%1», верно: «К»").arg(letters[dialog.checkedAnswer().answer]));
    });
    QCOMPARE(harness.form->weightsWindow(), nullptr);
    harness.press(Qt::Key_F7);
    WeightsWindow* window = harness.form->weightsWindow();
    QVERIFY(window != nullptr);
    for (int c = 0; c < 10; ++c) QCOMPARE(window->neuronPictures->caption(c + 1), letters[c]);

    // Numbered classes of the same size: the pictures go back to the neurons' numbers.
    QTemporaryDir folder;
    QFile numbered(folder.filePath(QStringLiteral("numbered.csv")));
    QVERIFY(numbered.open(QIODevice::WriteOnly));
    QFile letterFile(example("letters_5x7.csv"));
    QVERIFY(letterFile.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(letterFile.readAll());
    for (int c = 0; c < 10; ++c)
      text.replace(QStringLiteral(",") + letters[c] + QStringLiteral("\n"),
                   QStringLiteral(",%1\n").arg(c));
    numbered.write(text.toUtf8());
    numbered.close();
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(numbered.fileName());
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      QVERIFY(dialog.lastResult().has_value());
      QCOMPARE(dialog.confusion->horizontalHeaderItem(9)->text(), QStringLiteral("9"));
      QCOMPARE(dialog.confusion->verticalHeaderItem(9)->text(), QStringLiteral("класс 9"));
    });
    QCOMPARE(window->neuronPictures->caption(10), QStringLiteral("10"));
  }

  // A test file with a class the training file never had is refused where it stands.
  void aTestFileWithAClassOfItsOwnIsRefused() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    QTemporaryDir folder;
    const auto write = [&](const char* name, const QByteArray& bytes) {
      QFile file(folder.filePath(QString::fromLatin1(name)));
      if (!file.open(QIODevice::WriteOnly)) return QString();
      file.write(bytes);
      return file.fileName();
    };
    const QString training = write("train.csv", "1,0,кошка\n0,1,собака\n");
    const QString test = write("test.csv", "x,y,c\n1,0,кошка\n0,1,мышь\n");
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(training);
      dialog.testFileEdit->setText(test);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      QVERIFY(!dialog.lastResult().has_value());
    });
    QCOMPARE(harness.errors.size(), 1);
    QVERIFY2(harness.errors.front().contains(QString::fromStdString(
                 perceptron::messages::exampleClassUnknown("test.csv", "3", "мышь"))),
             qPrintable(harness.errors.front()));
  }

  void aThousandClassesMatrixFillsWithEveryCount() {
    perceptron::SetEvaluation evaluation;
    evaluation.hasLabels = true;
    evaluation.confusion = perceptron::ConfusionMatrix(1000);
    for (int c = 0; c < 1000; ++c) evaluation.confusion.at(c, (c * 7) % 1000) = c + 1;
    ConfusionView view;
    view.showEvaluation(evaluation);
    QCOMPARE(view.rowCount(), 1000);
    QCOMPARE(view.columnCount(), 1002);
    QCOMPARE(view.item(3, 21)->text(), QStringLiteral("4"));
    QCOMPARE(view.item(999, 993)->text(), QStringLiteral("1000"));
    QCOMPARE(view.item(5, 6)->text(), QStringLiteral("0"));
    QCOMPARE(view.verticalHeaderItem(999)->text(), QStringLiteral("класс 999"));
    // A thousand names head the rows and the columns.
    for (int c = 0; c < 1000; ++c) evaluation.classNames.push_back("имя " + std::to_string(c));
    view.showEvaluation(evaluation);
    QCOMPARE(view.horizontalHeaderItem(999)->text(), QStringLiteral("имя 999"));
    QCOMPARE(view.verticalHeaderItem(0)->text(), QStringLiteral("имя 0"));
    QVERIFY(view.updatesEnabled());
    QVERIFY(view.columnWidth(0) > 0);
  }

  // On a dark palette the dialog's own colours stay readable: the error line, the shaded
  // confusion matrix and the curves, also when the palette changes with a result on show.
  void itsOwnColoursStayReadableOnADarkPalette() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);
    harness.form->Edit3->setText(QStringLiteral("50"));
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    QTemporaryDir folder;
    QFile bad(folder.filePath(QStringLiteral("bad.csv")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("1,2,0\n1,x,1\n");
    bad.close();
    QStringList problems;
    int shadedCells = 0;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      // Letters after one epoch: right and wrong answers in shaded cells.
      dialog.fileEdit->setText(example("letters_5x7.csv"));
      dialog.testShareSpin->setValue(0);
      dialog.epochsSpin->setValue(1);
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      dialog.fileEdit->setText(folder.filePath(QStringLiteral("bad.csv")));
      dialog.describeSet();
      QApplication::setPalette(darkPalette());
      QCoreApplication::processEvents();

      const auto check = [&](const QString& what, const QColor& a, const QColor& b) {
        const double ratio = contrastRatio(a, b);
        if (ratio < kReadableContrast) problems << QStringLiteral("%1: %2").arg(what).arg(ratio);
      };
      for (QLabel* label : dialog.findChildren<QLabel*>())
        check(label->text().left(30), label->palette().color(QPalette::WindowText),
              label->palette().color(QPalette::Window));
      if (dialog.sizeLabel->palette().color(QPalette::WindowText) ==
          darkPalette().color(QPalette::WindowText))
        problems << QStringLiteral("the error line lost its colour");
      ConfusionView& matrix = *dialog.confusion;
      const QColor base = matrix.palette().color(QPalette::Base);
      for (int row = 0; row < matrix.rowCount(); ++row)
        for (int column = 0; column < matrix.rowCount(); ++column) {
          const QTableWidgetItem* cell = matrix.item(row, column);
          if (cell->background().color() != base) ++shadedCells;
          check(QStringLiteral("cell %1, %2").arg(row).arg(column), cell->foreground().color(),
                cell->background().color());
        }
      const QColor curvesBase = dialog.curves->palette().color(QPalette::Base);
      check(QStringLiteral("training curve"), dialog.curves->seriesColour(false), curvesBase);
      check(QStringLiteral("test curve"), dialog.curves->seriesColour(true), curvesBase);
      check(QStringLiteral("curves' text"), dialog.curves->palette().color(QPalette::Text),
            curvesBase);
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QVERIFY(shadedCells > 10);
  }
};

REGISTER_UI_TEST(SetTrainingDialogTest);

#include "set_training_dialog_test.moc"
