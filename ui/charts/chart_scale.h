// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic of a chart's axes and value marks, apart from any widget: which ticks an axis
// shows, the value range that fits the data, and which marks fit without overlapping.

#include <QList>
#include <QRectF>

struct ValueRange {
  double min = 0;
  double max = 1;
  double span() const { return max - min; }
  bool operator==(const ValueRange&) const = default;
};

// Ticks on whole numbers only, a step of 1, 2 or 5 times a power of ten, at most `maxCount` of
// them between min and max (at least one step).
QList<double> wholeNumberTicks(ValueRange range, int maxCount);

// Ticks at a step of 1, 2 or 5 times a power of ten, at most `maxCount` of them in the range.
QList<double> niceTicks(ValueRange range, int maxCount);

// The values from `low` to `high` with zero among them and a little room above and below, so
// the zero line and the extreme points stay inside the plot.
ValueRange valueRangeWithZero(double low, double high);

// Each mark offers its places in the order it prefers them. Taking the marks in order, a mark
// gets the first of its places that lies inside `plot` and overlaps no mark placed before it;
// returns for every mark the index of its place, or -1 where none fits.
QList<int> placeMarks(const QList<QList<QRectF>>& places, const QRectF& plot);
