// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {
// The first family the system has, or the last one as the toolkit's own fallback.
QString firstInstalled(const QStringList& families) {
  for (const QString& family : families)
    if (QFontDatabase::hasFamily(family)) return family;
  return families.back();
}
}  // namespace

// Sizes are in pixels: the windows are laid out in pixels, and a point size would grow the
// text past the controls on a screen with a higher logical resolution.
QFont designFont() {
  QFont font(
      firstInstalled({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans")}));
  font.setPixelSize(11);
  return font;
}

QFont shortNameFont(int pixelSize) {
  QFont font(firstInstalled({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                             QStringLiteral("DejaVu Serif")}));
  font.setPixelSize(pixelSize);
  return font;
}

QFont shortNameFontFitting(const QString& text, int designPixelSize, int width) {
  QFont font = shortNameFont(designPixelSize);
  for (int size = designPixelSize; size > 6; --size) {
    font.setPixelSize(size);
    if (QFontMetrics(font).horizontalAdvance(text) <= width) break;
  }
  return font;
}
