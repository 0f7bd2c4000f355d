// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/chart_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The smallest step of 1, 2 or 5 times a power of ten that is at least `rough`.
double niceStep(double rough) {
  if (!(rough > 0) || !std::isfinite(rough)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * power >= rough * (1 - 1e-12)) return factor * power;
  return 10 * power;
}

QList<double> ticksAtStep(ValueRange range, double step) {
  QList<double> ticks;
  const double first = std::ceil(range.min / step - 1e-9);
  const double last = std::floor(range.max / step + 1e-9);
  if (!(last - first < 1000)) return ticks;
  // A step below one is a whole number over a power of ten, so that 3 x 0.2 gives 0.6 and not
  // 0.6000000000000001.
  double scale = step < 1 ? std::pow(10.0, std::ceil(-std::log10(step) - 1e-9)) : 1;
  if (!std::isfinite(scale)) scale = 1;  // steps near the smallest doubles
  const double units = scale == 1 ? step : std::round(step * scale);
  for (double k = first; k <= last; ++k) {
    const double tick = k * units / scale;
    // 0 and not -0, so the label reads "0".
    ticks.append(tick == 0 ? 0.0 : tick);
  }
  return ticks;
}
}  // namespace

QList<double> wholeNumberTicks(ValueRange range, int maxCount) {
  if (!(range.max >= range.min)) return {};
  double step = std::max(1.0, niceStep(range.span() / std::max(1, maxCount)));
  QList<double> ticks = ticksAtStep(range, step);
  while (ticks.size() > std::max(1, maxCount)) {
    step = niceStep(step * 1.5);
    ticks = ticksAtStep(range, step);
  }
  return ticks;
}

QList<double> niceTicks(ValueRange range, int maxCount) {
  if (!(range.max > range.min)) return {};
  double step = niceStep(range.span() / std::max(1, maxCount));
  QList<double> ticks = ticksAtStep(range, step);
  while (ticks.size() > std::max(1, maxCount)) {
    step = niceStep(step * 1.5);
    ticks = ticksAtStep(range, step);
  }
  return ticks;
}

ValueRange valueRangeWithZero(double low, double high) {
  // Values near the end of the double range are drawn clipped, so the span stays finite.
  constexpr double kLargest = std::numeric_limits<double>::max() / 4;
  low = std::clamp(std::min(low, 0.0), -kLargest, 0.0);
  high = std::clamp(std::max(high, 0.0), 0.0, kLargest);
  const double span = high - low;
  if (span == 0) return {-1, 1};
  const double margin = span * 0.06;
  return {std::max(low - margin, -kLargest), std::min(high + margin, kLargest)};
}

QList<int> placeMarks(const QList<QList<QRectF>>& places, const QRectF& plot) {
  QList<int> chosen;
  QList<QRectF> taken;
  chosen.reserve(places.size());
  for (const QList<QRectF>& offered : places) {
    int place = -1;
    for (qsizetype p = 0; p < offered.size() && place < 0; ++p) {
      const QRectF& mark = offered[p];
      if (!plot.contains(mark)) continue;
      if (std::any_of(taken.cbegin(), taken.cend(),
                      [&](const QRectF& other) { return other.intersects(mark); }))
        continue;
      place = static_cast<int>(p);
      taken.append(mark);
    }
    chosen.append(place);
  }
  return chosen;
}
