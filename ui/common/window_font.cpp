// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/window_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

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
// Each window asks, and each question goes to the system's font configuration; the families
// are looked up once a run.
QFont designFont() {
  static const QString family =
      firstInstalled({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans")});
  QFont font(family);
  font.setPixelSize(11);
  return font;
}

QFont shortNameFont(int pixelSize) {
  static const QString family =
      firstInstalled({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif")});
  QFont font(family);
  font.setPixelSize(pixelSize);
  return font;
}

QFont shortNameFontFitting(const QString& text, int designPixelSize, int width) {
  constexpr int kSmallestSize = 7;
  QFont font = shortNameFont(designPixelSize);
  const int designAdvance = QFontMetrics(font).horizontalAdvance(text);
  if (designAdvance <= width || designPixelSize <= kSmallestSize) return font;
  // Every size tried costs a font of its own, some tenths of a millisecond at start-up. The
  // advance grows with the size nearly in proportion, so the search starts at the size the design
  // one scales to and steps from there to the largest size that fits, the one a search from the
  // design size downwards finds.
  const auto fits = [&](int size) {
    font.setPixelSize(size);
    return QFontMetrics(font).horizontalAdvance(text) <= width;
  };
  int size = std::clamp(designPixelSize * width / std::max(designAdvance, 1), kSmallestSize,
                        designPixelSize - 1);
  if (fits(size)) {
    while (size + 1 < designPixelSize && fits(size + 1)) ++size;
  } else {
    while (size > kSmallestSize && !fits(size - 1)) --size;
    if (size > kSmallestSize) --size;
  }
  font.setPixelSize(size);
  return font;
}
