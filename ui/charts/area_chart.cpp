// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/area_chart.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "ui/charts/picture_export.h"
#include "ui/common/drawn_widget_parts.h"
#include "ui/common/readable_colour.h"
#include "ui/common/utf8_text.h"

namespace {
constexpr double kOuterMargin = 3;
constexpr double kTickLength = 3;
constexpr double kMarkGap = 2;
// One step in multiplies the visible span by 0.8 and one step out divides by it, so a step each
// way restores the span unless a limit cut one short.
constexpr double kZoomStep = 0.8;
// The narrowest span a zoom may reach, in x units. Data whose full range is narrower than this is
// shown whole.
constexpr double kMinimumSteps = 2;
constexpr int kFillAlpha = 56;
// Pixels a band must cover sideways before it zooms, so that a Shift+click with a slight tremor
// changes nothing.
constexpr double kBandThreshold = 4;

QString numberText(double value) { return fromUtf8(perceptron::generalText(value)); }

QString wholeNumberText(double value) {
  return QString::number(static_cast<long long>(std::llround(value)));
}

// Index of the first point with x >= value.
qsizetype firstAtOrAfter(const QList<QPointF>& points, double value) {
  // A binary search, so each series must be in ascending order of x. The result is the list's size
  // when all points lie before the value, and callers must check for that before indexing.
  return std::lower_bound(points.cbegin(), points.cend(), value,
                          [](const QPointF& p, double x) { return p.x() < x; }) -
         points.cbegin();
}
}  // namespace

// Everything measured for one picture size, in logical pixels. Painting, hit testing and the
// public queries read the same instance, so what is drawn and what answers the mouse agree. It
// holds for one view, font and set of series; a change to one of these must go through
// invalidate().
struct AreaChart::Layout {
  QRectF whole;
  QFont font;
  QFont titleFont;
  QRectF titleRect;
  QList<QRectF> legendSwatches;
  QList<QRectF> legendTexts;
  QRectF plot;
  ValueRange x;
  ValueRange y;
  QList<double> xTicks;
  QList<double> yTicks;
  QList<QString> yTickTexts;
  double yLabelRight = 0;
  QRectF xTitleRect;
  QPointF yTitleCentre;
  QList<ChartMark> marks;
  // How many marks found a place at each point index; toolTipAt() compares it with the number of
  // series that have that point.
  QHash<int, int> marksPerIndex;

  // With the plot's left edge at 50, a width of 400 and a range of 0.5 to 10.5, the value 3 lands
  // at 50 + 2.5 / 10 * 400 = 150.
  double px(double value) const { return plot.left() + (value - x.min) / x.span() * plot.width(); }
  // Pixels grow downwards and values upwards, hence the subtraction from the bottom edge.
  double py(double value) const {
    return plot.bottom() - (value - y.min) / y.span() * plot.height();
  }
};

AreaChart::AreaChart(QWidget* parent) : QWidget(parent) {
  // Before the title is set, which already asks for the chart's accessible interface.
  installAccessibleInterface();
  setFocusPolicy(Qt::StrongFocus);
  // Moves must arrive with no button held, or the guide line could not follow the pointer.
  setMouseTracking(true);
  // Promises Qt that each paint covers the whole widget. paintEvent() keeps it by drawing a pixmap
  // of the full size whose background paintPicture() fills first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here, where Layout is complete, because the owning pointer to it needs the full type to
// delete it.
AreaChart::~AreaChart() = default;

void AreaChart::setTitle(const QString& title) {
  title_ = title;
  setAccessibleName(title);
  invalidate();
}

void AreaChart::setAxisTitles(const QString& x, const QString& y) {
  xTitle_ = x;
  yTitle_ = y;
  invalidate();
}

// The returned number counts from 1, and the other methods taking a series expect the same
// counting: the first series is 1 and sits at index 0 of the list.
int AreaChart::addSeries(const QString& name, const QColor& colour) {
  series_.append(Series{name, colour, {}, {}});
  invalidate();
  return seriesCount();
}

QString AreaChart::seriesName(int series) const { return series_.at(series - 1).name; }
QColor AreaChart::seriesColour(int series) const { return series_.at(series - 1).colour; }
QList<QPointF> AreaChart::points(int series) const { return series_.at(series - 1).points; }
QList<QColor> AreaChart::pointColours(int series) const {
  return series_.at(series - 1).pointColours;
}

void AreaChart::setSeries(int series, const QList<QPointF>& points, const QList<QColor>& colours) {
  Series& target = series_[series - 1];
  target.points = points;
  target.pointColours = colours;
  // New data drops the current zoom. The range comes from all the series, so it is taken after
  // this one's points are replaced.
  view_ = fullXRange();
  // The cursor's neuron may be gone; the next key starts afresh.
  cursor_.reset();
  setGuide(std::nullopt);
  invalidate();
  // A Compare sets three series one after the other; a screen reader hears the new summary once.
  if (summaryChangePending_) return;
  summaryChangePending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the event goes out, so a setSeries() call made while it is handled can
        // queue another announcement.
        summaryChangePending_ = false;
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
      },
      Qt::QueuedConnection);
}

// Looks only at the first and last point of each series, which relies on ascending x. Points at 1
// to 10 give 0.5 to 10.5. With no points the result is -0.5 to 0.5, so the span is at least 1 and
// can be divided by.
ValueRange AreaChart::fullXRange() const {
  double low = 0, high = 0;
  bool any = false;
  for (const Series& s : series_) {
    if (s.points.isEmpty()) continue;
    const double first = s.points.first().x(), last = s.points.last().x();
    low = any ? std::min(low, first) : first;
    high = any ? std::max(high, last) : last;
    any = true;
  }
  // Half a step either side keeps the first and last point off the plot's edge.
  return {low - 0.5, high + 0.5};
}

ValueRange AreaChart::yRange() const { return layout().y; }

// Fits a wanted range into the data's range, first its width and then its place. With a full range
// of 0.5 to 10.5, asking for 9 to 13 keeps the span of 4 and slides it back to 6.5 to 10.5.
void AreaChart::setView(ValueRange view) {
  const ValueRange full = fullXRange();
  // The inner minimum keeps the lower limit from passing the upper one, which std::clamp forbids:
  // a single point has a full span of 1, less than the two steps otherwise required.
  const double span = std::clamp(view.span(), std::min(kMinimumSteps, full.span()), full.span());
  // A span that had to change grows or shrinks around the middle of the wanted range.
  double from = view.min + (view.span() - span) / 2;
  from = std::clamp(from, full.min, full.max - span);
  const ValueRange clamped{from, from + span};
  // Stops here when nothing moved, so dragging or zooming against a limit does not lay out and
  // paint the picture again.
  if (clamped == view_) return;
  view_ = clamped;
  invalidate();
}

void AreaChart::showXRange(double from, double to) {
  // A band dragged from right to left gives its ends in reverse.
  if (to < from) std::swap(from, to);
  setView({from, to});
}

// Keeps the anchor at the same share of the plot's width. In a view of 0.5 to 10.5 the anchor 3
// stands a quarter of the way in; a factor of 0.8 makes the span 8 and the start 3 - 0.25 * 8 = 1,
// so the view 1 to 9 still has 3 at a quarter.
void AreaChart::zoomBy(double factor, double anchor) {
  const double share = view_.span() > 0 ? (anchor - view_.min) / view_.span() : 0.5;
  // Limited here rather than in setView, so the anchor stays put at the limit.
  const ValueRange full = fullXRange();
  const double span =
      std::clamp(view_.span() * factor, std::min(kMinimumSteps, full.span()), full.span());
  const double start = anchor - share * span;
  setView({start, start + span});
}

void AreaChart::zoomIn() { zoomBy(kZoomStep, (view_.min + view_.max) / 2); }
void AreaChart::zoomOut() { zoomBy(1 / kZoomStep, (view_.min + view_.max) / 2); }
void AreaChart::resetZoom() { setView(fullXRange()); }

// Drops the measurements and the painted picture together, since the one is drawn from the other.
// Both are rebuilt on demand, so several setters in a row cost a single layout.
void AreaChart::invalidate() {
  layout_.reset();
  cache_ = QPixmap();
  update();
}

// Builds the layout on first use after invalidate(). The reference dies with the next
// invalidate(), which setView() may cause, so read what is needed from it before changing the
// view.
const AreaChart::Layout& AreaChart::layout() const {
  if (!layout_) layout_ = layOut(size());
  return *layout_;
}

// Takes the size as a parameter so that paintPicture() can draw at sizes other than the widget's
// own. The order is fixed: the axes start below the title rectangle, and the marks need the
// finished plot and ranges.
std::unique_ptr<AreaChart::Layout> AreaChart::layOut(const QSize& size) const {
  auto laidOut = std::make_unique<Layout>();
  Layout& l = *laidOut;
  l.whole = QRectF(QPointF(0, 0), QSizeF(size));
  l.font = font();
  l.titleFont = font();
  l.titleFont.setBold(true);
  layOutHeader(l);
  layOutAxes(l);
  // Compares the pixels per x unit with the width of two digits. If "00" is 16 pixels wide, a plot
  // of 400 pixels gets marks while it shows at most 25 units.
  if (l.plot.width() / view_.span() >=
      QFontMetricsF(l.font).horizontalAdvance(QStringLiteral("00")))
    layOutMarks(l);
  return laidOut;
}

// The title, then the legend on one line, centred.
void AreaChart::layOutHeader(Layout& l) const {
  const QFontMetricsF metrics(l.font);
  const QFontMetricsF titleMetrics(l.titleFont);
  const double line = metrics.height();
  const QRectF& whole = l.whole;
  l.titleRect = QRectF(0, kOuterMargin, whole.width(), titleMetrics.height());
  const double swatch = std::round(metrics.ascent() * 0.8);
  const double entryGap = metrics.horizontalAdvance(QStringLiteral("  ")) * 2;
  double legendWidth = 0;
  for (const Series& s : series_)
    legendWidth += swatch + 3 + metrics.horizontalAdvance(s.name) + entryGap;
  // The last entry has no neighbour to its right; keeping its gap would push the legend off centre
  // to the left.
  legendWidth -= series_.isEmpty() ? 0 : entryGap;
  double left = std::round((whole.width() - legendWidth) / 2);
  const double legendTop = l.titleRect.bottom() + 1;
  for (const Series& s : series_) {
    l.legendSwatches.append(
        QRectF(left, legendTop + std::round((line - swatch) / 2), swatch, swatch));
    left += swatch + 3;
    const double textWidth = metrics.horizontalAdvance(s.name);
    // Swatches and texts are appended in series order, and painting uses the same index for both
    // lists and the series.
    l.legendTexts.append(QRectF(left, legendTop, textWidth, line));
    left += textWidth + entryGap;
  }
}

// The plot's height first: the y ticks it allows decide the width of their labels, which
// decides where the plot starts and so how many x ticks have room.
void AreaChart::layOutAxes(Layout& l) const {
  const QFontMetricsF metrics(l.font);
  const double line = metrics.height();
  const QRectF& whole = l.whole;
  const double plotTop = l.titleRect.bottom() + 1 + line + 4;
  // Leaves room below the plot for the tick strokes, one line of tick labels and one line for the
  // axis title.
  const double plotBottom = whole.height() - kOuterMargin - line - line - kTickLength;
  l.x = view_;

  double low = 0, high = 0;
  for (const Series& s : series_) {
    // One point beyond each edge is taken in as well, because the lines leading to these points
    // cross the visible plot and paintSeries() draws them. Both bounds are limited, so an empty
    // series yields no turns of the loop.
    const qsizetype from = std::max<qsizetype>(0, firstAtOrAfter(s.points, view_.min) - 1);
    const qsizetype to = std::min(s.points.size(), firstAtOrAfter(s.points, view_.max) + 1);
    for (qsizetype i = from; i < to; ++i) {
      low = std::min(low, s.points[i].y());
      high = std::max(high, s.points[i].y());
    }
  }
  l.y = valueRangeWithZero(low, high);
  // Allows one tick for each 1.6 line heights, and at least two: a plot 240 pixels high with lines
  // of 15 has room for 240 / 24 = 10.
  const int yTickRoom = std::max(2, static_cast<int>((plotBottom - plotTop) / (line * 1.6)));
  l.yTicks = niceTicks(l.y, yTickRoom);
  double labelWidth = 0;
  for (double tick : l.yTicks) {
    l.yTickTexts.append(numberText(tick));
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(l.yTickTexts.last()));
  }
  // From the left: margin, the turned axis title one line wide, a gap, the widest label, the tick
  // stroke and one pixel more.
  const double plotLeft = std::round(kOuterMargin + line + 2 + labelWidth + kTickLength + 1);
  // Room on the right for half of the last x label.
  const double plotRight = whole.width() - kOuterMargin -
                           std::ceil(metrics.horizontalAdvance(QStringLiteral("0000")) / 2);
  l.plot =
      QRectF(QPointF(plotLeft, std::round(plotTop)), QPointF(plotRight, std::round(plotBottom)));
  l.yLabelRight = plotLeft - kTickLength - 2;

  // Room is reserved for the end of the range farther from zero, raised by one, with two spaces to
  // keep neighbouring labels apart.
  const QString widest = wholeNumberText(std::max(std::abs(view_.min), std::abs(view_.max)) + 1);
  const double xLabelWidth = metrics.horizontalAdvance(widest + QStringLiteral("  "));
  // Even a plot narrower than one label asks for one tick, which also covers a width that has come
  // out negative.
  l.xTicks = wholeNumberTicks(view_, std::max(1, static_cast<int>(l.plot.width() / xLabelWidth)));

  l.xTitleRect = QRectF(l.plot.left(), whole.height() - kOuterMargin - line, l.plot.width(), line);
  l.yTitleCentre = QPointF(kOuterMargin + line / 2, l.plot.center().y());
}

// Laid out only when neighbouring points stand at least two digits apart. Point by point, each
// series' mark goes above a value at or over zero and below one under it, or to the other side
// when the first one is taken or leaves the plot.
void AreaChart::layOutMarks(Layout& l) const {
  const QFontMetricsF metrics(l.font);
  const double line = metrics.height();
  // The longest series supplies the x positions, the first one winning a tie. This takes it that
  // equal indexes stand for the same x in the different series.
  const Series* reference = nullptr;
  for (const Series& s : series_)
    if (!reference || s.points.size() > reference->points.size()) reference = &s;
  if (!reference) return;

  struct Candidate {
    int series;
    int index;
    QString text;
  };
  QList<Candidate> candidates;
  QList<QList<QRectF>> places;
  // Unlike the lines, marks are made only for points inside the view; the neighbours just outside
  // get none.
  const qsizetype from = firstAtOrAfter(reference->points, view_.min);
  const qsizetype to = firstAtOrAfter(reference->points, view_.max);
  for (qsizetype i = from; i < to; ++i) {
    for (int s = 0; s < seriesCount(); ++s) {
      if (i >= series_[s].points.size()) continue;
      const QPointF point = series_[s].points[i];
      const QString text = numberText(point.y());
      const double w = metrics.horizontalAdvance(text) + 2;
      const double cx = l.px(point.x()), cy = l.py(point.y());
      const QRectF above(cx - w / 2, cy - kMarkGap - line, w, line);
      const QRectF below(cx - w / 2, cy + kMarkGap, w, line);
      // Added in step with the places, so that one index finds both the text and its rectangles.
      // The series number is stored counting from 1, as in the public methods.
      candidates.append({s + 1, static_cast<int>(i), text});
      places.append(point.y() >= 0 ? QList<QRectF>{above, below} : QList<QRectF>{below, above});
    }
  }
  // For each candidate the answer is the index of the rectangle picked, or a negative number when
  // the mark is left out.
  const QList<int> chosen = placeMarks(places, l.plot);
  for (qsizetype c = 0; c < candidates.size(); ++c) {
    if (chosen[c] < 0) continue;
    l.marks.append(
        {candidates[c].series, candidates[c].index, places[c][chosen[c]], candidates[c].text});
    ++l.marksPerIndex[candidates[c].index];
  }
}

QRectF AreaChart::plotRect() const { return layout().plot; }
QList<double> AreaChart::xTicks() const { return layout().xTicks; }
QList<double> AreaChart::yTicks() const { return layout().yTicks; }
QList<ChartMark> AreaChart::shownMarks() const { return layout().marks; }

QList<QRectF> AreaChart::legendRects() const {
  const Layout& l = layout();
  QList<QRectF> rects;
  for (qsizetype i = 0; i < l.legendTexts.size(); ++i)
    rects.append(l.legendSwatches[i].united(l.legendTexts[i]));
  return rects;
}

// The reverse of Layout::px(): with the plot starting at 50, 400 wide, and a view of 0.5 to 10.5,
// pixel 150 gives 0.5 + 100 / 400 * 10 = 3. A pixel outside the plot gives a value outside the
// view, so callers limit it first where that matters.
double AreaChart::xAt(double pixel) const {
  const Layout& l = layout();
  return view_.min + (pixel - l.plot.left()) / l.plot.width() * view_.span();
}

std::optional<int> AreaChart::pointIndexAt(QPointF position) const {
  const Layout& l = layout();
  if (!l.plot.contains(position)) return std::nullopt;
  const Series* reference = nullptr;
  for (const Series& s : series_)
    if (!reference || s.points.size() > reference->points.size()) reference = &s;
  if (!reference || reference->points.isEmpty()) return std::nullopt;
  const double x = xAt(position.x());
  const auto& points = reference->points;
  // Picks the nearer of the two points around x, the right one on a tie. With points at 1 to 10
  // and x at 3.4 the search stops at 4; as 0.4 is less than 0.6 it steps back to 3, index 2. Past
  // the last point it steps back to that point.
  qsizetype i = firstAtOrAfter(points, x);
  if (i == points.size() || (i > 0 && x - points[i - 1].x() < points[i].x() - x)) --i;
  return static_cast<int>(i);
}

// Starts with the x value, taken from the first series that has the point, then gives one line per
// series. Shorter series are skipped, and an index that none of them has gives an empty text.
QString AreaChart::pointText(int index) const {
  QString text;
  for (const Series& s : series_) {
    if (index < 0 || index >= s.points.size()) continue;
    // The heading holds at least a space, so the text is no longer empty afterwards and the
    // heading is added once.
    if (text.isEmpty()) text = xTitle_ + u' ' + wholeNumberText(s.points[index].x());
    text += u'\n' + s.name + QStringLiteral(": ") + numberText(s.points[index].y());
  }
  return text;
}

int AreaChart::pointCount() const {
  qsizetype count = 0;
  for (const Series& s : series_) count = std::max(count, s.points.size());
  return static_cast<int>(count);
}

QString AreaChart::cursorText() const { return cursor_ ? pointText(*cursor_) : QString(); }

// Moves the keyboard cursor and all that depends on it: guide line, visible range, tip and the
// value a screen reader hears. An index out of range counts as no cursor.
void AreaChart::setCursorIndex(std::optional<int> index) {
  if (index && (*index < 0 || *index >= pointCount())) index.reset();
  cursor_ = index;
  setGuide(index);
  if (index) {
    // A cursor that leaves the range shown takes the range along.
    double x = 0;
    for (const Series& s : series_)
      if (*index < s.points.size()) {
        x = s.points[*index].x();
        break;
      }
    // Centres the point in a view of the same width; near the ends of the data setView() slides
    // that view back inside. A point exactly on the edge counts as visible.
    if (x < view_.min || x > view_.max) setView({x - view_.span() / 2, x + view_.span() / 2});
    // Comes after the view has moved, since the tip's position is read from the new layout.
    showCursorTip();
  } else {
    QToolTip::hideText();
  }
  // Sent for a cleared cursor too, with an empty value.
  QAccessibleValueChangeEvent changed(this, cursorText());
  QAccessible::updateAccessibility(&changed);
}

// Needs a cursor to be set, as it is read here without a test.
void AreaChart::showCursorTip() {
  const Layout& l = layout();
  double x = l.plot.center().x();
  for (const Series& s : series_)
    if (*cursor_ < s.points.size()) {
      x = l.px(s.points[*cursor_].x());
      break;
    }
  const QPoint at(static_cast<int>(std::round(x)), static_cast<int>(l.plot.top()));
  QToolTip::showText(mapToGlobal(at), cursorText(), this);
}

QColor AreaChart::readable(const QColor& colour) const {
  return readableColour(colour, palette().color(QPalette::Base), palette().color(QPalette::Text));
}

QColor AreaChart::shownSeriesColour(int series) const {
  return readable(series_.at(series - 1).colour);
}

QColor AreaChart::shownMarkColour(const ChartMark& mark) const {
  const QList<QColor>& pointColours = series_.at(mark.series - 1).pointColours;
  // Colours may be fewer than points; a point without one of its own is written in the text
  // colour.
  return readable(mark.index < pointColours.size() ? pointColours[mark.index]
                                                   : palette().color(QPalette::Text));
}

QString AreaChart::toolTipAt(QPointF position) const {
  const std::optional<int> index = pointIndexAt(position);
  if (!index) return {};
  int pointsAtIndex = 0;
  for (const Series& s : series_) pointsAtIndex += *index < s.points.size() ? 1 : 0;
  // When each series with this point already shows its mark, a tip would only repeat them. An
  // index with no marks counts as 0 here and so gets its tip.
  if (layout().marksPerIndex.value(*index) == pointsAtIndex) return {};
  return pointText(*index);
}

void AreaChart::paintSeries(QPainter& painter, const Layout& l) const {
  // The base line of the areas. When zero lies out of sight it is held one pixel outside the plot,
  // so the area's closing edge is clipped away.
  const double zero = std::clamp(l.py(0), l.plot.top() - 1, l.plot.bottom() + 1);
  QList<QPolygonF> lines;
  for (const Series& s : series_) {
    QPolygonF line;
    const qsizetype from = std::max<qsizetype>(0, firstAtOrAfter(s.points, l.x.min) - 1);
    const qsizetype to = std::min(s.points.size(), firstAtOrAfter(s.points, l.x.max) + 1);
    line.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
      // Kept within a few plot heights, so far-off values cannot overflow the painter.
      const double y = std::clamp(l.py(s.points[i].y()), l.plot.top() - 4 * l.plot.height(),
                                  l.plot.bottom() + 4 * l.plot.height());
      line.append(QPointF(l.px(s.points[i].x()), y));
    }
    // Series without visible points add an empty line too, so that the index into this list stays
    // the index of the series.
    lines.append(line);
  }
  // Every fill before any outline, so that no area hides a series drawn before it.
  painter.setPen(Qt::NoPen);
  for (qsizetype s = 0; s < lines.size(); ++s) {
    if (lines[s].isEmpty()) continue;
    QPolygonF area = lines[s];
    // Two corners on the zero line close the outline into an area, and the line itself stays free
    // of them for the later stroke.
    area.prepend(QPointF(lines[s].first().x(), zero));
    area.append(QPointF(lines[s].last().x(), zero));
    QColor fill = readable(series_[s].colour);
    fill.setAlpha(kFillAlpha);
    painter.setBrush(fill);
    painter.drawPolygon(area);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(palette().color(QPalette::Text), 0));
  painter.drawLine(QPointF(l.plot.left(), l.py(0)), QPointF(l.plot.right(), l.py(0)));
  for (qsizetype s = 0; s < lines.size(); ++s) {
    painter.setPen(QPen(readable(series_[s].colour), 0));
    if (lines[s].size() == 1)  // a lone point has no area: a stroke from zero shows it
      painter.drawLine(QPointF(lines[s].first().x(), zero), lines[s].first());
    else
      painter.drawPolyline(lines[s]);
  }
}

void AreaChart::paintPicture(QPainter& painter, const QSize& size) const {
  std::unique_ptr<Layout> other;
  // Another size gets a layout of its own that lives only for this call, and the widget's stored
  // one is left alone.
  if (size != this->size()) other = layOut(size);
  const Layout& l = other ? *other : layout();
  const QPalette& colours = palette();
  // Text roles of the chart's own background, so a dark palette gets light text.
  const QColor text = colours.color(QPalette::Text);
  QColor grid = colours.color(QPalette::Mid);
  grid.setAlpha(90);
  painter.fillRect(l.whole, colours.color(QPalette::Base));

  painter.setPen(text);
  painter.setFont(l.titleFont);
  painter.drawText(l.titleRect, Qt::AlignHCenter | Qt::AlignTop, title_);
  painter.setFont(l.font);
  for (qsizetype i = 0; i < l.legendTexts.size(); ++i) {
    const QColor colour = readable(series_[i].colour);
    QColor fill = colour;
    fill.setAlpha(kFillAlpha * 2);
    painter.setPen(QPen(colour, 0));
    painter.setBrush(fill);
    painter.drawRect(l.legendSwatches[i]);
    painter.setPen(text);
    painter.drawText(l.legendTexts[i], Qt::AlignLeft | Qt::AlignVCenter, series_[i].name);
  }
  painter.setBrush(Qt::NoBrush);

  // Grid and ticks.
  const QFontMetricsF metrics(l.font);
  for (qsizetype i = 0; i < l.yTicks.size(); ++i) {
    // The half pixel puts a line one pixel wide on the middle of a pixel row, so it stays sharp.
    const double y = std::round(l.py(l.yTicks[i])) + 0.5;
    painter.setPen(QPen(grid, 0));
    painter.drawLine(QPointF(l.plot.left(), y), QPointF(l.plot.right(), y));
    painter.setPen(QPen(text, 0));
    painter.drawLine(QPointF(l.plot.left() - kTickLength, y), QPointF(l.plot.left(), y));
    const QRectF label(0, y - metrics.height() / 2, l.yLabelRight, metrics.height());
    painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, l.yTickTexts[i]);
  }
  for (double tick : l.xTicks) {
    const double x = std::round(l.px(tick)) + 0.5;
    painter.setPen(QPen(grid, 0));
    painter.drawLine(QPointF(x, l.plot.top()), QPointF(x, l.plot.bottom()));
    painter.setPen(QPen(text, 0));
    painter.drawLine(QPointF(x, l.plot.bottom()), QPointF(x, l.plot.bottom() + kTickLength));
    const QString label = wholeNumberText(tick);
    const double w = metrics.horizontalAdvance(label);
    painter.drawText(QRectF(x - w / 2 - 1, l.plot.bottom() + kTickLength, w + 2, metrics.height()),
                     Qt::AlignCenter, label);
  }

  painter.save();
  // The series run to points outside the view and as far as four plot heights above or below it;
  // without the clip they would cross the labels and titles.
  painter.setClipRect(l.plot);
  // Smooth edges cost more than the rest of the picture at hundreds of points to the pixel
  // column and show nothing there; few points get them.
  painter.setRenderHint(QPainter::Antialiasing, l.plot.width() / l.x.span() >= 2);
  paintSeries(painter, l);
  painter.restore();

  painter.setPen(QPen(text, 0));
  // Drawn after the series, so that the frame stays whole where the areas touch it.
  painter.drawRect(l.plot.adjusted(0.5, 0.5, -0.5, -0.5));
  // Marks come after the clip is lifted and on top of the areas and lines, to stay readable.
  for (const ChartMark& mark : l.marks) {
    painter.setPen(shownMarkColour(mark));
    painter.drawText(mark.rect, Qt::AlignCenter, mark.text);
  }

  painter.setPen(text);
  painter.drawText(l.xTitleRect, Qt::AlignHCenter | Qt::AlignTop, xTitle_);
  painter.save();
  // The origin moves to the title's centre before the turn, so a rectangle around the origin is
  // enough; its width is the plot's height, because the text runs upwards.
  painter.translate(l.yTitleCentre);
  painter.rotate(-90);
  const double h = metrics.height();
  painter.drawText(QRectF(-l.plot.height() / 2, -h / 2, l.plot.height(), h), Qt::AlignCenter,
                   yTitle_);
  painter.restore();
}

QImage AreaChart::picture() const { return pictureImage(*this); }

// Keeps the finished picture in a pixmap and draws the guide, focus frame and band over it. Moving
// these needs only update(), without a new layout or a new picture.
void AreaChart::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  if (cache_.isNull() || cache_.size() != size() * ratio) {
    // The pixmap is sized in device pixels; with the ratio set on it, painting goes on in logical
    // ones. A widget 300 wide at a ratio of 2 gets 600 pixels.
    cache_ = QPixmap(size() * ratio);
    cache_.setDevicePixelRatio(ratio);
    QPainter painter(&cache_);
    paintPicture(painter, size());
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, cache_);
  const Layout& l = layout();
  if (guide_ && drag_ == Drag::None) {
    for (const Series& s : series_) {
      // The first series that has this index gives the x position; the loop then ends, as one line
      // serves them all.
      if (*guide_ >= s.points.size()) continue;
      const double x = std::round(l.px(s.points[*guide_].x())) + 0.5;
      if (x < l.plot.left() || x > l.plot.right()) break;
      painter.setPen(QPen(palette().color(QPalette::Text), 0, Qt::DashLine));
      painter.drawLine(QPointF(x, l.plot.top() + 1), QPointF(x, l.plot.bottom() - 1));
      break;
    }
  }
  if (keyboardFocus_ && hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  if (drag_ == Drag::Band) {
    const double from =
        std::clamp(std::min(dragStart_.x(), dragNow_.x()), l.plot.left(), l.plot.right());
    const double to =
        std::clamp(std::max(dragStart_.x(), dragNow_.x()), l.plot.left(), l.plot.right());
    QColor band = palette().color(QPalette::Highlight);
    painter.setPen(band);
    band.setAlpha(60);
    painter.setBrush(band);
    painter.drawRect(QRectF(from, l.plot.top(), to - from, l.plot.height()));
  }
}

void AreaChart::resizeEvent(QResizeEvent* event) {
  // Layout and picture were made for the old size.
  invalidate();
  QWidget::resizeEvent(event);
}

void AreaChart::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
      // Fonts and style affect the measurements, and the palette's colours are already painted
      // into the pixmap, so both must be made again.
      invalidate();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

bool AreaChart::event(QEvent* event) {
  if (answerToolTip(*this, event, [this](QPoint at) { return toolTipAt(at); })) return true;
  return QWidget::event(event);
}

void AreaChart::setGuide(std::optional<int> index) {
  // Mouse moves call this all the time; a repaint is asked for only when the guide reaches another
  // point.
  if (index == guide_) return;
  guide_ = index;
  update();
}

void AreaChart::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one notch. Two notches give 0.8 * 0.8 = 0.64 of the span, backward turns
  // widen it, and fine wheels yield fractions that pow() handles just as well.
  const double notches = event->angleDelta().y() / 120.0;
  // A purely sideways scroll is left to the parent widget.
  if (notches == 0) {
    event->ignore();
    return;
  }
  const Layout& l = layout();
  // Over the labels beside the plot, the nearest plot edge serves as the anchor.
  const double pointer = std::clamp(event->position().x(), l.plot.left(), l.plot.right());
  zoomBy(std::pow(kZoomStep, notches), xAt(pointer));
  event->accept();
}

void AreaChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !layout().plot.contains(event->position())) {
    QWidget::mousePressEvent(event);
    return;
  }
  drag_ = event->modifiers() & Qt::ShiftModifier ? Drag::Band : Drag::Pan;
  dragStart_ = dragNow_ = event->position();
  // A pan is worked out from the view at the press, not from the last move. A pointer that went
  // past the end of the data and returns therefore finds the same place under it again.
  dragView_ = view_;
  if (drag_ == Drag::Pan) setCursor(Qt::ClosedHandCursor);
  update();
}

void AreaChart::mouseMoveEvent(QMouseEvent* event) {
  dragNow_ = event->position();
  switch (drag_) {
    case Drag::Pan: {
      // Dragging 40 pixels to the right on a plot of 400 with a span of 10 shifts the view by -1,
      // so the picture follows the pointer.
      const double shift =
          (dragStart_.x() - dragNow_.x()) / layout().plot.width() * dragView_.span();
      setView({dragView_.min + shift, dragView_.max + shift});
      break;
    }
    case Drag::Band:
      update();
      break;
    case Drag::None:
      // Outside the plot there is no index, which takes the guide away.
      setGuide(pointIndexAt(event->position()));
      break;
  }
}

void AreaChart::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || drag_ == Drag::None) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const Drag finished = drag_;
  // The drag ends before the final repaint, which then leaves out the band and may show the guide
  // again.
  drag_ = Drag::None;
  unsetCursor();
  if (finished == Drag::Band &&
      std::abs(event->position().x() - dragStart_.x()) >= kBandThreshold) {
    const QRectF plot = layout().plot;
    // Ends beyond the plot are pulled back to its edges. The drag may have gone either way, since
    // showXRange() puts the ends in order.
    showXRange(xAt(std::clamp(dragStart_.x(), plot.left(), plot.right())),
               xAt(std::clamp(event->position().x(), plot.left(), plot.right())));
  }
  // Needed even when the view stays the same, to wipe the band off.
  update();
}

void AreaChart::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Not handed on to QWidget, whose handler treats a double click as another press and would
    // start a new drag.
    resetZoom();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

void AreaChart::leaveEvent(QEvent* event) {
  // With the focus still here, the guide goes back from the pointer to the keyboard cursor.
  setGuide(hasFocus() ? cursor_ : std::nullopt);
  QWidget::leaveEvent(event);
}

void AreaChart::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      zoomIn();
      return;
    case Qt::Key_Minus:
      zoomOut();
      return;
    case Qt::Key_0:
      resetZoom();
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: {
      const int count = pointCount();
      // Without points the key goes on to QWidget's handler, as keys not used here do.
      if (count == 0) break;
      const int last = count - 1;
      // The first key continues from the point under the mouse if there is no cursor yet. With
      // neither, Right starts at the first point and Left at the last.
      const std::optional<int> from = cursor_ ? cursor_ : guide_;
      int to = 0;
      switch (event->key()) {
        case Qt::Key_Left:
          to = from ? std::max(0, *from - 1) : last;
          break;
        case Qt::Key_Right:
          to = from ? std::min(last, *from + 1) : 0;
          break;
        case Qt::Key_Home:
          to = 0;
          break;
        default:
          to = last;
      }
      // Using the keys shows the focus frame even if the focus came by a mouse click. The update()
      // below is needed for it, because setGuide() asks for none when the index is unchanged.
      keyboardFocus_ = true;
      setCursorIndex(to);
      update();
      return;
    }
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void AreaChart::focusInEvent(QFocusEvent* event) {
  keyboardFocus_ = focusCameFromKeyboard(*event);
  // The cursor outlives a loss of focus, so its guide returns here at the same point.
  if (cursor_) setGuide(cursor_);
  update();
  QWidget::focusInEvent(event);
}

void AreaChart::focusOutEvent(QFocusEvent* event) {
  // A pointer still over the chart keeps the guide.
  if (!underMouse()) setGuide(std::nullopt);
  keyboardFocus_ = false;
  update();
  QWidget::focusOutEvent(event);
}

void AreaChart::contextMenuEvent(QContextMenuEvent* event) {
  if (contextActions_.isEmpty()) {
    // With no actions to offer, the request passes to the parent widget.
    event->ignore();
    return;
  }
  QMenu menu(this);
  menu.addActions(contextActions_);
  menu.exec(event->globalPos());
}
