// SPDX-License-Identifier: GPL-3.0-or-later
// The competence chart in the main window: legend and axes, the marks that fit and the
// tooltip where they do not, zoom and pan by mouse and keys, and the picture saved and copied.

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "core/comparison.h"
#include "core/number_text.h"
#include "harness/both_languages.h"
#include "harness/file_commands_harness.h"
#include "harness/main_window_harness.h"
#include "harness/ui_test_registry.h"
#include "ui/charts/competence_chart.h"
#include "ui/charts/picture_export.h"
#include "ui/charts/picture_source.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/picture_size_choice.h"

namespace {

using Values = std::function<double(int)>;

// The chart as a Compare of `neurons` leaves it: points 0 .. N, output, result, difference.
void showComparison(AreaChart& chart, int neurons, const Values& output, const Values& result) {
  // One writer stays alive over all three series and is released when the function returns, so the
  // chart is refilled within a single writer.
  ChartWriter writer(chart);
  // The third function calls the first two again, so output and result must give the same answer
  // each time they are asked for a neuron.
  const Values values[] = {output, result, [&](int i) { return output(i) - result(i); }};
  const std::uint32_t colours[] = {perceptron::kOutputColour, perceptron::kResultColour,
                                   perceptron::kDifferenceColour};
  // Series are numbered from 1 while both arrays start at 0, hence the series - 1 below.
  for (int series = 1; series <= 3; ++series) {
    // Tests call this helper more than once on the same chart. Without the clearing, a second call
    // would add its points behind those of the first.
    writer.clearSeries(series);
    // Point 0 is 0 in every series, and the callbacks are never asked for it. Three neurons thus
    // give four points, 0 to 3, and callers may leave entry 0 of their own tables meaningless.
    for (int i = 0; i <= neurons; ++i)
      writer.appendPoint(series, i, i == 0 ? 0 : values[series - 1](i), {}, colours[series - 1]);
  }
}

// Maps a neuron linearly from the visible range to the plot's width, at half the plot's height.
// With the range -0.5 to 3.5, neuron 1 lies at 1.5 / 4 = 0.375 of the width. Nothing is clamped,
// so a neuron outside the visible range gives a point outside the plot, and a stored result is out
// of date after a zoom or pan.
QPointF positionOf(const AreaChart& chart, double x) {
  const QRectF plot = chart.plotRect();
  const ValueRange range = chart.xRange();
  return {plot.left() + (x - range.min) / range.span() * plot.width(), plot.center().y()};
}

// No two marks overlap, and every one lies inside the plot.
bool marksAreApart(const AreaChart& chart) {
  // An empty list of marks passes, so a test that expects marks has to check for them separately.
  const QList<ChartMark> marks = chart.shownMarks();
  for (qsizetype i = 0; i < marks.size(); ++i) {
    if (!chart.plotRect().contains(marks[i].rect)) return false;
    // Each pair is compared once. Rectangles that merely share an edge do not intersect for
    // QRectF, so marks may touch.
    for (qsizetype j = i + 1; j < marks.size(); ++j)
      if (marks[i].rect.intersects(marks[j].rect)) return false;
  }
  return true;
}

// Neurons come in the order in which shownMarks lists them. The zoom test compares the result with
// an ascending list, so it depends on that order as well.
QList<int> markedIndices(const AreaChart& chart, int series) {
  QList<int> indices;
  for (const ChartMark& mark : chart.shownMarks())
    if (mark.series == series) indices.append(mark.index);
  return indices;
}

// A picture that is no chart: a frame and a diagonal over its whole size, on white.
class FramedDiagonal : public PictureSource {
 public:
  // The title is not ASCII, which lets the SVG test see that it reaches the file as UTF-8.
  QString pictureTitle() const override { return QStringLiteral("Диагональ"); }
  QSize pictureSize() const override { return {40, 30}; }
  // No window is needed: a one-pixel image stands for the screen, and the tests take from it the
  // resolution that turns pixels into millimetres.
  const QPaintDevice& shownOn() const override { return screen_; }
  void paintPicture(QPainter& painter, const QSize& size) const override {
    // Everything is drawn from the size passed in, not from pictureSize(), so a picture laid out
    // at 300 x 100 has its frame at that picture's own edges.
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setPen(Qt::black);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size says. Shrinking
    // 40 x 30 to 39 x 29 keeps the right and bottom lines inside the picture.
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    painter.drawLine(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1));
  }

 private:
  QImage screen_{1, 1, QImage::Format_RGB32};
};

// Delivers the event at once, without the event queue. `button` is the one that caused the event
// and `buttons` are those held after it: left and left for a press, none and left for a move, left
// and none for a release.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

// Checks the chart inside a real main window, through the same menu items, events and dialogs a
// user reaches. Every slot, and every data row, gets a window of its own from init() and loses it
// in cleanup(). Most slots fill the chart with showComparison, act on it, then compare its ranges,
// marks, tooltips or pictures. Dialogs are answered by handlers that must be set up before the
// action that opens them is triggered.
class CompetenceChartTest : public QObject {
  Q_OBJECT

 private:
  // Owns the window. form_ and chart_ below only point into it and are invalid once it is reset,
  // until init() sets them again.
  std::unique_ptr<MainWindowHarness> window_;
  TForm1* form_ = nullptr;
  CompetenceChart* chart_ = nullptr;

 private slots:
  void init() {
    window_ = std::make_unique<MainWindowHarness>();
    form_ = window_->form.get();
    chart_ = form_->Chart1;
    // When a check in init() fails, Qt Test does not run the slot's body, so no test works on a
    // window that was not exposed.
    QVERIFY(window_->exposed());
  }

  void cleanup() { window_.reset(); }

  void legendAndAxesNameTheSeriesAndFitTheWidget_data() { both_languages::addRows(); }
  void legendAndAxesNameTheSeriesAndFitTheWidget() {
    QFETCH(bool, english);
    // The window built anew in the row's language.
    window_.reset();
    // The window from init() is gone before the language changes, and the new one is built after
    // it, so that all its texts come from the row's language. The returned object is kept to the
    // end of the slot.
    const auto russianAgain = both_languages::speak(english);
    init();
    const auto said = [english](const char* russian, const char* inEnglish) {
      return QString::fromUtf8(english ? inEnglish : russian);
    };
    // The SVG checks in savedPicturesReadBackAtTheChartsSize repeat this size of 361 x 233 and
    // must change along with it.
    QCOMPARE(chart_->geometry(), QRect(328, 0, 361, 233));
    QCOMPARE(chart_->seriesCount(), 3);
    QCOMPARE(chart_->seriesName(1), said("Выход", "Output"));
    QCOMPARE(chart_->seriesName(2), said("Результат", "Result"));
    QCOMPARE(chart_->seriesName(3), said("Разность", "Difference"));
    QCOMPARE(chart_->seriesColour(1), QColor(0xFF, 0, 0));
    QCOMPARE(chart_->seriesColour(2), QColor(0, 0x80, 0));
    QCOMPARE(chart_->seriesColour(3), QColor(0, 0x80, 0xFF));
    QCOMPARE(chart_->xAxisTitle(), said("Нейрон", "Neuron"));
    QCOMPARE(chart_->yAxisTitle(), said("Значение", "Value"));
    QCOMPARE(chart_->accessibleName(), said("Диаграмма Компетентности", "Competence Chart"));

    const QList<QRectF> legend = chart_->legendRects();
    QCOMPARE(legend.size(), 3);
    const QRectF whole(chart_->rect());
    for (qsizetype i = 0; i < legend.size(); ++i) {
      QVERIFY(whole.contains(legend[i]));
      QVERIFY(!legend[i].intersects(chart_->plotRect()));
      // The entries stand from left to right in series order with a gap between neighbours, as the
      // comparison is strict.
      if (i > 0) QVERIFY(legend[i - 1].right() < legend[i].left());
    }
    QVERIFY(whole.contains(chart_->plotRect()));
    // Of 361 pixels in width more than 250 must remain for the plot, so everything beside it takes
    // less than 111. In height, less than 103 of 233 may go to the legend, labels and titles.
    QVERIFY(chart_->plotRect().width() > 250);
    QVERIFY(chart_->plotRect().height() > 130);
    // Releases the window while the row's language is still in force, before russianAgain leaves
    // its scope.
    window_.reset();
  }

  void xTicksStandOnWholeNeuronsAndTheZeroLineIsInRange() {
    const struct {
      const char* name;
      int neurons;
      double low;
      double high;
    } cases[] = {
        {"one neuron", 1, 2, 5},
        {"three neurons", 3, -0.4, 0.8},
        {"ten neurons", 10, 1, 3},
        {"a thousand neurons", 1000, -7, -1},
    };
    // The chart's own font, so that the label widths measured below match what it draws.
    const QFontMetricsF metrics(chart_->font());
    for (const auto& c : cases) {
      // The output alternates between high at odd neurons and low at even ones, and the result is
      // their mean. For 1 and 3 the result is 2 and the difference swings between -1 and 1, so the
      // series cross zero even when the outputs do not.
      showComparison(
          *chart_, c.neurons, [&](int i) { return i % 2 ? c.high : c.low; },
          [&](int) { return (c.low + c.high) / 2; });
      const QList<double> ticks = chart_->xTicks();
      QVERIFY2(ticks.size() >= 2, c.name);
      for (double tick : ticks) {
        QVERIFY2(tick == std::round(tick), c.name);
        // The visible range reaches half a neuron beyond both ends, yet no tick may stand on a
        // neuron that does not exist.
        QVERIFY2(tick >= 0 && tick <= c.neurons, c.name);
      }
      // Neighbouring labels leave room for the widest of them.
      const double widest = metrics.horizontalAdvance(QString::number(c.neurons));
      // The last neuron has the longest number, "1000" in the largest case, so a distance above
      // its width keeps any two neighbouring labels apart.
      for (qsizetype i = 1; i < ticks.size(); ++i)
        QVERIFY2(positionOf(*chart_, ticks[i]).x() - positionOf(*chart_, ticks[i - 1]).x() > widest,
                 c.name);

      // Starting from 0 adds nothing foreign to the data, since point 0 is 0 in every series.
      double least = 0, most = 0;
      for (int series = 1; series <= 3; ++series) {
        for (const QPointF& p : chart_->points(series)) {
          least = std::min(least, p.y());
          most = std::max(most, p.y());
        }
      }
      const ValueRange y = chart_->yRange();
      // The range must go beyond the values on both sides but stay below 1.25 times their spread.
      // With one neuron the values run from 0 to 5, so the span has to be under 6.25. With a
      // thousand they run from -7 to 3, which allows less than 12.5.
      QVERIFY2(y.min < least && y.max > most, c.name);
      QVERIFY2(y.span() < 1.25 * (most - least), c.name);
    }
  }

  void marksAtThreeNeuronsShowEveryValueThatHasRoom() {
    // Outputs 3, -1, 2 against results 1, 2, -2: every value stands apart.
    const double outputs[] = {0, 3, -1, 2};
    // Entry 0 of both tables is never read and only lets the index equal the neuron. The
    // differences come to 2, -3 and 4.
    const double results[] = {0, 1, 2, -2};
    showComparison(
        *chart_, 3, [&](int i) { return outputs[i]; }, [&](int i) { return results[i]; });
    QVERIFY(marksAreApart(*chart_));
    for (int series = 1; series <= 3; ++series)
      for (int neuron = 1; neuron <= 3; ++neuron)
        QVERIFY(markedIndices(*chart_, series).contains(neuron));
    // At neuron 0 all three values are 0: the marks cannot all have room.
    QVERIFY(markedIndices(*chart_, 1).contains(0));
    // Gathers the marks of neuron 1 over all series. Expecting 3, 1, 2 also fixes the order in
    // which shownMarks lists them: output, result, difference.
    QStringList texts;
    for (const ChartMark& mark : chart_->shownMarks())
      if (mark.index == 1) texts.append(mark.text);
    QCOMPARE(texts, (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));

    // 0.2 beside 0.200077: not every mark of neuron 1 has room, and its tooltip shows all
    // three values.
    showComparison(
        *chart_, 3, [](int i) { return i == 1 ? 0.2 : 0.5 * i; },
        [](int i) { return i == 1 ? 0.200077 : -0.5 * i; });
    QVERIFY(marksAreApart(*chart_));
    // When the three marks compete for the same room, the output's mark is the one that must stay.
    QVERIFY(markedIndices(*chart_, 1).contains(1));
    // The difference is printed with fifteen significant digits, so the remainder of the binary
    // subtraction shows: -7,69999999999937E-5 instead of -7,7E-5.
    QCOMPARE(chart_->toolTipAt(positionOf(*chart_, 1)),
             QStringLiteral("Нейрон 1\nВыход: 0,2\nРезультат: 0,200077\nРазность: "
                            "-7,69999999999937E-5"));
    // A neuron has a tooltip exactly when one of its marks is missing.
    for (int neuron = 0; neuron <= 3; ++neuron) {
      // A series has at most one mark per neuron here, so a count of 3 means that nothing is
      // hidden and the tooltip must be empty.
      int marks = 0;
      for (int series = 1; series <= 3; ++series)
        marks += markedIndices(*chart_, series).count(neuron);
      QCOMPARE(chart_->toolTipAt(positionOf(*chart_, neuron)).isEmpty(), marks == 3);
    }
    QVERIFY(chart_->toolTipAt(positionOf(*chart_, 1)) != QString());
  }

  void marksAtAThousandNeuronsGiveWayToTheTooltip() {
    showComparison(
        *chart_, 1000, [](int i) { return 0.25 * (i % 5); }, [](int i) { return 0.1 * i; });
    // 1001 neurons' width shares at most 361 pixels, well under half a pixel each, so no mark
    // finds room.
    QVERIFY(chart_->shownMarks().isEmpty());
    QVERIFY(marksAreApart(*chart_));

    const QPointF at = positionOf(*chart_, 500);
    QCOMPARE(chart_->pointIndexAt(at), 500);
    // Neuron 500 has the output 0.25 * (500 % 5) = 0 and the result 0.1 * 500 = 50, hence the
    // difference -50.
    QCOMPARE(chart_->toolTipAt(at),
             QStringLiteral("Нейрон 500\nВыход: 0\nРезультат: 50\nРазность: -50"));
    QHelpEvent help(QEvent::ToolTip, at.toPoint(), chart_->mapToGlobal(at.toPoint()));
    QCoreApplication::sendEvent(chart_, &help);
    // Compared at the rounded point, not at `at`: rounding can move the position by half a pixel,
    // which is more than one neuron at this scale.
    QCOMPARE(QToolTip::text(), chart_->toolTipAt(at.toPoint()));
    // The tooltip belongs to the whole application, so it is taken down before it can reach
    // another test.
    QToolTip::hideText();

    // Outside the plot there is no neuron.
    QCOMPARE(chart_->pointIndexAt(QPointF(1, 1)), std::nullopt);
    QVERIFY(chart_->toolTipAt(QPointF(1, 1)).isEmpty());
  }

  void zoomingIntoTenNeuronsShowsTheirMarks() {
    showComparison(
        *chart_, 1000, [](int) { return 3.0; }, [](int) { return 1.0; });
    QVERIFY(chart_->shownMarks().isEmpty());
    // Half a neuron of margin on either side of 500 to 509, the same margin the full range has
    // around its first and last neuron.
    chart_->showXRange(499.5, 509.5);
    QCOMPARE(chart_->xRange(), (ValueRange{499.5, 509.5}));
    QVERIFY(marksAreApart(*chart_));
    const QList<int> tenNeurons{500, 501, 502, 503, 504, 505, 506, 507, 508, 509};
    for (int series = 1; series <= 3; ++series)
      QCOMPARE(markedIndices(*chart_, series), tenNeurons);
    for (double tick : chart_->xTicks()) QVERIFY(tick >= 500 && tick <= 509);

    chart_->resetZoom();
    QCOMPARE(chart_->xRange(), (ValueRange{-0.5, 1000.5}));
    QVERIFY(chart_->shownMarks().isEmpty());
  }

  void mouseAndKeysZoomAndPan() {
    showComparison(
        *chart_, 100, [](int i) { return std::sin(i); }, [](int) { return 0.5; });
    const ValueRange full{-0.5, 100.5};
    QCOMPARE(chart_->xRange(), full);

    // The wheel zooms around the pointer: the value under it stays under it.
    const QPointF pointer = positionOf(*chart_, 20);
    // An angle of 240 is two notches of an ordinary wheel, 120 each. Together they must bring the
    // span of 101 below 70.7.
    QWheelEvent wheel(pointer, chart_->mapToGlobal(pointer), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(chart_, &wheel);
    QVERIFY(chart_->xRange().span() < full.span() * 0.7);
    // positionOf now works with the zoomed range, so this compares where neuron 20 stands after
    // the zoom with where it stood before.
    QVERIFY(std::abs(positionOf(*chart_, 20).x() - pointer.x()) < 0.01);

    // Dragging pans by the distance dragged.
    const ValueRange before = chart_->xRange();
    const QPointF from = chart_->plotRect().center();
    sendMouse(chart_, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(chart_, QEvent::MouseMove, from + QPointF(-40, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(chart_, QEvent::MouseButtonRelease, from + QPointF(-40, 0), Qt::LeftButton,
              Qt::NoButton);
    // Dragging left by 40 pixels moves the view to higher neurons by the same share of the span.
    // On a plot 320 pixels wide with a span of 64, that would be 8 neurons.
    const double shifted = 40 / chart_->plotRect().width() * before.span();
    QVERIFY(std::abs(chart_->xRange().min - (before.min + shifted)) < 1e-9);
    QVERIFY(std::abs(chart_->xRange().span() - before.span()) < 1e-9);

    // A double click shows everything again.
    QTest::mouseDClick(chart_, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    QCOMPARE(chart_->xRange(), full);

    // Shift and drag: a band zooms to the neurons it spans.
    const QPointF bandFrom = positionOf(*chart_, 30), bandTo = positionOf(*chart_, 40);
    // Both ends of the band were worked out from the full range that the double click restored.
    // Shift is set on all three events, as it would be while the key is held down.
    sendMouse(chart_, QEvent::MouseButtonPress, bandFrom, Qt::LeftButton, Qt::LeftButton,
              Qt::ShiftModifier);
    sendMouse(chart_, QEvent::MouseMove, bandTo, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(chart_, QEvent::MouseButtonRelease, bandTo, Qt::LeftButton, Qt::NoButton,
              Qt::ShiftModifier);
    // The range ends exactly at the band's edges, 30 and 40, without the half neuron of margin.
    // The tolerance covers the way from neuron to pixel and back.
    QVERIFY(std::abs(chart_->xRange().min - 30) < 1e-9);
    QVERIFY(std::abs(chart_->xRange().max - 40) < 1e-9);

    // Keys while the chart has focus: + in, - out, 0 back to the whole range.
    chart_->setFocus();
    QTest::keyClick(chart_, Qt::Key_0);
    QCOMPARE(chart_->xRange(), full);
    QTest::keyClick(chart_, Qt::Key_Plus);
    QVERIFY(chart_->xRange().span() < full.span());
    QTest::keyClick(chart_, Qt::Key_Minus);
    // Zooming out stops at the full range and lands on it exactly, not merely close to it.
    QCOMPARE(chart_->xRange(), full);
    // Never narrower than two neurons, never beyond the first and last.
    for (int i = 0; i < 60; ++i) QTest::keyClick(chart_, Qt::Key_Plus);
    // Sixty presses are far more than needed, so the span must have stopped at its lower limit and
    // not gone on shrinking.
    QCOMPARE(chart_->xRange().span(), 2.0);
    QVERIFY(chart_->xRange().min >= full.min && chart_->xRange().max <= full.max);
    // Dragging right shows lower neurons. A distance of 100000 pixels would go far beyond the
    // first one, so the view has to stop at -0.5.
    sendMouse(chart_, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(chart_, QEvent::MouseMove, from + QPointF(100000, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(chart_, QEvent::MouseButtonRelease, from + QPointF(100000, 0), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(chart_->xRange().min, full.min);

    // The menu item resets too, and a new Compare shows the whole range.
    form_->ResetChartZoom1->trigger();
    QCOMPARE(chart_->xRange(), full);
    // Zooms in first, so that the new comparison has something to undo.
    chart_->zoomIn();
    showComparison(
        *chart_, 100, [](int) { return 1.0; }, [](int) { return 0.5; });
    QCOMPARE(chart_->xRange(), full);
  }

  void chartMenuSitsBetweenRefreshAndHelp() {
    QStringList titles;
    // Captions carry an ampersand for the access key, which is removed before comparing.
    for (QAction* menu : form_->menuBar()->actions()) titles.append(menu->text().remove('&'));
    QCOMPARE(titles, (QStringList{QStringLiteral("Перцептрон"), QStringLiteral("Правка"),
                                  QStringLiteral("Вычисления"), QStringLiteral("Буфер"),
                                  QStringLiteral("Обновить"), QStringLiteral("Диаграмма"),
                                  QStringLiteral("Справка")}));
    const struct {
      QAction* action;
      const char* caption;
    } items[] = {
        {form_->SaveChart1, "Сохранить диаграмму…"},
        {form_->CopyChart1, "Копировать диаграмму"},
        {form_->ResetChartZoom1, "Исходный масштаб"},
    };
    for (const auto& item : items) {
      QCOMPARE(item.action->text().remove('&'), QString::fromUtf8(item.caption));
      QVERIFY(item.action->shortcut().isEmpty());
    }

    // The chart's context menu offers the same three.
    QStringList offered;
    // The menu has to be read and closed while sendEvent is still running, so the timer is queued
    // before the event is sent. If no menu opens, `offered` stays empty and the comparison below
    // fails instead of hanging.
    QTimer::singleShot(0, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : menu->actions()) offered.append(action->text().remove('&'));
        menu->close();
      }
    });
    const QPoint at = chart_->plotRect().center().toPoint();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, chart_->mapToGlobal(at));
    QCoreApplication::sendEvent(chart_, &event);
    QCOMPARE(offered, (QStringList{QStringLiteral("Сохранить диаграмму…"),
                                   QStringLiteral("Копировать диаграмму"),
                                   QStringLiteral("Исходный масштаб")}));
  }

  void savedPicturesReadBackAtTheChartsSize() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    showComparison(
        *chart_, 10, [](int i) { return i; }, [](int) { return 4.0; });

    // The dialog proposes a PNG file.
    QString proposedFilter, proposedSuffix;
    // Has to be in place before the action is triggered, because the modal dialog keeps trigger()
    // from returning until it is answered.
    answerNextModal<QFileDialog>([&](QFileDialog* dialog) {
      proposedFilter = dialog->selectedNameFilter();
      proposedSuffix = dialog->defaultSuffix();
      // "fileNameEdit" is the name field of Qt's own file dialog; a native dialog has no such
      // child. The name is typed without a suffix, so the .png of the file read below comes from
      // the dialog's default suffix.
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
          ->setText(folder.filePath(QStringLiteral("диаграмма")));
      // accept() is protected in QFileDialog but public in QDialog. The cast only opens the
      // access: the call is virtual and still runs the file dialog's version.
      static_cast<QDialog*>(dialog)->accept();
    });
    form_->SaveChart1->trigger();
    QVERIFY(window_->errors.isEmpty());
    QVERIFY(proposedFilter.contains(QStringLiteral("*.png")));
    QCOMPARE(proposedSuffix, QStringLiteral("png"));
    const QImage png(folder.filePath(QStringLiteral("диаграмма.png")));
    QVERIFY(!png.isNull());
    const qreal ratio = std::max<qreal>(1, chart_->devicePixelRatioF());
    QCOMPARE(png.size(), chart_->size() * ratio);
    // QImage counts images of different formats as unequal, so the chart's picture is first
    // brought to the format the PNG was read in.
    QCOMPARE(png, chart_->picture().convertToFormat(png.format()));

    chooseInFileDialog(folder.filePath(QStringLiteral("диаграмма.svg")));
    form_->SaveChart1->trigger();
    QVERIFY(window_->errors.isEmpty());
    const QString svgPath = folder.filePath(QStringLiteral("диаграмма.svg"));
    QSvgRenderer svg(svgPath);
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 361, 233));
    // The physical size is given in millimetres; at the usual 96 pixels to the inch that is
    // the chart's size in pixels again.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"(<svg width="([0-9.]+)mm" height="([0-9.]+)mm")"))
            .match(QString::fromUtf8(readAll(svgPath)));
    QVERIFY(size.hasMatch());
    // 361 pixels are about 95.5 mm at 96 to the inch, and converting back gives 361 after
    // rounding. The L matters, as lround returns long and QCOMPARE wants equal types.
    QCOMPARE(std::lround(size.captured(1).toDouble() / 25.4 * 96), 361L);
    QCOMPARE(std::lround(size.captured(2).toDouble() / 25.4 * 96), 233L);

    // A folder that does not exist: the error box names the file, nothing is left behind.
    const QString missing = folder.filePath(QStringLiteral("нет/диаграмма.png"));
    chooseInFileDialog(missing);
    form_->SaveChart1->trigger();
    // The list was empty up to here, so this also shows that the failure is reported exactly once.
    QCOMPARE(window_->errors, QStringList{QStringLiteral("Cannot create file ") + missing + u'.'});
  }

  // Painted at another size, the chart is laid out for that size: it looks as the widget itself
  // does once resized to it.
  void paintsItsPictureAtAGivenSize() {
    // A chart of its own, outside the main window, can be resized freely without a layout or form
    // around it.
    CompetenceChart chart;
    chart.resize(361, 233);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart, kPatienceMs));
    showComparison(
        chart, 12, [](int i) { return i * i; }, [](int i) { return 30 - i; });
    const QSize other(520, 300);
    QImage atOther(other, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is compared.
    atOther.fill(Qt::transparent);
    {
      QPainter painter(&atOther);
      chart.paintPicture(painter, other);
    }
    // Taken before the resize; the last check uses it to show that the two sizes really gave
    // different pictures.
    const QImage asShown = chart.picture();
    chart.resize(other);
    QCOMPARE(chart.picture().size(), other * chart.picture().devicePixelRatio());
    // The image painted by hand has one pixel per unit, so the comparison that follows only makes
    // sense at a ratio of 1. No format is converted there either, so picture() has to use the same
    // one.
    QCOMPARE(chart.picture().devicePixelRatio(), 1.0);
    QCOMPARE(chart.picture(), atOther);
    QVERIFY(asShown.size() != atOther.size());
  }

  // Any picture source leaves the program the same way: as PNG and SVG files of its size.
  void anyPictureSourceIsSavedAndCopied() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const FramedDiagonal diagonal;
    savePicture(diagonal, folder.filePath(QStringLiteral("d.png")));
    const QImage png(folder.filePath(QStringLiteral("d.png")));
    QCOMPARE(png.size(), QSize(40, 30));
    QCOMPARE(png, pictureImage(diagonal).convertToFormat(png.format()));
    QCOMPARE(png.pixelColor(0, 0), QColor(Qt::black));
    // Just below the frame's top line, where the diagonal has only come to about x = 1, so the
    // pixel must be background.
    QCOMPARE(png.pixelColor(5, 1), QColor(Qt::white));

    savePicture(diagonal, folder.filePath(QStringLiteral("d.svg")));
    QSvgRenderer svg(folder.filePath(QStringLiteral("d.svg")));
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 40, 30));
    QVERIFY(readAll(folder.filePath(QStringLiteral("d.svg"))).contains("<title>Диагональ</title>"));

    // Emptied first, so that an image left by an earlier test cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    copyPicture(diagonal);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(40, 30));
  }

  // At a chosen size: ×2 and ×4 keep the drawing with more pixels, a size in pixels lays the
  // picture out for it; the larger side stays within the bound.
  void aPictureLeavesAtAChosenSize() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const FramedDiagonal diagonal;
    // Scaling changes the pixels but leaves the view box at 40 x 30, while a size in pixels
    // changes both. A factor of 1000 would give 40000 x 30000; with the larger side held to 4096
    // the factor becomes 102.4 and the height 3072, so the proportions survive.
    const struct {
      const char* name;
      PictureSize size;
      QSize pixels;
      QSize svgSize;
      QRectF viewBox;
    } cases[] = {
        {"as shown", PictureSize::shown(), {40, 30}, {40, 30}, {0, 0, 40, 30}},
        {"twice", PictureSize::scaled(2), {80, 60}, {80, 60}, {0, 0, 40, 30}},
        {"four times", PictureSize::scaled(4), {160, 120}, {160, 120}, {0, 0, 40, 30}},
        {"in pixels", PictureSize::inPixels({300, 100}), {300, 100}, {300, 100}, {0, 0, 300, 100}},
        {"beyond the bound", PictureSize::scaled(1000), {4096, 3072}, {4096, 3072}, {0, 0, 40, 30}},
    };
    for (const auto& c : cases) {
      const QString png = folder.filePath(QStringLiteral("%1.png").arg(c.name));
      savePicture(diagonal, png, c.size);
      const QImage saved(png);
      QVERIFY2(
          saved.size() == c.pixels,
          qPrintable(
              QStringLiteral("%1: %2 x %3").arg(c.name).arg(saved.width()).arg(saved.height())));
      // The frame's corner and the diagonal's middle, wherever the pixels are.
      QVERIFY2(saved.pixelColor(0, 0) == QColor(Qt::black), c.name);
      // At half the width the diagonal is at half the height, so a quarter of the height lies
      // clear of both it and the frame. For 80 x 60 that is the point (40, 15), with the line at
      // about y = 30. It still holds when the pen grows with the scale.
      QVERIFY2(saved.pixelColor(saved.width() / 2, saved.height() / 4) == QColor(Qt::white),
               c.name);
      QGuiApplication::clipboard()->clear();
      copyPicture(diagonal, c.size);
      QVERIFY2(QGuiApplication::clipboard()->image().size() == c.pixels, c.name);

      const QString svgPath = folder.filePath(QStringLiteral("%1.svg").arg(c.name));
      savePicture(diagonal, svgPath, c.size);
      QSvgRenderer svg(svgPath);
      QVERIFY2(svg.isValid(), c.name);
      QVERIFY2(svg.viewBoxF() == c.viewBox, c.name);
      // Its physical size, in millimetres at the resolution of the screen it is shown on.
      const QRegularExpressionMatch size =
          QRegularExpression(QStringLiteral(R"(<svg width="([0-9.]+)mm" height="([0-9.]+)mm")"))
              .match(QString::fromUtf8(readAll(svgPath)));
      QVERIFY2(size.hasMatch(), c.name);
      // The resolution comes from the device the picture names as its screen, so the check does
      // not assume 96.
      const double dpi = diagonal.shownOn().logicalDpiX();
      QCOMPARE(std::lround(size.captured(1).toDouble() / 25.4 * dpi), long(c.svgSize.width()));
      QCOMPARE(std::lround(size.captured(2).toDouble() / 25.4 * dpi), long(c.svgSize.height()));
    }
  }

  // The save dialog's own row chooses the picture's size, and "Копировать диаграмму в
  // размере…" asks for one first; its Cancel copies nothing.
  void theChartLeavesAtAChosenSize() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    showComparison(
        *chart_, 10, [](int i) { return i; }, [](int) { return 4.0; });
    const QString path = folder.filePath(QStringLiteral("twice.png"));
    answerNextModal<QFileDialog>([&](QFileDialog* dialog) {
      auto* size = dialog->findChild<PictureSizeChoice*>(QStringLiteral("ChartPictureSize"));
      QVERIFY(size != nullptr);
      QCOMPARE(size->kind->currentIndex(), 0);
      // The second entry doubles the size, as the 722 x 466 pixels expected below confirm.
      size->kind->setCurrentIndex(1);
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
      static_cast<QDialog*>(dialog)->accept();
    });
    form_->SaveChart1->trigger();
    QVERIFY(window_->errors.isEmpty());
    QCOMPARE(QImage(path).size(), chart_->size() * 2);

    QGuiApplication::clipboard()->clear();
    answerNextModal<QDialog>([](QDialog* dialog) {
      auto* size = dialog->findChild<PictureSizeChoice*>();
      // The fourth entry takes a width and height in pixels. 900 x 500 differs from the chart's
      // own proportions, so the picture has to be laid out for it and not just scaled.
      size->kind->setCurrentIndex(3);
      size->width->setValue(900);
      size->height->setValue(500);
      dialog->accept();
    });
    form_->CopyChartSized1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(900, 500));
    // The copy just made is removed, so that a null image after the cancelled dialog proves that
    // nothing was copied.
    QGuiApplication::clipboard()->clear();
    answerNextModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    form_->CopyChartSized1->trigger();
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
  }

  void copyPutsThePictureOnTheClipboard() {
    QGuiApplication::clipboard()->clear();
    form_->CopyChart1->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    QCOMPARE(copied.size(), chart_->picture().size());
  }

  void noAreaHidesAnOutline() {
    // The result's area (up to 2) covers the output's line at 1 in every column.
    showComparison(
        *chart_, 4, [](int) { return 1.0; }, [](int) { return 2.0; });
    const QImage picture = chart_->picture().convertToFormat(QImage::Format_RGB32);
    // plotRect and positionOf count in widget units, the image in device pixels; the ratio
    // converts between them.
    const qreal ratio = picture.devicePixelRatio();
    const QRectF plot = chart_->plotRect();
    // Values grow upwards but y grows downwards, so the height of value 1 is subtracted from the
    // plot's bottom.
    const double lineY =
        plot.bottom() - (1 - chart_->yRange().min) / chart_->yRange().span() * plot.height();
    // Halfway between neurons, away from the points themselves. 0.5 is left out because the line
    // still climbs from 0 to 1 there.
    for (double neuron : {1.5, 2.5, 3.5}) {
      const int x = static_cast<int>(positionOf(*chart_, neuron).x() * ratio);
      bool red = false;
      // Searches two units above and below the computed height, since the pen's width and rounding
      // can shift the line a little. The limits on each colour channel accept red that is slightly
      // blended with its surroundings.
      for (int y = static_cast<int>((lineY - 2) * ratio); y <= (lineY + 2) * ratio; ++y) {
        const QColor pixel = picture.pixelColor(x, y);
        red = red || (pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80);
      }
      QVERIFY2(red, qPrintable(QString::number(neuron)));
    }
  }

  void valuesAtTheEndOfTheDoubleRangeStillDraw() {
    constexpr double kLargest = std::numeric_limits<double>::max();
    showComparison(
        *chart_, 3, [&](int i) { return i == 2 ? kLargest : -kLargest / 2; },
        [&](int i) { return i == 2 ? 0 : -kLargest / 2; });
    // The values run from minus half the largest double up to the largest. Their spread, 1.5 times
    // that number, does not fit in a double, so a plain subtraction would give infinity.
    QVERIFY(std::isfinite(chart_->yRange().span()));
    QVERIFY(!chart_->yTicks().isEmpty());
    QVERIFY(marksAreApart(*chart_));
    QVERIFY(!chart_->picture().isNull());
    // Paints the widget itself at once, in addition to the picture above; nothing is compared, it
    // only has to get through.
    chart_->repaint();
  }

  void marksFollowAChangeOfTheDecimalSeparator() {
    showComparison(
        *chart_, 2, [](int) { return 1.5; }, [](int) { return 0.25; });
    // Looks the mark up anew on each call. A missing mark gives an empty text, which fails the
    // comparisons below.
    const auto outputMarkAtNeuron1 = [this] {
      for (const ChartMark& mark : chart_->shownMarks())
        if (mark.series == 1 && mark.index == 1) return mark.text;
      return QString();
    };
    QCOMPARE(outputMarkAtNeuron1(), QStringLiteral("1,5"));
    // The system's separator is read again; under the tests' C locale it is a full stop.
    QEvent change(QEvent::LocaleChange);
    // Sent to the form and not to the chart, so the new separator has to reach the marks by way of
    // the main window.
    QCoreApplication::sendEvent(form_, &change);
    const QString point(QChar(perceptron::decimalSeparator()));
    QCOMPARE(outputMarkAtNeuron1(), QStringLiteral("1") + point + u'5');
    // The separator is shared by the whole program and outlives this window, so the comma is put
    // back for the tests that follow.
    perceptron::setDecimalSeparator(',');
  }

  void compareOfAThousandNeuronsKeepsEverySeries() {
    auto& state = form_->state();
    // The sizes are written straight into the form's state, without going through the create
    // dialog.
    state.NeuronCount = 1000;
    state.AxonCount = 1;
    QString results;
    for (int i = 1; i <= 1000; ++i) {
      state.OutputVector[i] = i;
      // One result per line. The integer division gives 1, 1, 2, 2 and so on, up to 1001 / 2 = 500
      // for the last neuron.
      results += QString::number((i + 1) / 2) + u'\n';
    }
    form_->Memo4->setPlainText(results);
    // F10 runs the comparison, which reads the typed results and fills the chart in place of
    // showComparison.
    window_->press(Qt::Key_F10);
    QVERIFY(window_->errors.isEmpty());
    // Neurons 1 to 1000 plus point 0.
    for (int series = 1; series <= 3; ++series) QCOMPARE(chart_->points(series).size(), 1001);
    QCOMPARE(chart_->points(2).last(), QPointF(1000, 500));
    QCOMPARE(chart_->xTicks().last(), 1000.0);
    QVERIFY(chart_->yRange().max > 1000);
  }
};

REGISTER_UI_TEST(CompetenceChartTest);

#include "competence_chart_test.moc"
