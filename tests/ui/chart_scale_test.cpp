// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic behind the chart's axes and marks: ticks, the value range and the places of
// value marks.

#include <QTest>

#include <cmath>
#include <limits>

#include "harness/ui_test_registry.h"
#include "ui/charts/chart_scale.h"

class ChartScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeNumberTicksNeverFallBetweenNeurons() {
    const struct {
      const char* name;
      ValueRange range;
      int room;
      QList<double> ticks;
    } cases[] = {
        {"one neuron", {-0.5, 1.5}, 8, {0, 1}},
        {"three neurons, room for many", {-0.5, 3.5}, 20, {0, 1, 2, 3}},
        {"ten neurons, room for six", {-0.5, 10.5}, 6, {0, 2, 4, 6, 8, 10}},
        {"a thousand neurons", {-0.5, 1000.5}, 7, {0, 200, 400, 600, 800, 1000}},
        {"zoomed between neurons",
         {499.5, 509.5},
         12,
         {500, 501, 502, 503, 504, 505, 506, 507, 508, 509}},
        {"narrower than a step", {3.2, 3.8}, 5, {}},
        {"room for one", {-0.5, 10.5}, 1, {0}},
    };
    for (const auto& c : cases) QVERIFY2(wholeNumberTicks(c.range, c.room) == c.ticks, c.name);
  }

  void niceTicksStepByOneTwoOrFive() {
    const struct {
      const char* name;
      ValueRange range;
      int room;
      QList<double> ticks;
    } cases[] = {
        {"the start-up chart", {-92.5, 92.5}, 6, {-50, 0, 50}},
        {"more room", {-92.5, 92.5}, 10, {-80, -60, -40, -20, 0, 20, 40, 60, 80}},
        {"fractions", {-0.46, 0.86}, 7, {-0.4, -0.2, 0, 0.2, 0.4, 0.6, 0.8}},
        {"an empty range", {1, 1}, 5, {}},
    };
    for (const auto& c : cases) QVERIFY2(niceTicks(c.range, c.room) == c.ticks, c.name);
    // Steps near the smallest doubles still give distinct ticks.
    const QList<double> tiny = niceTicks({-4e-321, 4e-321}, 5);
    QVERIFY(tiny.size() >= 2);
    for (qsizetype i = 1; i < tiny.size(); ++i) QVERIFY(tiny[i - 1] < tiny[i]);
    // A tick near zero reads as 0, not as a rounding remainder or -0.
    for (double tick : niceTicks({-0.3, 0.3}, 7)) QVERIFY(tick != 0 || !std::signbit(tick));
  }

  void theValueRangeHoldsZeroAndTheValuesWithRoom() {
    QCOMPARE(valueRangeWithZero(0, 0), (ValueRange{-1, 1}));
    const ValueRange positive = valueRangeWithZero(2, 10);
    QVERIFY(positive.min < 0 && positive.max > 10 && positive.max < 11);
    const ValueRange negative = valueRangeWithZero(-5, -1);
    QVERIFY(negative.min < -5 && negative.max > 0);
    // The largest doubles still give a finite span.
    constexpr double kLargest = std::numeric_limits<double>::max();
    const ValueRange huge = valueRangeWithZero(-kLargest, kLargest);
    QVERIFY(std::isfinite(huge.span()) && huge.span() > 0);
  }

  void aMarkTakesTheFirstPlaceThatIsFree() {
    const QRectF plot(0, 0, 100, 100);
    const QList<QList<QRectF>> places{
        {QRectF(10, 10, 20, 10)},                          // fits
        {QRectF(15, 15, 20, 10), QRectF(15, 30, 20, 10)},  // first covers the mark before
        {QRectF(90, 50, 20, 10), QRectF(-5, 50, 20, 10)},  // both reach past the edge
        {QRectF(40, 95, 20, 10), QRectF(40, 80, 20, 10)},  // first below the bottom
        {QRectF(15, 12, 5, 5)},                            // inside a mark before
    };
    QCOMPARE(placeMarks(places, plot), (QList<int>{0, 1, -1, 1, -1}));
  }
};

REGISTER_UI_TEST(ChartScaleTest);

#include "chart_scale_test.moc"
