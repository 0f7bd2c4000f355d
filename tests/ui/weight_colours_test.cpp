// SPDX-License-Identifier: GPL-3.0-or-later
// The diverging colours of the weights' pictures: a neutral middle, red below 0 and blue above,
// growing stronger step by step towards the ends, on a light and a dark palette.

#include <QColor>
#include <QTest>

#include "harness/ui_test_registry.h"
#include "ui/charts/weight_colours.h"
#include "ui/common/readable_colour.h"

namespace {
double lightness(QRgb colour) { return QColor::fromRgb(colour).lightnessF(); }
}  // namespace

class WeightColoursTest : public QObject {
  Q_OBJECT

 private slots:
  void aNeutralMiddleRedBelowBlueAbove() {
    for (const bool dark : {false, true}) {
      const WeightColours colours(dark);
      const QColor middle = colours.colourAt(0);
      QCOMPARE(middle.saturation(), 0);
      QCOMPARE(middle.lightnessF() > 0.5, !dark);
      for (double shade : {0.1, 0.5, 1.0}) {
        const QColor negative = colours.colourAt(-shade);
        const QColor positive = colours.colourAt(shade);
        QVERIFY2(negative.red() > negative.blue(), qPrintable(negative.name()));
        QVERIFY2(positive.blue() > positive.red(), qPrintable(positive.name()));
      }
      // Held at the ends beyond them.
      QCOMPARE(colours.at(-7), colours.at(-1));
      QCOMPARE(colours.at(7), colours.at(1));
    }
  }

  // Stronger weights stand further from the middle on both sides: darker on a light palette,
  // lighter on a dark one, and the two sides alike at the same strength.
  void strengthGrowsStepByStepAndAlikeOnBothSides() {
    for (const bool dark : {false, true}) {
      const WeightColours colours(dark);
      double before = lightness(colours.at(0));
      for (int step = 1; step <= 10; ++step) {
        const double shade = step / 10.0;
        const double negative = lightness(colours.at(-shade));
        const double positive = lightness(colours.at(shade));
        QVERIFY2(dark ? negative > before : negative < before, qPrintable(QString::number(shade)));
        QVERIFY2(std::abs(negative - positive) < 0.12, qPrintable(QString::number(shade)));
        before = negative;
      }
      // The ends stand out against the middle, where zero weights are drawn.
      QVERIFY(contrastRatio(colours.colourAt(-1), colours.colourAt(0)) >= 3);
      QVERIFY(contrastRatio(colours.colourAt(1), colours.colourAt(0)) >= 3);
    }
  }
};

REGISTER_UI_TEST(WeightColoursTest);

#include "weight_colours_test.moc"
