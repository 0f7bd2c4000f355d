// SPDX-License-Identifier: GPL-3.0-or-later
// The heat map of the weights: each cell's colour on the scale for matrices with known
// pictures, the legend's values, the bias axon out of the scale, one cell refreshed, the
// tooltip, the keyboard cursor in words, choosing a cell, zoom and pan, the picture at other
// sizes and as files, and a dark palette.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>

#include "core/number_text.h"
#include "core/weight_scale.h"
#include "harness/both_languages.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "ui/charts/picture_export.h"
#include "ui/charts/weight_heat_map.h"
#include "ui/common/readable_colour.h"
#include "ui/common/utf8_text.h"

namespace {

using Weights = std::function<double(int neuron, int axon)>;

// Expected texts go through the program's own number formatting, so they follow the decimal
// separator that init() sets.
QString numberText(double value) { return fromUtf8(perceptron::generalText(value)); }

// Takes a point in widget coordinates and scales it to the picture's pixels: at a ratio of 2, the
// point (10.5, 4) reads pixel (21, 8).
QRgb pixelAt(const QImage& picture, QPointF at) {
  const qreal ratio = picture.devicePixelRatio();
  return picture.pixel(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio));
}

// The largest difference over red, green and blue, not their sum: (10, 20, 30) and (12, 20, 25)
// are 5 apart.
int channelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

// Delivers one event straight to the widget. The button that caused the event and the buttons held
// are separate: a drag's move has no button of its own but still reports the left one as held.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

// Each test gets a fresh matrix and a fresh visible map from init(). show() fills the matrix and
// hands it over, and the checks then compare the map's pictures, texts and ranges with what the
// matrix holds. The map reads the matrix through a plain pointer, so a test that writes to the
// matrix directly must call refreshCell() or refresh() before it looks at the map.
class WeightHeatMapTest : public QObject {
  Q_OBJECT

 private:
  // Owned here and declared before the map, so that it is also destroyed after the map that points
  // at it.
  std::unique_ptr<perceptron::WeightMatrix> weights_;
  std::unique_ptr<WeightHeatMap> map_;

  // Fills the matrix before handing it over, so that the scale is taken from the new weights.
  // Entries outside neurons x axons keep what an earlier call wrote there; the size passed on
  // keeps them out of the map.
  void show(int neurons, int axons, const Weights& weight, bool bias = false) {
    for (int neuron = 1; neuron <= neurons; ++neuron)
      for (int axon = 1; axon <= axons; ++axon) (*weights_)(neuron, axon) = weight(neuron, axon);
    map_->setWeights(weights_.get(), neurons, axons, bias);
  }

  // Computed from the matrix but with the map's own scale limit and colours. It therefore proves
  // the painting, not the scale, and tests that care about the scale check scaleLimit()
  // separately.
  QRgb expected(int neuron, int axon) const {
    return map_->colours().at(
        perceptron::weightShade((*weights_)(neuron, axon), map_->scaleLimit()));
  }

  QPointF centre(int neuron, int axon) const { return map_->cellRect(neuron, axon).center(); }

  // Every cell drawn whole and at least three pixels a side has its colour at its centre.
  void verifyCellColours(const QImage& picture, const char* name) const {
    // Counts the cells compared, so that a view in which every cell is skipped fails instead of
    // passing with nothing checked.
    int checked = 0;
    for (int neuron = 1; neuron <= map_->neurons(); ++neuron) {
      for (int axon = 1; axon <= map_->axons(); ++axon) {
        const QRectF cell = map_->cellRect(neuron, axon);
        // After a zoom or a pan, cells may be cut by the edge of the plot, and the centre of such
        // a cell can lie outside it.
        if (!map_->plotRect().contains(cell) || cell.width() < 3 || cell.height() < 3) continue;
        ++checked;
        if (pixelAt(picture, cell.center()) != expected(neuron, axon))
          QFAIL(qPrintable(QStringLiteral("%1: neuron %2, axon %3: %4 instead of %5")
                               .arg(name)
                               .arg(neuron)
                               .arg(axon)
                               .arg(QColor(pixelAt(picture, cell.center())).name(),
                                    QColor(expected(neuron, axon)).name())));
      }
    }
    QVERIFY2(checked > 0, name);
  }

 private slots:
  void init() {
    // The separator is a setting outside the map, so it is fixed here for the texts such as
    // "-0,25" that the tests expect.
    perceptron::setDecimalSeparator(',');
    weights_ = std::make_unique<perceptron::WeightMatrix>();
    map_ = std::make_unique<WeightHeatMap>();
    // A fixed size, since the legend's texts, the thinning of the numbers and the cells' sizes
    // depend on it.
    map_->resize(420, 320);
    map_->show();
    QVERIFY(QTest::qWaitForWindowExposed(map_.get(), kPatienceMs));
  }

  // The map goes before the matrix it points at. The tooltip is hidden so that its text cannot
  // satisfy a check in the next test.
  void cleanup() {
    map_.reset();
    weights_.reset();
    QToolTip::hideText();
  }

  void knownMatricesGiveKnownPictures() {
    const double outlier = 50;
    // Gives -0.2, -0.1, 0, 0.1 or 0.2. For neuron 1, axon 1: (1 + 2) % 5 - 2 = 1, so 0.1.
    const auto small = [](int n, int a) { return ((n + 2 * a) % 5 - 2) * 0.1; };
    const struct {
      const char* name;
      int neurons;
      int axons;
      double percentile;
      Weights weight;
      double limit;
      bool washedOut;  // every cell but the extremes near the neutral middle
    } cases[] = {
        {"checkerboard", 6, 8, perceptron::kDefaultScalePercentile,
         [](int n, int a) { return (n + a) % 2 ? -0.75 : 0.75; }, 0.75, false},
        {"one outlier at the default percentile", 10, 10, perceptron::kDefaultScalePercentile,
         [&](int n, int a) { return n == 4 && a == 7 ? outlier : small(n, a); }, 0.2, false},
        {"one outlier at 100", 10, 10, 100,
         [&](int n, int a) { return n == 4 && a == 7 ? outlier : small(n, a); }, outlier, true},
        {"all zeros", 5, 5, perceptron::kDefaultScalePercentile, [](int, int) { return 0.0; }, 0,
         false},
        // 398 small weights up to 0.019 and the two largest doubles: the 396th magnitude.
        {"the double range's ends among small weights", 20, 20, perceptron::kDefaultScalePercentile,
         [](int n, int a) {
           // Among the small weights a difference of 19 occurs twice and one of 18 four times.
           // With the two huge values at ranks 399 and 400, 0.019 takes 397 and 398, and 0.018
           // takes 393 to 396. The limit is written as the same product as the weights because it
           // is compared exactly.
           return n == 1 && a == 1 ? DBL_MAX : n == 20 && a == 20 ? -DBL_MAX : (n - a) * 1e-3;
         },
         18 * 1e-3, false},
        {"the double range's ends at 100", 20, 20, 100,
         [](int n, int a) {
           // With this limit the scale runs from -DBL_MAX to DBL_MAX. Its width, taken as maximum
           // minus minimum, would overflow to infinity, so shades and legend values must be found
           // without it.
           return n == 1 && a == 1 ? DBL_MAX : n == 20 && a == 20 ? -DBL_MAX : (n - a) * 1e-3;
         },
         DBL_MAX, true},
    };
    // One map goes through all the cases, so the percentile is set anew for each before its matrix
    // is shown.
    for (const auto& c : cases) {
      map_->setScalePercentile(c.percentile);
      show(c.neurons, c.axons, c.weight);
      // Compared without tolerance: the limit is one of the matrix's own magnitudes, not a value
      // interpolated between two.
      QVERIFY2(map_->scaleLimit() == c.limit, c.name);
      const QImage picture = map_->picture();
      verifyCellColours(picture, c.name);

      // The colour scale runs from -1 to 1, with weight zero in the middle.
      const QRgb neutral = map_->colours().at(0);
      for (int neuron = 1; neuron <= c.neurons; ++neuron) {
        for (int axon = 1; axon <= c.axons; ++axon) {
          const double w = (*weights_)(neuron, axon);
          const QRgb shown = pixelAt(picture, centre(neuron, axon));
          // Weights at or beyond the scale's end take its colours.
          if (c.limit > 0 && std::abs(w) >= c.limit)
            QVERIFY2(shown == map_->colours().at(w > 0 ? 1 : -1), c.name);
          // With the outlier of 50 as the limit, a weight of 0.2 reaches 0.004 of the scale, so
          // its colour may differ from the neutral one by a few steps a channel at the most. With
          // a limit of 0 there is nothing to divide by, and the cells must still come out neutral.
          if (c.limit == 0 || (c.washedOut && std::abs(w) < c.limit))
            QVERIFY2(channelDistance(shown, neutral) <= 6, c.name);
        }
      }

      const QStringList legend = map_->legendTexts();
      // A scale without extent has one value to name, not three equal ones.
      if (c.limit == 0) {
        QVERIFY2(legend == QStringList{QStringLiteral("0")}, c.name);
      } else {
        QVERIFY2(legend.first() == numberText(-c.limit), c.name);
        QVERIFY2(legend.contains(QStringLiteral("0")), c.name);
        QVERIFY2(legend.last() == numberText(c.limit), c.name);
      }
      // The legend's texts stand apart, inside the widget and below the cells.
      const QList<QRectF> rects = map_->legendTextRects();
      // Texts and rectangles correspond by index, which the checks below rely on.
      QVERIFY2(rects.size() == legend.size(), c.name);
      for (qsizetype i = 0; i < rects.size(); ++i) {
        QVERIFY2(QRectF(map_->rect()).contains(rects[i]), c.name);
        QVERIFY2(rects[i].top() > map_->plotRect().bottom(), c.name);
        if (i > 0) QVERIFY2(rects[i - 1].right() < rects[i].left(), c.name);
      }
    }
    // The scale's halves join the legend where they have room.
    QCOMPARE(map_->legendTexts(),
             (QStringList{numberText(-DBL_MAX), QStringLiteral("0"), numberText(DBL_MAX)}));
    // The map still shows the last case of the table, the one that ends at DBL_MAX. A case added
    // after it would change the texts expected here.
    map_->resize(1000, 320);
    QCOMPARE(map_->legendTexts(),
             (QStringList{numberText(-DBL_MAX), numberText(-DBL_MAX / 2), QStringLiteral("0"),
                          numberText(DBL_MAX / 2), numberText(DBL_MAX)}));
  }

  void theBiasAxonIsDrawnButLeftOutOfTheScale() {
    // At 100 the largest weight counted sets the scale, so nothing but the bias flag can keep the
    // 8 out of it.
    map_->setScalePercentile(100);
    const auto weight = [](int n, int a) { return a == 5 ? 8.0 : (n + a) % 2 ? -0.5 : 0.5; };
    show(4, 5, weight, true);
    QCOMPARE(map_->scaleLimit(), 0.5);
    const QImage picture = map_->picture();
    verifyCellColours(picture, "with the bias axon");
    // 8 lies far beyond the limit of 0.5 and is drawn in the colour of the scale's end.
    QCOMPARE(pixelAt(picture, centre(2, 5)), map_->colours().at(1));
    QCOMPARE(map_->cellText(2, 5), QStringLiteral("Нейрон 2, аксон 5 (вход смещения): 8"));
    QCOMPARE(map_->cellText(2, 4), QStringLiteral("Нейрон 2, аксон 4: 0,5"));
    QVERIFY(map_->summary().contains(QStringLiteral("вход смещения")));

    // The same weights without the flag: axon 5 is now an ordinary one, its 8 sets the scale, and
    // the text no longer mentions the bias input.
    show(4, 5, weight, false);
    QCOMPARE(map_->scaleLimit(), 8.0);
    QCOMPARE(map_->cellText(2, 5), QStringLiteral("Нейрон 2, аксон 5: 8"));
  }

  void refreshingOneCellChangesThatCellAlone() {
    // The weights are -1.5, -0.5, 0.5 or 1.5. Cell (3, 4) starts at -0.5, since 13 % 4 = 1, so
    // moving it to the negative limit is a visible change.
    show(5, 6, [](int n, int a) { return (n * 3 + a) % 4 - 1.5; });
    const double limit = map_->scaleLimit();
    const QImage before = map_->picture();
    (*weights_)(3, 4) = -limit;
    map_->refreshCell(3, 4);
    // The new weight does not exceed the limit, and refreshing one cell leaves the scale as it
    // was; otherwise the other cells would need new colours too.
    QCOMPARE(map_->scaleLimit(), limit);
    const QImage after = map_->picture();
    for (int neuron = 1; neuron <= 5; ++neuron) {
      for (int axon = 1; axon <= 6; ++axon) {
        const QPointF at = centre(neuron, axon);
        if (neuron == 3 && axon == 4)
          QCOMPARE(pixelAt(after, at), map_->colours().at(-1));
        else
          QCOMPARE(pixelAt(after, at), pixelAt(before, at));
      }
    }
    // A cell outside the matrix is no fault.
    map_->refreshCell(6, 1);
    map_->refreshCell(1, 0);

    // Every weight doubled: refresh brings the scale along.
    for (int neuron = 1; neuron <= 5; ++neuron)
      for (int axon = 1; axon <= 6; ++axon) (*weights_)(neuron, axon) *= 2;
    map_->refresh();
    QCOMPARE(map_->scaleLimit(), 2 * limit);
    verifyCellColours(map_->picture(), "after refresh");
  }

  void hoveringACellShowsItsWeight() {
    // Only the cell under test is negative, so a neighbour's text cannot be mistaken for its own.
    show(5, 20, [](int n, int a) { return n == 3 && a == 17 ? -0.25 : 0.125 * (a % 3); });
    const QPoint at = centre(3, 17).toPoint();
    // Cells are returned as points with the axon as x and the neuron as y, the reverse of the
    // (neuron, axon) order of the other calls.
    QCOMPARE(map_->cellAt(at), std::optional<QPoint>(QPoint(17, 3)));
    QCOMPARE(map_->toolTipAt(at), QStringLiteral("Нейрон 3, аксон 17: -0,25"));
    // The help event is sent directly, so the test does not wait for the delay before a tooltip.
    QHelpEvent help(QEvent::ToolTip, at, map_->mapToGlobal(at));
    QCoreApplication::sendEvent(map_.get(), &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("Нейрон 3, аксон 17: -0,25"));

    // Outside the cells there is no tooltip.
    QCOMPARE(map_->cellAt(QPointF(1, 1)), std::nullopt);
    QVERIFY(map_->toolTipAt(QPointF(1, 1)).isEmpty());
    QVERIFY(map_->toolTipAt(map_->legendTextRects().first().center()).isEmpty());
  }

  void cursorKeysMoveTheCursorAndAScreenReaderHearsIt() {
    show(30, 12, [](int n, int a) { return n * 0.5 - a * 0.25; });
    // Fetched once and used for the whole test: its texts must follow the map as the cursor moves.
    QAccessibleInterface* words = QAccessible::queryAccessibleInterface(map_.get());
    QVERIFY(words);
    QCOMPARE(words->role(), QAccessible::Chart);
    QCOMPARE(words->text(QAccessible::Name), QStringLiteral("Тепловая карта весов"));
    QCOMPARE(words->text(QAccessible::Description),
             QStringLiteral("Нейронов: 30, аксонов: 12. Шкала весов от %1 до %2.")
                 .arg(numberText(-map_->scaleLimit()), numberText(map_->scaleLimit())));
    // Until a key or a click sets the cursor there is no cell to read out.
    QVERIFY(words->text(QAccessible::Value).isEmpty());
    QCOMPARE(map_->cursorCell(), std::nullopt);

    map_->setFocus(Qt::TabFocusReason);
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int neuron;
      int axon;
    } steps[] = {
        {Qt::Key_Down, Qt::NoModifier, 1, 1},  // the first key: the first cell shown
        {Qt::Key_Right, Qt::NoModifier, 1, 2},
        {Qt::Key_Down, Qt::NoModifier, 2, 2},
        {Qt::Key_Up, Qt::NoModifier, 1, 2},
        {Qt::Key_Up, Qt::NoModifier, 1, 2},  // held at the top
        {Qt::Key_End, Qt::NoModifier, 1, 12},
        {Qt::Key_Right, Qt::NoModifier, 1, 12},  // held at the last axon
        {Qt::Key_Home, Qt::NoModifier, 1, 1},
        {Qt::Key_Left, Qt::NoModifier, 1, 1},
        {Qt::Key_PageDown, Qt::NoModifier, 30, 1},  // the whole matrix is one page
        {Qt::Key_End, Qt::ControlModifier, 30, 12},
        {Qt::Key_PageUp, Qt::NoModifier, 1, 12},
        {Qt::Key_Home, Qt::ControlModifier, 1, 1},
    };
    // The steps build on each other, each starting from the cell the one before reached, so their
    // order matters.
    for (const auto& step : steps) {
      QTest::keyClick(map_.get(), step.key, step.modifiers);
      const QString where = QStringLiteral("%1, %2").arg(step.neuron).arg(step.axon);
      QVERIFY2(map_->cursorCell() == QPoint(step.axon, step.neuron), qPrintable(where));
      const QString said = QStringLiteral("Нейрон %1, аксон %2: %3")
                               .arg(step.neuron)
                               .arg(step.axon)
                               .arg(numberText((*weights_)(step.neuron, step.axon)));
      // The same sentence must reach the map's own text, the screen reader and the tooltip.
      QCOMPARE(map_->cursorText(), said);
      QCOMPARE(words->text(QAccessible::Value), said);
      QCOMPARE(QToolTip::text(), said);
    }
    // The last step, Ctrl+Home, left the cursor on the first cell, whose numeric value is 1.
    QCOMPARE(words->valueInterface()->currentValue().toInt(), 1);

    // Zoomed in, Page Down moves a page of the rows shown, and the cells shown follow.
    for (int i = 0; i < 6; ++i) map_->zoomIn();
    // Copied before the key is pressed, because Page Down may scroll the rows and change the
    // range.
    const ValueRange shown = map_->shownNeurons();
    QVERIFY(shown.span() < 10);
    QTest::keyClick(map_.get(), Qt::Key_PageDown);
    // A page is one less than the whole rows shown, so one row stays in common: a span of 7.9
    // would move the cursor by 6, from row 1 to row 7.
    const int page = static_cast<int>(std::floor(shown.span())) - 1;
    QCOMPARE(map_->cursorCell(), std::optional<QPoint>(QPoint(1, 1 + page)));
    QTest::keyClick(map_.get(), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(map_->shownNeurons().max >= 30 && map_->shownAxons().max >= 12);
    // The ranges above prove that the middle of the last cell is in view; this proves the whole
    // cell is.
    QVERIFY(map_->plotRect().contains(map_->cellRect(30, 12)));

    // A matrix without the cursor's cell drops it.
    show(3, 3, [](int, int) { return 1.0; });
    // The cursor stood on neuron 30, axon 12, which a 3 x 3 matrix does not have.
    QCOMPARE(map_->cursorCell(), std::nullopt);
    QVERIFY(words->text(QAccessible::Value).isEmpty());
  }

  void aClickOrEnterChoosesACell() {
    show(8, 9, [](int n, int a) { return n - a; });
    QSignalSpy chosen(map_.get(), &WeightHeatMap::cellChosen);
    QTest::mouseClick(map_.get(), Qt::LeftButton, Qt::NoModifier, centre(2, 3).toPoint());
    QCOMPARE(chosen.size(), 1);
    // The signal carries the neuron first, then the axon, while the cursor on the next line is a
    // point with the axon first.
    QCOMPARE(chosen.takeFirst(), (QList<QVariant>{2, 3}));
    QCOMPARE(map_->cursorCell(), std::optional<QPoint>(QPoint(3, 2)));

    map_->setFocus();
    // From (2, 3) Right leads to (2, 4), which Return chooses; Down then leads to (3, 4), chosen
    // with the Enter key of the keypad, which Qt reports as a different key.
    QTest::keyClick(map_.get(), Qt::Key_Right);
    QTest::keyClick(map_.get(), Qt::Key_Return);
    QTest::keyClick(map_.get(), Qt::Key_Down);
    QTest::keyClick(map_.get(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.at(0), (QList<QVariant>{2, 4}));
    QCOMPARE(chosen.at(1), (QList<QVariant>{3, 4}));
    chosen.clear();

    // A drag pans and chooses nothing; neither does a click beside the cells.
    map_->zoomIn();
    const QPointF from = map_->plotRect().center();
    // A press, a move of 30 by 20 pixels with the button held and a release. The release lands on
    // a cell too, so the map has to remember that the button was dragged.
    sendMouse(map_.get(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(map_.get(), QEvent::MouseMove, from + QPointF(30, 20), Qt::NoButton, Qt::LeftButton);
    sendMouse(map_.get(), QEvent::MouseButtonRelease, from + QPointF(30, 20), Qt::LeftButton,
              Qt::NoButton);
    QTest::mouseClick(map_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QCOMPARE(chosen.size(), 0);
  }

  void zoomAndPanThenReset() {
    show(40, 60, [](int n, int a) { return ((n * 7 + a * 13) % 21 - 10) / 10.0; });
    QVERIFY(!map_->isZoomed());
    // Cell k covers k - 0.5 to k + 0.5, so 60 axons span 0.5 to 60.5 and whole numbers fall on the
    // centres.
    QCOMPARE(map_->shownAxons(), (ValueRange{0.5, 60.5}));
    QCOMPARE(map_->shownNeurons(), (ValueRange{0.5, 40.5}));

    // The wheel zooms around the pointer: the cell under it stays under it.
    const QPointF pointer = centre(12, 20);
    // An angle of 360 is three notches of a common wheel, at 120 each. The checks below ask for
    // fewer than 36 axons and 24 neurons in view after it.
    QWheelEvent wheel(pointer, map_->mapToGlobal(pointer), QPoint(), QPoint(0, 360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map_.get(), &wheel);
    QVERIFY(map_->isZoomed());
    QVERIFY(map_->shownAxons().span() < 60 * 0.6);
    QVERIFY(map_->shownNeurons().span() < 40 * 0.6);
    // centre() is worked out again with the new ranges, so this measures how far the cell has
    // slipped from under the pointer.
    QVERIFY((centre(12, 20) - pointer).manhattanLength() < 0.01);
    verifyCellColours(map_->picture(), "zoomed");

    // Dragging pans by the distance dragged, over whole cells and parts of them.
    const ValueRange axons = map_->shownAxons(), neurons = map_->shownNeurons();
    const QRectF plot = map_->plotRect();
    const QPointF from = plot.center();
    // Left and up, so the ranges move towards higher axons and neurons.
    const QPointF by(-37, -23);
    sendMouse(map_.get(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(map_.get(), QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
    sendMouse(map_.get(), QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    // Pixels become axons through the share of the plot they cover: with a plot 370 wide showing
    // 30 axons, a drag of 37 would move the range by 3.
    QVERIFY(std::abs(map_->shownAxons().min - (axons.min + 37 / plot.width() * axons.span())) <
            1e-9);
    QVERIFY(std::abs(map_->shownNeurons().min -
                     (neurons.min + 23 / plot.height() * neurons.span())) < 1e-9);
    // Panning moves the range and must not change the zoom.
    QCOMPARE(map_->shownAxons().span(), axons.span());
    verifyCellColours(map_->picture(), "panned");

    // A double click shows the whole matrix again, and so does the key 0.
    QTest::mouseDClick(map_.get(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
    QVERIFY(!map_->isZoomed());
    map_->setFocus();
    QTest::keyClick(map_.get(), Qt::Key_Plus);
    QVERIFY(map_->isZoomed());
    QTest::keyClick(map_.get(), Qt::Key_0);
    QVERIFY(!map_->isZoomed());

    // Never closer than two cells a side, never beyond the matrix.
    for (int i = 0; i < 60; ++i) QTest::keyClick(map_.get(), Qt::Key_Plus);
    // Sixty presses go far past the closest zoom, so the span has to stop at exactly 2 on both
    // sides.
    QCOMPARE(map_->shownAxons().span(), 2.0);
    QCOMPARE(map_->shownNeurons().span(), 2.0);
    verifyCellColours(map_->picture(), "two cells a side");
    sendMouse(map_.get(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Dragging right and down moves towards the first cells. However long the drag, the range
    // stops at 0.5, the outer edge of cell 1.
    sendMouse(map_.get(), QEvent::MouseMove, from + QPointF(100000, 100000), Qt::NoButton,
              Qt::LeftButton);
    sendMouse(map_.get(), QEvent::MouseButtonRelease, from + QPointF(100000, 100000),
              Qt::LeftButton, Qt::NoButton);
    QCOMPARE(map_->shownAxons().min, 0.5);
    QCOMPARE(map_->shownNeurons().min, 0.5);
    map_->resetView();
    QVERIFY(!map_->isZoomed());
    // The neuron and axon numbers stand on the cells shown.
    for (int tick : map_->axonTicks()) QVERIFY(tick >= 1 && tick <= 60);
    for (int tick : map_->neuronTicks()) QVERIFY(tick >= 1 && tick <= 40);
    QVERIFY(map_->axonTicks().size() >= 2 && map_->neuronTicks().size() >= 2);
  }

  // The numbers are thinned to what fits: at a thousand cells a side a few of them, never
  // closer than their text.
  void numbersAreThinnedToWhatFits() {
    // The matrix goes in without being filled, since this test looks at the positions of the
    // numbers and not at the weights.
    map_->setWeights(weights_.get(), 1000, 1000, false);
    const QFontMetricsF metrics(map_->font());
    const QList<int> axons = map_->axonTicks(), neurons = map_->neuronTicks();
    // At least two, so that the reader can tell the direction and the step, yet few enough for a
    // widget of 420 by 320.
    QVERIFY(axons.size() >= 2 && axons.size() < 20);
    QVERIFY(neurons.size() >= 2 && neurons.size() < 20);
    for (qsizetype i = 1; i < axons.size(); ++i)
      QVERIFY(centre(1, axons[i]).x() - centre(1, axons[i - 1]).x() >
              metrics.horizontalAdvance(QStringLiteral("1000")));
    for (qsizetype i = 1; i < neurons.size(); ++i)
      QVERIFY(centre(neurons[i], 1).y() - centre(neurons[i - 1], 1).y() > metrics.height());
  }

  // Lengths follow the font, as on a screen of 144 dpi: the legend stays inside and apart.
  void aLargerFontKeepsEverythingInside_data() { both_languages::addRows(); }
  void aLargerFontKeepsEverythingInside() {
    QFETCH(bool, english);
    // The map built anew in the row's language.
    cleanup();
    const auto russianAgain = both_languages::speak(english);
    init();
    show(100, 100, [](int n, int a) { return (n - a) * 0.37; });
    const QRectF plotBefore = map_->plotRect();
    QFont larger = map_->font();
    // 144 dpi is one and a half times the usual 96.
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    map_->setFont(larger);
    // The numbers to the left of and above the cells need more room, so the plot's corner moves
    // inwards.
    QVERIFY(map_->plotRect().left() > plotBefore.left());
    QVERIFY(map_->plotRect().top() > plotBefore.top());
    const QRectF whole(map_->rect());
    QVERIFY(whole.contains(map_->plotRect()));
    const QList<QRectF> rects = map_->legendTextRects();
    // At least both ends and zero must remain, so that the larger font is not made to fit by
    // dropping them.
    QVERIFY(rects.size() >= 3);
    for (qsizetype i = 0; i < rects.size(); ++i) {
      QVERIFY(whole.contains(rects[i]));
      QVERIFY(rects[i].top() > map_->plotRect().bottom());
      if (i > 0) QVERIFY(rects[i - 1].right() < rects[i].left());
    }
  }

  void thePictureAtOtherSizesAndAsFiles() {
    show(4, 6, [](int n, int a) { return (n + a) % 2 ? -1.0 : 1.0; });
    // Twice the pixels: the same picture, every cell where it was.
    const QImage twice = pictureImage(*map_, PictureSize::scaled(2));
    QCOMPARE(twice.size(), map_->size() * 2);
    // The cells are looked up in widget coordinates, so this also requires the picture to carry
    // its pixel ratio of 2.
    verifyCellColours(twice, "twice the pixels");

    // Laid out for another size, as the widget itself at that size.
    const QSize other(520, 380);
    QImage atOther(other, QImage::Format_ARGB32_Premultiplied);
    atOther.fill(Qt::transparent);
    {
      // The painter is closed at the end of this block, before the image is compared.
      QPainter painter(&atOther);
      map_->paintPicture(painter, other);
    }
    // The widget takes the new size only now, so the picture above was laid out for 520 by 380
    // while the widget was still 420 by 320.
    map_->resize(other);
    QCOMPARE(map_->picture(), atOther);
    verifyCellColours(atOther, "laid out afresh");

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A name in Cyrillic, so that saving and reading back also cover paths outside ASCII.
    const QString png = folder.filePath(QStringLiteral("карта.png"));
    savePicture(*map_, png);
    const QImage saved(png);
    QCOMPARE(saved.size(), map_->size() * std::max<qreal>(1, map_->devicePixelRatioF()));
    verifyCellColours(saved, "saved as PNG");

    const QString svgPath = folder.filePath(QStringLiteral("карта.svg"));
    savePicture(*map_, svgPath);
    QSvgRenderer svg(svgPath);
    QVERIFY(svg.isValid());
    // The drawing's own units are the widget's coordinates, which lets centre() find the cells in
    // it below.
    QCOMPARE(svg.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(other)));
    // Drawn back, the cells keep their colours.
    QImage drawn(other, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    {
      QPainter painter(&drawn);
      svg.render(&painter);
    }
    for (int neuron = 1; neuron <= 4; ++neuron)
      for (int axon = 1; axon <= 6; ++axon)
        QVERIFY(channelDistance(pixelAt(drawn, centre(neuron, axon)), expected(neuron, axon)) <= 2);
  }

  void readableOnADarkPalette() {
    const struct {
      const char* name;
      QColor base;
      QColor text;
      bool dark;
    } palettes[] = {
        {"light", QColor(0xFF, 0xFF, 0xFF), QColor(0, 0, 0), false},
        {"dark", QColor(0x1E, 0x1E, 0x1E), QColor(0xE6, 0xE6, 0xE6), true},
        {"dark with faint text", QColor(0x20, 0x20, 0x20), QColor(0x60, 0x60, 0x60), true},
    };
    // The corners (6, 1) and (1, 6) give 1 and -1, so both halves of the scale are seen on each
    // palette.
    show(6, 6, [](int n, int a) { return (n - a) / 5.0; });
    for (const auto& p : palettes) {
      QPalette palette = map_->palette();
      palette.setColor(QPalette::Base, p.base);
      palette.setColor(QPalette::Text, p.text);
      palette.setColor(QPalette::Window, p.base);
      palette.setColor(QPalette::WindowText, p.text);
      // The same map receives each palette in turn, so its colours have to be chosen again on
      // every change.
      map_->setPalette(palette);
      QVERIFY2(map_->colours().dark() == p.dark, p.name);
      QVERIFY2(contrastRatio(map_->textColour(), p.base) >= kReadableContrast, p.name);
      const QImage picture = map_->picture();
      verifyCellColours(picture, p.name);
      // The point (1, 1) lies outside the cells and the texts, so it shows the bare background.
      QVERIFY2(pixelAt(picture, QPointF(1, 1)) == p.base.rgb(), p.name);
      // The legend's texts are painted in that colour: their strongest pixel stands out.
      for (const QRectF& rect : map_->legendTextRects()) {
        // Smoothed letters have many pixels blended with the background, so the one with the
        // highest contrast is judged. The search starts at 1, the contrast of a colour with
        // itself.
        double strongest = 1;
        const qreal ratio = picture.devicePixelRatio();
        // The rectangles are in widget coordinates and the loops run over the picture's pixels,
        // hence the ratio.
        for (int y = static_cast<int>(rect.top() * ratio); y < rect.bottom() * ratio; ++y)
          for (int x = static_cast<int>(rect.left() * ratio); x < rect.right() * ratio; ++x)
            strongest = std::max(strongest, contrastRatio(picture.pixelColor(x, y), p.base));
        QVERIFY2(strongest >= kReadableContrast, p.name);
      }
    }
  }

  void nothingToShow() {
    // Without a matrix the 5 x 5 given with it must not count, or the map would read through a
    // null pointer.
    map_->setWeights(nullptr, 5, 5, false);
    QCOMPARE(map_->neurons(), 0);
    QCOMPARE(map_->scaleLimit(), 0.0);
    QCOMPARE(map_->legendTexts(), QStringList{QStringLiteral("0")});
    QCOMPARE(map_->summary(), QStringLiteral("Весов нет."));
    // The first key normally puts the cursor on the first cell shown; here there is none to put it
    // on.
    QTest::keyClick(map_.get(), Qt::Key_Down);
    QCOMPARE(map_->cursorCell(), std::nullopt);
    QCOMPARE(map_->cellAt(map_->plotRect().center()), std::nullopt);
    QVERIFY(!map_->picture().isNull());
    // Paints at once, so the empty map also goes through the widget's own painting before the test
    // ends.
    map_->repaint();
  }
};

REGISTER_UI_TEST(WeightHeatMapTest);

#include "weight_heat_map_test.moc"
