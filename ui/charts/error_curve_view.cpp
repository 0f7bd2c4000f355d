// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/error_curve_view.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/error_curve.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "ui/common/utf8_text.h"

namespace {
// |error| of 0 has no place on a logarithmic axis; it is drawn at the bottom.
double logOf(double magnitude, double floor) { return std::log10(std::max(magnitude, floor)); }
}  // namespace

// Holds the curve by reference and not as a copy, so the curve has to outlive the widget. Nothing
// here learns of new passes: a painted picture stays as it is until someone calls update().
ErrorCurveView::ErrorCurveView(const perceptron::ErrorCurve& curve, QWidget* parent)
    : QWidget(parent), curve_(curve) {
  setAccessibleName(fromUtf8(perceptron::messages::kErrorCurveName));
  setAccessibleDescription(fromUtf8(perceptron::messages::kErrorCurveDescription));
  setMinimumSize(240, 120);
}

void ErrorCurveView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  const QFontMetrics metrics = fontMetrics();
  // The left margin is as wide as a long tick label, so that the labels fit beside the plot
  // whatever decades the curve covers.
  const int left = metrics.horizontalAdvance(QStringLiteral("1E-300")) + 8;
  const int bottom = height() - metrics.height() - 6;
  // The lower bounds of 10 keep the plot from shrinking to nothing or turning negative in a tiny
  // widget.
  const QRect plot(left, 6, std::max(width() - left - 8, 10), std::max(bottom - 6, 10));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(plot.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(QRect(plot.left(), bottom + 2, plot.width(), metrics.height()), Qt::AlignCenter,
                   fromUtf8(perceptron::messages::kErrorCurvePassAxis));

  const auto& buckets = curve_.buckets();
  if (buckets.empty()) return;
  double smallest = std::numeric_limits<double>::max();
  double largest = 0;
  for (const auto& bucket : buckets) {
    // A least |error| of 0 has no logarithm, so it does not take part in finding the lowest
    // decade.
    if (bucket.least > 0) smallest = std::min(smallest, bucket.least);
    largest = std::max(largest, bucket.greatest);
  }
  // If every |error| is 0, largest becomes 1 and the next line brings smallest down from its
  // starting maximum to 1. The axis then runs from decade 0 to 1.
  if (largest <= 0) largest = 1;
  if (smallest > largest) smallest = largest;
  // Whole decades, at least one, so the ticks are powers of ten.
  const int lowDecade = static_cast<int>(std::floor(std::log10(smallest)));
  int highDecade = static_cast<int>(std::ceil(std::log10(largest)));
  if (highDecade <= lowDecade) highDecade = lowDecade + 1;
  const double floor = std::pow(10.0, lowDecade);
  const double lastPass = static_cast<double>(std::max<std::int64_t>(curve_.lastPass(), 1));
  // Pass 1 lies on the left edge and the last pass on the right. With a single pass the divisor is
  // held at 1, which avoids 0 / 0.
  const auto xOf = [&](double pass) {
    return plot.left() + (pass - 1) / std::max(lastPass - 1, 1.0) * (plot.width() - 1);
  };
  // Linear in the logarithm: with decades -2 to 1, an |error| of 0.1 gives (-1 + 2) / 3, a third
  // of the way up.
  const auto yOf = [&](double magnitude) {
    const double fraction = (logOf(magnitude, floor) - lowDecade) / (highDecade - lowDecade);
    return plot.bottom() - fraction * (plot.height() - 1);
  };

  const int decades = highDecade - lowDecade;
  // Thins the ticks when labels would collide: 30 decades on a plot with room for 5 labels give a
  // step of 6.
  const int tickStep = std::max(1, decades / std::max(1, plot.height() / (metrics.height() + 4)));
  for (int decade = lowDecade; decade <= highDecade; decade += tickStep) {
    const double y = yOf(std::pow(10.0, decade));
    painter.setPen(palette().color(QPalette::Midlight));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(0, y - metrics.height() / 2.0, left - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter,
                     fromUtf8(perceptron::generalText(std::pow(10.0, decade))));
  }

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
  QPainterPath path;
  bool first = true;
  // Each bucket goes from its greatest |error| down to its least, and the line to the next
  // bucket's greatest joins them. A bucket stands at its first pass.
  for (const auto& bucket : buckets) {
    const double x = xOf(static_cast<double>(bucket.firstPass));
    const QPointF top(x, yOf(bucket.greatest));
    const QPointF low(x, yOf(bucket.least));
    if (first) {
      path.moveTo(top);
      first = false;
    } else {
      path.lineTo(top);
    }
    path.lineTo(low);
  }
  painter.drawPath(path);
}
