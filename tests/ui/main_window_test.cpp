// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven through its real widgets: start-up state, parameter fields, Compute
// (F9), Compare (F10), Resvec and the program-wide error box.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include <cstring>
#include <memory>

#include "core/comparison.h"
#include "core/number_text.h"
#include "core/recorded_chart.h"
#include "core/weight_fill.h"
#include "harness/main_window_harness.h"
#include "harness/patience.h"
#include "harness/typing.h"
#include "harness/ui_test_registry.h"
#include "ui/charts/competence_chart.h"
#include "ui/common/error_box.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/text_view.h"

namespace {

// Gathers the y values of one series in point order, so that a whole series can be compared with a
// literal list in a single check.
QList<double> yValues(const CompetenceChart* chart, int series) {
  QList<double> result;
  for (const QPointF& p : chart->points(series)) result.append(p.y());
  return result;
}

}  // namespace

// Drives the main window as a user would and then looks in three places: the texts of the widgets,
// the perceptron behind form_->state(), and the messages the harness collects, read through
// shown(). Qt Test calls init() before and cleanup() after each test, so every test starts with a
// newly built window and an empty message list. Within one test the messages pile up. Vectors and
// weights are counted from 1, while the lines of the list widgets are plain text in order.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Owns the form. form_ only borrows from it, so code that replaces window_ must fetch form_
  // again, as init() and designTextsFollowTheSeparator() do.
  std::unique_ptr<MainWindowHarness> window_;
  TForm1* form_ = nullptr;

  void press(Qt::Key key) { window_->press(key); }
  // The live list, not a copy of it. Comparing it with a list of one message therefore also proves
  // that no other box came up since the list was last empty.
  const QStringList& shown() const { return window_->errors; }

  // Puts the perceptron straight into the state, without going through the fields. The tests below
  // rely on it taking two inputs and giving two outputs.
  void smallPerceptron() { setSmallPerceptron(form_->state()); }

 private slots:
  void init() {
    window_ = std::make_unique<MainWindowHarness>();
    form_ = window_->form.get();
    // A check that fails here makes Qt Test skip the test's body, so no test runs against a window
    // that never appeared.
    QVERIFY(window_->exposed());
  }

  // Runs after a failed test too. form_ points at a destroyed form from here until the next
  // init().
  void cleanup() { window_.reset(); }

  void startsWithItsDesignState() {
    // The title as the platform shows it, without the change mark.
    QCOMPARE(form_->windowHandle()->title(), QStringLiteral("Редактор однослойных перцептронов"));
    QVERIFY(!form_->isWindowModified());
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон : 0х0"));
    // The bar is full at the start and empty after Compute, which computeWritesTheOutputList()
    // checks.
    QCOMPARE(form_->ProgressBar1->value(), 100);
    // -1 means that no button of the group is chosen.
    QCOMPARE(form_->RadioGroup1->itemIndex(), -1);
    QCOMPARE(form_->RadioGroup2->itemIndex(), -1);
    QVERIFY(!form_->CheckBox1->isChecked());
    for (QPlainTextEdit* list : {form_->Memo2, form_->Memo3, form_->Memo4, form_->Memo5})
      QVERIFY(list->toPlainText().isEmpty());
    QCOMPARE(form_->Memo1->line(0), std::string("Карта синапсов"));
    QCOMPARE(form_->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("100"));
    QCOMPARE(form_->Edit4->text(), QStringLiteral("0,0001"));

    // The fields' design texts are not taken into the perceptron.
    const auto& state = form_->state();
    QCOMPARE(state.NeuronCount, 0);
    QCOMPARE(state.LearningRate, 0.0);
    QCOMPARE(state.Accuracy, 0.0);
    // Spelled out as numbers because the replay below calls the same fill function as expected
    // values do, and would agree with the window even if the sequence itself had changed.
    const double row1[] = {-5, 5, 9, -1, 7, 6};
    for (int column = 1; column <= 6; ++column)
      QCOMPARE(state.Weights(1, column), row1[column - 1]);
    // Filled beside the building of the controls, the weights are still the million numbers
    // that follow the chart's in the random sequence, and the sequence goes on after them.
    perceptron::RandomSequence replay;
    perceptron::RecordedChart chart;
    // Must run before the weights are filled: the chart draws from the same sequence, so leaving
    // it out would shift every expected weight.
    perceptron::showStartupChart(chart, replay);
    // On the heap, since a million doubles take about 8 MB, which can exceed a thread's stack.
    const auto expected = std::make_unique<perceptron::PerceptronState>();
    perceptron::fillStartupWeights(*expected, replay);
    // Equal seeds show that the window's generator stopped at the same place as the replay, with
    // no draw too many or too few.
    QCOMPARE(form_->random().seed(), replay.seed());
    // Compared bit for bit, a row at a time, so that a failure names the row.
    for (int row = 1; row <= perceptron::kMaxNeurons; ++row)
      QVERIFY2(std::memcmp(state.Weights.row(row), expected->Weights.row(row),
                           sizeof(double) * perceptron::kMaxAxons) == 0,
               qPrintable(QStringLiteral("row %1").arg(row)));

    QCOMPARE(form_->Chart1->title(), QStringLiteral("Диаграмма Компетентности"));
    QCOMPARE(yValues(form_->Chart1, 1), (QList<double>{-1, 2, 85, 19, 26, 66, 30, 15, 36, 41, 7}));
    QCOMPARE(yValues(form_->Chart1, 2),
             (QList<double>{-3, -43, 34, -45, -21, 41, -14, 27, -18, 19, 34}));
    QCOMPARE(yValues(form_->Chart1, 3),
             (QList<double>{-29, -70, -84, -68, -54, -76, -18, -73, -52, -86, -13}));
    QCOMPARE(form_->Chart1->pointColours(1).first(), QColor(Qt::red));
    QCOMPARE(form_->Chart1->pointColours(2).first(), QColor(0, 0x80, 0));
    QCOMPARE(form_->Chart1->pointColours(3).first(), QColor(Qt::blue));
    QVERIFY(shown().isEmpty());
  }

  void everyMenuItemHasItsShortcut() {
    const struct {
      QAction* action;
      const char* caption;
      QKeySequence key;
    } items[] = {
        {form_->N2, "Создать", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {form_->N3, "Открыть", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {form_->N4, "Сохранить", QKeySequence(Qt::Key_F2)},
        {form_->N5, "Сохранить как", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {form_->N7, "Выход", QKeySequence()},
        {form_->N18, "Вычислить", QKeySequence(Qt::Key_F9)},
        {form_->N19, "Обучить", QKeySequence(Qt::Key_F8)},
        {form_->N20, "Сравнить", QKeySequence(Qt::Key_F10)},
        {form_->N10, "Загрузить в буфер", QKeySequence(Qt::Key_F3)},
        {form_->N11, "Загрузить из буфера", QKeySequence(Qt::Key_F4)},
        {form_->Resvec1, "Resvec", QKeySequence()},
        {form_->N14, "Справка", QKeySequence(Qt::Key_F1)},
        {form_->N16, "О программе", QKeySequence()},
    };
    for (const auto& item : items) {
      // The captions carry mnemonics; the letters shown are the design's.
      QCOMPARE(item.action->text().remove('&'), QString::fromUtf8(item.caption));
      // For the items listed with an empty QKeySequence this checks that they have no shortcut at
      // all.
      QCOMPARE(item.action->shortcut(), item.key);
      // Looking the action up by its object name must lead to the same object as the form's
      // member.
      QCOMPARE(form_->findChild<QAction*>(item.action->objectName()), item.action);
    }
  }

  // The field is a percentage: 50 is stored as 50 / 100 = 0.5. A text that is no number brings up
  // a box and leaves the last good value in the state.
  void rateFieldStoresAHundredthAndKeepsItOnBadText() {
    form_->Edit3->selectAll();
    QTest::keyClicks(form_->Edit3, "50");
    QCOMPARE(form_->state().LearningRate, 0.5);
    QVERIFY(shown().isEmpty());

    form_->Edit3->selectAll();
    // Delete removes the selected text in one keystroke, so the field becomes empty once and
    // exactly one message is expected.
    QTest::keyClick(form_->Edit3, Qt::Key_Delete);
    QCOMPARE(shown(), QStringList{QStringLiteral(
                          "'' is not a valid floating point value. Поле «Скорость обучения %» "
                          "пусто.")});
    QCOMPARE(form_->state().LearningRate, 0.5);
  }

  void otherParameterFieldsStoreTheirValue() {
    form_->Edit1->selectAll();
    // Each keystroke is read by itself. No box is expected for the half-typed "1,", so a number
    // may end in the separator.
    QTest::keyClicks(form_->Edit1, "1,5");
    form_->Edit2->selectAll();
    QTest::keyClicks(form_->Edit2, "-2");
    form_->Edit4->selectAll();
    QTest::keyClicks(form_->Edit4, "0,01");
    QCOMPARE(form_->state().Delay, 1.5);
    QCOMPARE(form_->state().Slope, -2.0);
    QCOMPARE(form_->state().Accuracy, 0.01);
    // "-" on its way to "-2" is no number: one box for that keystroke.
    QCOMPARE(shown(), QStringList{QStringLiteral(
                          "'-' is not a valid floating point value. Ошибка в поле «Наклон "
                          "(альфа)».")});
  }

  void computeWritesTheOutputList() {
    smallPerceptron();
    // The third line is one more than the two axons need. Compute ignores it instead of reporting
    // it.
    form_->Memo2->setPlainText(QStringLiteral("1\n2,5\n99"));
    press(Qt::Key_F9);
    QVERIFY(shown().isEmpty());
    QCOMPARE(listLines(form_->Memo3), (QStringList{QStringLiteral("-4"), QStringLiteral("7,5")}));
    // Index 2 is the second line, since the vector is counted from 1.
    QCOMPARE(form_->state().InputVector[2], 2.5);
    QCOMPARE(form_->ProgressBar1->value(), 0);

    form_->CheckBox1->setChecked(true);
    form_->RadioGroup1->setItemIndex(1);  // Heaviside at T = 0
    form_->Memo2->setPlainText(QStringLiteral("-1\n-2"));
    press(Qt::Key_F9);
    // With the step function chosen, the list holds only its two levels, not weighted sums such as
    // the -4 and 7,5 above.
    QCOMPARE(listLines(form_->Memo3), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
  }

  // A list the program rewrites keeps nothing of what was typed there before: no undo of the
  // typing, no modification, the cursor and the view at the start, the text in the list's
  // ordinary format.
  void aRewrittenListStartsAfresh() {
    smallPerceptron();
    QString many;
    // Enough lines to overflow the view, so that moving the cursor to the end really scrolls the
    // list.
    for (int i = 0; i < 300; ++i) many += QStringLiteral("typed\n");
    form_->Memo3->setPlainText(many);
    form_->Memo3->moveCursor(QTextCursor::End);
    // Typed by keys because setPlainText() clears the undo history, and the test needs an undo
    // step to be there.
    QTest::keyClicks(form_->Memo3, "abc");
    // This check and the next establish the starting point. Without them the checks after Compute
    // could pass on a list that was never typed in or scrolled.
    QVERIFY(form_->Memo3->document()->isUndoAvailable());
    QVERIFY(form_->Memo3->verticalScrollBar()->value() > 0);
    form_->Memo2->setPlainText(QStringLiteral("1\n2,5"));
    press(Qt::Key_F9);
    QCOMPARE(listLines(form_->Memo3), (QStringList{QStringLiteral("-4"), QStringLiteral("7,5")}));
    QVERIFY(!form_->Memo3->document()->isUndoAvailable());
    QVERIFY(!form_->Memo3->document()->isModified());
    QCOMPARE(form_->Memo3->textCursor().position(), 0);
    QCOMPARE(form_->Memo3->verticalScrollBar()->value(), 0);
    QCOMPARE(form_->Memo3->textCursor().charFormat(), QTextCharFormat());
  }

  // A bad line stops Compute before it writes anything: the output list keeps its "old" text and
  // the output vector stays at zero for every case.
  void computeReportsABadOrMissingInputLine() {
    smallPerceptron();
    form_->Memo3->setPlainText(QStringLiteral("old"));
    const struct {
      const char* input;
      const char* message;
    } cases[] = {
        {"1\nx", "'x' is not a valid floating point value. Ошибка в строке 2 списка «Input»."},
        {"1", "'' is not a valid floating point value. Во входе 1 число, а аксонов 2."},
        {"1.5\n1",
         "'1.5' is not a valid floating point value. Ошибка в строке 1 списка «Input». Дробную "
         "часть пишите через запятую: 0,5."},
    };
    for (const auto& c : cases) {
      // The messages add up within a test, so each case needs an empty list to compare with its
      // own single message.
      window_->errors.clear();
      form_->Memo2->setPlainText(QString::fromUtf8(c.input));
      press(Qt::Key_F9);
      QCOMPARE(shown(), QStringList{QString::fromUtf8(c.message)});
      QCOMPARE(listLines(form_->Memo3), QStringList{QStringLiteral("old")});
      QCOMPARE(form_->state().OutputVector[1], 0.0);
    }
  }

  // The deviation is the output's distance from the result, relative to the result: (-1 - -2) / -2
  // gives -50%, and (3 - 2) / 2 gives 50%. Series 1 holds the outputs, series 2 the results and
  // series 3 the differences, here 1 and 1.
  void compareDrawsTheChartAndListsDeviations() {
    smallPerceptron();
    form_->Memo2->setPlainText(QStringLiteral("1\n1"));
    press(Qt::Key_F9);  // outputs -1 and 3
    form_->Memo4->setPlainText(QStringLiteral("-2\n2"));
    press(Qt::Key_F10);
    QVERIFY(shown().isEmpty());
    QCOMPARE(listLines(form_->Memo5), (QStringList{QStringLiteral("-50%"), QStringLiteral("50%")}));
    // Every series opens with a point of 0 ahead of the neurons, so two neurons make three points
    // and the last one stands at x = 2.
    QCOMPARE(yValues(form_->Chart1, 1), (QList<double>{0, -1, 3}));
    QCOMPARE(yValues(form_->Chart1, 2), (QList<double>{0, -2, 2}));
    QCOMPARE(yValues(form_->Chart1, 3), (QList<double>{0, 1, 1}));
    QCOMPARE(form_->Chart1->points(3).last().x(), 2.0);
    QCOMPARE(form_->Chart1->pointColours(3).last(), QColor(Qt::blue));

    press(Qt::Key_F10);  // nothing accumulates
    // Still three points: a second Compare replaces the series where appending would have made
    // six.
    QCOMPARE(form_->Chart1->points(1).size(), 3);
  }

  // Dividing by a result of 0 is not an error here: -1 / 0 is listed as minus infinity and 3 / 0
  // as infinity. A line that cannot be read, in contrast, ends the command with a box.
  void compareListsZeroResultsAndStopsOnABadLine() {
    smallPerceptron();
    form_->Memo2->setPlainText(QStringLiteral("1\n1"));
    press(Qt::Key_F9);  // outputs -1 and 3
    form_->Memo4->setPlainText(QStringLiteral("0\n0"));
    press(Qt::Key_F10);
    QVERIFY2(shown().isEmpty(), qPrintable(shown().join('\n')));
    QCOMPARE(listLines(form_->Memo5), (QStringList{QStringLiteral("-∞%"), QStringLiteral("∞%")}));
    QCOMPARE(yValues(form_->Chart1, 2), (QList<double>{0, 0, 0}));

    // The first line is a good number and differs from the 0 drawn before, so a chart updated line
    // by line would show a 1 in series 2.
    form_->Memo4->setPlainText(QStringLiteral("1\nabc"));
    press(Qt::Key_F10);
    QCOMPARE(shown(), QStringList{QStringLiteral(
                          "'abc' is not a valid floating point value. Ошибка в строке 2 списка "
                          "«Result».")});
    QCOMPARE(yValues(form_->Chart1, 2), (QList<double>{0, 0, 0}));
  }

  // Resvec copies the list into the result vector and compares nothing, which the empty deviation
  // list shows.
  void resvecOnlyReadsTheResultList() {
    smallPerceptron();
    form_->Memo4->setPlainText(QStringLiteral("4\n5"));
    form_->Resvec1->trigger();
    QCOMPARE(form_->state().ResultVector[1], 4.0);
    QCOMPARE(form_->state().ResultVector[2], 5.0);
    QVERIFY(form_->Memo5->toPlainText().isEmpty());
  }

  void exitClosesWithoutAQuestion() {
    // Written directly into the state, so the window holds work that no file has.
    form_->state().Weights(1, 1) = 42;  // unsaved work
    form_->N7->trigger();
    QVERIFY(!form_->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void aLocaleChangeReadsTheSeparatorAgain() {
    // A mark no system is likely to use, so finding the system's separator afterwards proves that
    // it was read again.
    perceptron::setDecimalSeparator('#');
    QEvent change(QEvent::LocaleChange);
    // sendEvent() delivers at once, so the checks can follow without running the event loop.
    QCoreApplication::sendEvent(form_, &change);
    const QString systemPoint = QLocale::system().decimalPoint();
    QCOMPARE(QString(QChar(perceptron::decimalSeparator())), systemPoint.left(1));
    // The untouched accuracy field follows, whatever the system's separator is.
    QCOMPARE(form_->Edit4->text(), QString::fromStdString(perceptron::generalText(0.0001)));
  }

  // The fraction in a design text is written under the separator in force, and an untouched
  // field follows a change of it without storing anything; typed text stays as typed.
  void designTextsFollowTheSeparator_data() { separatorChangeRows(); }
  void designTextsFollowTheSeparator() {
    QFETCH(char, from);
    QFETCH(char, to);
    // Replaces the window from init() with one built under the row's separator, because the design
    // texts are written while the form is being built.
    window_ = std::make_unique<MainWindowHarness>(from);
    form_ = window_->form.get();
    QCOMPARE(form_->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(form_->Edit2->text(), QStringLiteral("0"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("100"));
    QCOMPARE(form_->Edit4->text(), withSeparator(QStringLiteral("0,0001"), from));
    // The design text is a number under the separator in force.
    typeInto(form_->Edit1, withSeparator(QStringLiteral("0,5"), from));
    QVERIFY(shown().isEmpty());

    perceptron::setDecimalSeparator(to);
    // Called directly, since a LocaleChange event would bring back the system's separator in place
    // of the row's.
    form_->followDecimalSeparator();

    QCOMPARE(form_->Edit4->text(), withSeparator(QStringLiteral("0,0001"), to));
    // Edit1 was typed in and keeps the old separator, while the untouched Edit4 above has changed
    // to the new one.
    QCOMPARE(form_->Edit1->text(), withSeparator(QStringLiteral("0,5"), from));
    // Rewriting the accuracy text stored nothing: the state still has its starting 0, not 0.0001.
    QCOMPARE(form_->state().Accuracy, 0.0);
    QCOMPARE(form_->state().Delay, 0.5);
    QVERIFY(shown().isEmpty());
  }

  // A tab is no part of a number: Tab and Shift+Tab move between the controls.
  void tabLeavesAVectorList() {
    for (QPlainTextEdit* list : {form_->Memo2, form_->Memo3, form_->Memo4, form_->Memo5}) {
      const QString name = list->objectName();
      form_->activateWindow();
      // A widget reports hasFocus() only in the active window, so the focus checks have to wait
      // for activation.
      QVERIFY(QTest::qWaitForWindowActive(form_, kPatienceMs));
      list->setPlainText(QStringLiteral("1"));
      list->setFocus();
      QVERIFY2(list->hasFocus(), qPrintable(name));
      QTest::keyClick(list, Qt::Key_Tab);
      QVERIFY2(!list->hasFocus(), qPrintable(name));
      // Shift+Tab has to go to whichever control received the focus, as that is where a user's key
      // would arrive.
      QWidget* next = QApplication::focusWidget();
      QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
      QVERIFY2(list->hasFocus(), qPrintable(name));
      // Neither key may leave a tab character in the text.
      QCOMPARE(list->toPlainText(), QStringLiteral("1"));
    }
  }

  // The exception ends the command inside run(), which turns it into one message and returns
  // normally, so the program goes on.
  void runningOutOfMemoryStopsOnlyTheCommand() {
    bool after = false;
    window_->errorBox.run(form_, [&] {
      throw std::bad_alloc();
      after = true;
    });
    QVERIFY(!after);
    QCOMPARE(shown(), QStringList{QStringLiteral("Недостаточно памяти для этой команды.")});
  }

  // A full stop is added after a letter and also after a digit, as in "1001". A text ending in a
  // stop or a blank stays as it is, and so does an empty one.
  void errorBoxAddsAFullStopAfterALetter() {
    const struct {
      const char* message;
      const char* shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"ends with a stop.", "ends with a stop."},
        {"ends with a blank ", "ends with a blank "},
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"Количество нейронов 1001", "Количество нейронов 1001."},
        {"", ""},
    };
    for (const auto& c : cases) QCOMPARE(ErrorBox::boxText(c.message), QString::fromUtf8(c.shown));
  }
};

// The moc file included below is needed because a class with Q_OBJECT is declared in this .cpp and
// not in a header.
REGISTER_UI_TEST(MainWindowTest);

#include "main_window_test.moc"
