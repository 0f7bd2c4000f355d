#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include "core/perceptron_state.h"
#include "main_window_harness.h"
#include "ui/Unit1.h"
#include "ui/change_mark.h"
#include "ui/confusion_view.h"
#include "ui/epoch_curves.h"
#include "ui/radio_group.h"
#include "ui/set_training_dialog.h"
#include "ui_test_registry.h"

namespace {

QString example(const char* name) {
  return QStringLiteral(EXAMPLES_DIR "/") + QString::fromLatin1(name);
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
    drive(*dialog);
    if (dialog->isVisible()) QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
  });
  poll.start();
  harness.press(Qt::Key_F8, Qt::ControlModifier);
  poll.stop();
  QVERIFY(driven);
}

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
    QString sizeText, summaryText, clipboard;
    int rows = 0, columns = 0;
    QString diagonal;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(example("and.csv"));
      dialog.testShareSpin->setValue(0);
      dialog.describeSet();
      sizeText = dialog.sizeLabel->text();
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      summaryText = dialog.summary->toPlainText();
      rows = dialog.confusion->rowCount();
      columns = dialog.confusion->columnCount();
      diagonal = dialog.confusion->item(1, 1)->text();
      QTest::mouseClick(dialog.copyButton, Qt::LeftButton);
      clipboard = QApplication::clipboard()->text();
    });
    QVERIFY2(
        sizeText.contains(QStringLiteral("Перцептрон примет размер набора: 2 нейронов, 3 аксонов")),
        qPrintable(sizeText));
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
  }

  void cancelStopsWithinATenthOfASecond_data() {
    QTest::addColumn<int>("threads");
    QTest::newRow("one thread") << 1;
    QTest::newRow("four threads") << 4;
  }

  void cancelStopsWithinATenthOfASecond() {
    QFETCH(int, threads);
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    harness.form->RadioGroup1->setItemIndex(1);
    QElapsedTimer clock;
    qint64 cancelledAt = -1, endedAt = -1;
    bool cancelled = false;
    int epochsShown = 0;
    QString button;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      dialog.fileEdit->setText(QStringLiteral(DIGITS_PATH));
      dialog.epochsSpin->setValue(100000);
      dialog.earlyStopBox->setChecked(false);
      dialog.threadsSpin->setValue(threads);
      QTimer::singleShot(400, &dialog, [&] {
        button = dialog.cancelButton->text();
        cancelledAt = clock.elapsed();
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
      });
      clock.start();
      QTest::mouseClick(dialog.startButton, Qt::LeftButton);
      endedAt = clock.elapsed();
      cancelled = dialog.lastResult() && dialog.lastResult()->cancelled;
      epochsShown = static_cast<int>(dialog.curves->epochs().size());
    });
    QCOMPARE(button, QStringLiteral("Отмена"));
    QVERIFY(cancelledAt > 0);
    QVERIFY2(endedAt - cancelledAt < 100, qPrintable(QString::number(endedAt - cancelledAt)));
    QVERIFY(cancelled);
    QVERIFY(epochsShown > 0);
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

  void everyControlHasANameAndItsPlaceInTheTabOrder() {
    MainWindowHarness harness;
    QVERIFY(harness.exposed());
    QStringList names;
    QStringList unnamed;
    withDialog(harness, [&](SetTrainingDialog& dialog) {
      for (QWidget* widget : dialog.findChildren<QWidget*>())
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(&dialog) &&
            widget->accessibleName().isEmpty() &&
            qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) == nullptr &&
            widget->parentWidget() != dialog.confusion && widget->parentWidget() != dialog.summary)
          unnamed << widget->metaObject()->className();
      QWidget* widget = dialog.fileEdit;
      for (int k = 0; k < 18; ++k, widget = widget->nextInFocusChain()) {
        while (!(widget->focusPolicy() & Qt::TabFocus) ||
               qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) != nullptr ||
               widget->parentWidget() == dialog.confusion ||
               widget->parentWidget() == dialog.summary)
          widget = widget->nextInFocusChain();
        names << widget->accessibleName();
      }
    });
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
    QCOMPARE(names,
             (QStringList{
                 QStringLiteral("Файл набора"), QStringLiteral("Выбрать файл набора"),
                 QStringLiteral("Отдельный тестовый файл"), QStringLiteral("Выбрать тестовый файл"),
                 QStringLiteral("Столбцов целей"), QStringLiteral("Эпох"),
                 QStringLiteral("Тестовая доля, %"), QStringLiteral("Зерно перемешивания"),
                 QStringLiteral("Потоков"), QStringLiteral("Вход смещения"),
                 QStringLiteral("Нормировать входы"), QStringLiteral("Ранняя остановка"),
                 QStringLiteral("Продолжить с весов перцептрона"),
                 QStringLiteral("Начать обучение"), QStringLiteral("Закрыть или прервать обучение"),
                 QStringLiteral("Матрица ошибок"), QStringLiteral("Итоги обучения текстом"),
                 QStringLiteral("Копировать итоги и матрицу ошибок")}));
  }
};

REGISTER_UI_TEST(SetTrainingDialogTest);

#include "set_training_dialog_test.moc"
