// SPDX-License-Identifier: GPL-3.0-or-later
// The weights window: one window that F7 opens and raises; it follows every command that changes
// the perceptron (Create, Open, F8, the set training, the cell editor, undo and redo), its
// heat map leads to the cell editor, its grid and plane say when they cannot draw, and its
// pictures leave at a chosen size.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "core/number_text.h"
#include "harness/editor_harness.h"
#include "harness/main_window_harness.h"
#include "harness/modal_answer.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "ui/charts/decision_plane.h"
#include "ui/charts/neuron_pictures.h"
#include "ui/charts/weight_heat_map.h"
#include "ui/common/utf8_text.h"
#include "ui/dialogs/Unit2.h"
#include "ui/dialogs/set_training_dialog.h"
#include "ui/dialogs/weights_window.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/picture_size_choice.h"
#include "ui/widgets/radio_group.h"

namespace {

QString example(const char* name) {
  return QStringLiteral(EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

}  // namespace

class WeightsWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<EditorHarness> harness_;
  TForm1* form_ = nullptr;

  perceptron::PerceptronState& state() { return form_->state(); }
  WeightsWindow* open() {
    harness_->files.window.press(Qt::Key_F7);
    return form_->weightsWindow();
  }
  // The heat map shows the perceptron as it stands: its size, and every weight's exact text.
  QString mismatch(const WeightsWindow& window) {
    const WeightHeatMap& map = *window.heatMap;
    if (map.neurons() != state().NeuronCount || map.axons() != state().AxonCount)
      return QStringLiteral("%1 x %2 shown").arg(map.neurons()).arg(map.axons());
    for (int i = 1; i <= state().NeuronCount; ++i)
      for (int j = 1; j <= state().AxonCount; ++j)
        if (!map.cellText(i, j).endsWith(QStringLiteral(": ") +
                                         fromUtf8(perceptron::generalText(state().Weights(i, j)))))
          return map.cellText(i, j);
    return {};
  }
  void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
  }

 private slots:
  void init() {
    harness_ = std::make_unique<EditorHarness>();
    form_ = &harness_->form;
    QVERIFY(harness_->files.window.exposed());
  }
  void cleanup() { harness_.reset(); }

  void oneWindowOpensAndIsRaisedAgain() {
    QVERIFY(form_->weightsWindow() == nullptr);
    WeightsWindow* window = open();
    QVERIFY(window != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kPatienceMs);
    QCOMPARE(window->windowTitle(), QStringLiteral("Веса перцептрона"));
    QVERIFY(!window->isModal());
    window->resize(640, 480);
    window->close();
    QVERIFY(!window->isVisible());
    QCOMPARE(open(), window);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kPatienceMs);
    QCOMPARE(window->size(), QSize(640, 480));
    QCOMPARE(form_->findChildren<WeightsWindow*>().size(), 1);
    QCOMPARE(harness_->errors(), QStringList{});
  }

  // The size the user gave the window is the size it opens with in the next run.
  void keepsItsSizeForTheNextRun() {
    WeightsWindow* window = open();
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kPatienceMs);
    const QSize chosen = window->minimumSizeHint() + QSize(57, 43);
    window->resize(chosen);
    window->close();
    harness_.reset();
    MainWindowHarness restarted(',', true);
    restarted.press(Qt::Key_F7);
    WeightsWindow* again = restarted.form->weightsWindow();
    QVERIFY(again != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(again->isVisible(), kPatienceMs);
    QCOMPARE(again->size(), chosen);
  }

  // On a real display: the window opens where the screen has room beside the main window, moves,
  // resizes and closes, and the main window stays as it was.
  void movesResizesAndClosesBesideTheMainWindow() {
    const QRect main = form_->frameGeometry();
    WeightsWindow* window = open();
    QVERIFY(QTest::qWaitForWindowExposed(window, kPatienceMs));
    const QRect room = window->screen()->availableGeometry();
    if (room.width() >= main.width() + window->width() + 8)
      QVERIFY2(!window->frameGeometry().intersects(main), "over the main window");
    window->move(room.topLeft() + QPoint(20, 30));
    QTRY_COMPARE_WITH_TIMEOUT(window->pos(), room.topLeft() + QPoint(20, 30), kPatienceMs);
    const QSize smaller = window->minimumSizeHint() + QSize(40, 30);
    window->resize(smaller);
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), smaller, kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->heatMap->isVisible(), true, kPatienceMs);
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), kPatienceMs);
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->frameGeometry(), main);
    QCOMPARE(harness_->errors(), QStringList{});
  }

  // Every command that changes the perceptron is shown without being asked for, and one that
  // ran while the window was hidden is there when it comes back.
  void followsEveryCommandThatChangesThePerceptron() {
    setSmallPerceptron(state());
    WeightsWindow* window = open();
    QCOMPARE(mismatch(*window), QString());

    // "->" and "+" of the cell editor.
    form_->SpinEdit1->setValue(2);
    form_->SpinEdit2->setValue(1);
    typeInto(form_->Edit9, QStringLiteral("0,75"));
    form_->Button2->click();
    QCOMPARE(state().Weights(2, 1), 0.75);
    QCOMPARE(mismatch(*window), QString());
    typeInto(form_->Edit9, QStringLiteral("2"));
    form_->Button1->click();
    QCOMPARE(state().Weights(2, 1), 2.75);
    QCOMPARE(mismatch(*window), QString());

    // Undo and redo.
    form_->Undo1->trigger();
    QCOMPARE(state().Weights(2, 1), 0.75);
    QCOMPARE(mismatch(*window), QString());
    form_->Redo1->trigger();
    QCOMPARE(mismatch(*window), QString());

    // F8: one neuron trained towards its result.
    form_->RadioGroup1->setItemIndex(0);
    form_->Memo2->setPlainText(QStringLiteral("1\n1"));
    form_->Memo4->setPlainText(QStringLiteral("1\n0"));
    harness_->files.window.press(Qt::Key_F8);
    QCOMPARE(harness_->errors(), QStringList{});
    QCOMPARE(mismatch(*window), QString());

    // Create, while the window is hidden: it shows the new perceptron when it is back.
    window->close();
    harness_->modals.question = clickQuestionButton(QStringLiteral("DiscardButton"));
    harness_->modals.createDialog = [](TForm2* dialog) { dialog->BitBtn1->click(); };
    harness_->files.window.press(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(state().NeuronCount, 10);
    QCOMPARE(open(), window);
    QCOMPARE(mismatch(*window), QString());

    // Open.
    const QString path = harness_->path(QStringLiteral("two.prc"));
    QVERIFY(writeAll(path, "два\r\n0,5\r\n0\r\n1\r\n0,01\r\n1\r\n2\r\n3\r\n-4\r\n"));
    harness_->modals.fileDialog = chooseFile(path);
    harness_->files.window.press(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(harness_->errors(), QStringList{});
    QCOMPARE(state().AxonCount, 2);
    QCOMPARE(mismatch(*window), QString());
    QVERIFY(window->pages->isTabEnabled(2));
  }

  void followsTheSetTraining() {
    WeightsWindow* window = open();
    form_->RadioGroup1->setItemIndex(1);
    bool trained = false;
    int wrong = -1;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, form_, [&] {
      auto* dialog = qobject_cast<SetTrainingDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible() || trained) return;
      trained = true;
      dialog->fileEdit->setText(example("and.csv"));
      dialog->testShareSpin->setValue(0);
      QTest::mouseClick(dialog->startButton, Qt::LeftButton);
      if (dialog->lastResult())
        wrong = 4 - static_cast<int>(dialog->lastResult()->training.correct);
      QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
    });
    poll.start();
    harness_->files.window.press(Qt::Key_F8, Qt::ControlModifier);
    poll.stop();
    QVERIFY(trained);
    QCOMPARE(state().AxonCount, 3);
    QCOMPARE(mismatch(*window), QString());
    // Two inputs and the bias axon: the plane can be drawn.
    QVERIFY(window->pages->isTabEnabled(2));
    // Each page is drawn when it comes to the front.
    QVERIFY(!window->plane->hasPerceptron());
    window->pages->setCurrentIndex(2);
    QVERIFY(window->plane->hasPerceptron());
    // The set's four examples on the plane, the wrong ones ringed as the dialog counted them.
    QCOMPARE(window->plane->examplePositions().size(), std::size_t{4});
    QCOMPARE(static_cast<int>(window->plane->misclassified().size()), wrong);
  }

  // A click on a cell, or Enter on the cursor, puts the cell editor on that weight.
  void theHeatMapLeadsToTheCellEditor() {
    setSmallPerceptron(state());
    WeightsWindow* window = open();
    QTRY_VERIFY_WITH_TIMEOUT(window->heatMap->isVisible(), kPatienceMs);
    const QRectF cell = window->heatMap->cellRect(1, 2);
    QVERIFY(!cell.isEmpty());
    QTest::mouseClick(window->heatMap, Qt::LeftButton, {}, cell.center().toPoint());
    QCOMPARE(form_->SpinEdit1->value(), 1);
    QCOMPARE(form_->SpinEdit2->value(), 2);
    QCOMPARE(form_->Edit9->text(), QStringLiteral("-2"));

    window->heatMap->setCursorCell(2, 2);
    window->heatMap->setFocus();
    QTest::keyClick(window->heatMap, Qt::Key_Return);
    QCOMPARE(form_->SpinEdit1->value(), 2);
    QCOMPARE(form_->Edit9->text(), QStringLiteral("3"));
  }

  // A grid that does not fit the axons is refused with a line in the window, no message box;
  // a perceptron without two inputs has no plane, and the window says why.
  void aGridThatDoesNotFitIsRefusedInTheWindow() {
    state().NeuronCount = 3;
    state().AxonCount = 65;
    WeightsWindow* window = open();
    QCOMPARE(window->gridColumns->value(), 8);
    QCOMPARE(window->gridRows->value(), 8);
    QVERIFY(window->gridBias->isChecked());
    QVERIFY(window->gridProblem->text().isEmpty());

    window->gridRows->setValue(7);
    QVERIFY(window->gridProblem->text().contains(QStringLiteral("65")));
    QVERIFY(!window->neuronPictures->isEnabled());
    QCOMPARE(harness_->errors(), QStringList{});
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    window->gridRows->setValue(8);
    QVERIFY(window->gridProblem->text().isEmpty());
    QVERIFY(window->neuronPictures->isEnabled());
    window->pages->setCurrentIndex(1);
    QCOMPARE(window->neuronPictures->grid().rows, 8);
    QVERIFY(window->neuronPictures->grid().biasAxon);

    QVERIFY(!window->pages->isTabEnabled(2));
    QVERIFY(window->planeNote->text().contains(QStringLiteral("65")));
  }

  void theScaleChoiceReachesBothPictures() {
    // 20 neurons on a 3 × 3 grid and a bias axon: one outlier among 180 weights.
    state().NeuronCount = 20;
    state().AxonCount = 10;
    for (int i = 1; i <= 20; ++i)
      for (int j = 1; j <= 10; ++j) state().Weights(i, j) = 0.5;
    state().Weights(2, 5) = -40;
    WeightsWindow* window = open();
    QCOMPARE(window->heatMap->scaleLimit(), 0.5);
    window->scaleChoice->setCurrentIndex(window->scaleChoice->count() - 1);  // the largest |w|
    QCOMPARE(window->heatMap->scaleLimit(), 40.0);
    window->pages->setCurrentIndex(1);
    QCOMPARE(window->neuronPictures->scalePercentile(), 100.0);
    QCOMPARE(window->neuronPictures->scaleLimit(), 40.0);

    // Each neuron on its own scale: the one with small weights reaches full colour too.
    for (int j = 1; j <= 10; ++j) state().Weights(3, j) = 0.001 * j;
    form_->Button2->click();  // any command that changes the perceptron
    window->ownScales->setChecked(true);
    QCOMPARE(window->neuronPictures->scaleLimit(3), 0.009);
    QCOMPARE(window->neuronPictures->scaleLimit(2), 40.0);
    QVERIFY(window->neuronsScale->text().contains(QStringLiteral("каждого")));
  }

  // The page in front leaves at the size chosen: a file of twice its pixels, the clipboard too.
  void thePictureInFrontLeavesAtTheChosenSize() {
    setSmallPerceptron(state());
    WeightsWindow* window = open();
    QTRY_VERIFY_WITH_TIMEOUT(window->heatMap->isVisible(), kPatienceMs);
    window->pictureSize->kind->setCurrentIndex(1);  // ×2
    const QString path = harness_->path(QStringLiteral("weights.png"));
    answerNextModal<QFileDialog>([&](QFileDialog* dialog) { chooseFile(path)(dialog); });
    window->saveButton->click();
    QCOMPARE(harness_->errors(), QStringList{});
    const QImage saved(path);
    const qreal ratio = std::max<qreal>(1, window->heatMap->devicePixelRatioF());
    QCOMPARE(saved.size(), window->heatMap->size() * 2);
    QGuiApplication::clipboard()->clear();
    window->copyButton->click();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), window->heatMap->size() * 2);

    window->pages->setCurrentIndex(1);
    window->pictureSize->kind->setCurrentIndex(0);
    window->copyButton->click();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), window->neuronPictures->size() * ratio);
  }

  // Every control has a Russian name, and Tab reaches each of those on the page in front.
  void everyControlIsNamedAndInTheTabOrder() {
    state().NeuronCount = 2;
    state().AxonCount = 3;
    WeightsWindow* window = open();
    QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), kPatienceMs);
    for (QWidget* control : window->findChildren<QWidget*>()) {
      if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(window)) continue;
      // The parts of a tab bar, a scroll area and a spin box speak for their whole.
      if (control->parent() == window->pages || control->inherits("QScrollBar") ||
          control->parentWidget()->inherits("QAbstractSpinBox"))
        continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
      QVERIFY2(accessible != nullptr && !accessible->text(QAccessible::Name).isEmpty(),
               control->metaObject()->className());
    }
    window->pages->setCurrentIndex(0);
    window->scaleChoice->setFocus();
    QStringList visited;
    for (int step = 0; step < 12; ++step) {
      QWidget* focused = QApplication::focusWidget();
      visited << (focused ? focused->accessibleName() : QString());
      QTest::keyClick(focused, Qt::Key_Tab);
    }
    for (const QString& name :
         {QStringLiteral("Шкала цветов"), QStringLiteral("Тепловая карта весов"),
          QStringLiteral("Размер рисунка"), QStringLiteral("Сохранить рисунок"),
          QStringLiteral("Закрыть")})
      QVERIFY2(visited.contains(name), qPrintable(visited.join(u'|')));
  }
};

REGISTER_UI_TEST(WeightsWindowTest);

#include "weights_window_test.moc"
