// SPDX-License-Identifier: GPL-3.0-or-later
// The short name's font: the largest size from the design size down that lets the text fit its
// label, or the smallest size when none does; the same size a plain search downwards gives.

#include <QFontMetrics>
#include <QTest>

#include "harness/ui_test_registry.h"
#include "ui/common/window_font.h"

class WindowFontTest : public QObject {
  Q_OBJECT

 private slots:
  void theShortNameTakesTheLargestSizeThatFits() {
    const QString texts[] = {QStringLiteral("Ormak-1"), QStringLiteral("W"),
                             QStringLiteral("Перцептрон с длинным именем"), QString()};
    for (const QString& text : texts) {
      for (int width = 0; width <= 400; width += 3) {
        QFont expected = shortNameFont(29);
        for (int size = 29; size > 6; --size) {
          expected.setPixelSize(size);
          if (QFontMetrics(expected).horizontalAdvance(text) <= width) break;
        }
        const QFont fitted = shortNameFontFitting(text, 29, width);
        QVERIFY2(fitted.pixelSize() == expected.pixelSize(),
                 qPrintable(QStringLiteral("'%1' in %2 px: %3, expected %4")
                                .arg(text)
                                .arg(width)
                                .arg(fitted.pixelSize())
                                .arg(expected.pixelSize())));
        QCOMPARE(fitted.family(), expected.family());
      }
    }
  }
};

REGISTER_UI_TEST(WindowFontTest);

#include "window_font_test.moc"
