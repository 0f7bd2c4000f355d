// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/readable_colour.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {
double channel(double value) {
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
         0.0722 * channel(rgb.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share) {
  const QColor a = from.toRgb(), b = to.toRgb();
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * share),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * share),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * share));
}

// Follows the label's palette: a change of the application's palette reaches the label as a
// palette change, and the label takes the variant for the new background.
class ReadableLabel : public QObject {
 public:
  ReadableLabel(QLabel& label, const QColor& design)
      : QObject(&label), label_(label), design_(design) {
    apply();
    label.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
      apply();
    return QObject::eventFilter(watched, event);
  }

 private:
  void apply() {
    QPalette palette = label_.palette();
    // The text colour is the label's own; the background and the palette's usual text colour
    // come from the application's palette.
    const QPalette base = label_.parentWidget() ? label_.parentWidget()->palette() : QPalette();
    const QColor wanted =
        readableColour(design_, base.color(QPalette::Window), base.color(QPalette::WindowText));
    if (palette.color(QPalette::WindowText) == wanted) return;
    palette.setColor(QPalette::WindowText, wanted);
    label_.setPalette(palette);
  }

  QLabel& label_;
  QColor design_;
};
}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDarkBackground(const QColor& background, const QColor& text) {
  return luminance(text) > luminance(background);
}

QColor readableColour(const QColor& design, const QColor& background, const QColor& text) {
  if (!isDarkBackground(background, text) || contrastRatio(design, background) >= kReadableContrast)
    return design;
  // Towards white in small steps keeps the hue recognisable: red stays a light red.
  for (int step = 1; step <= 20; ++step) {
    const QColor candidate = mixed(design, Qt::white, step / 20.0);
    if (contrastRatio(candidate, background) >= kReadableContrast) return candidate;
  }
  return QColor(Qt::white);
}

void keepReadable(QLabel& label, const QColor& design) { new ReadableLabel(label, design); }
