/*
 * Draws three series as filled areas over shared axes and feeds them from the core in batches.
 * ChartWriter gathers points and colours per series, and its destructor passes each touched series
 * to CompetenceChart::setSeries, which replaces the line under the area and refits both axes.
 * Series are numbered from 1 outside and stored from 0. The chart has to outlive the writer, which
 * holds a reference to it.
 */
#include "ui/competence_chart.h"

#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace {
// The series' own colours: red, green and an orange-blue for the difference.
constexpr QRgb kSeriesColours[CompetenceChart::kSeriesCount] = {qRgb(0xFF, 0, 0), qRgb(0, 0x80, 0),
                                                                qRgb(0, 0x80, 0xFF)};

// Point colours arrive with blue in the high byte.
QColor colourFromBgr(std::uint32_t bgr) {
  // For example, 0xFF8000 gives red 0, green 0x80 and blue 0xFF.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}
}  // namespace

CompetenceChart::CompetenceChart(QWidget* parent) : QChartView(parent) {
  auto* chart = new QChart();
  chart->setTitle(QStringLiteral("Диаграмма Компетентности"));
  chart->legend()->hide();
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->setBackgroundRoundness(0);
  QFont titleFont = font();
  titleFont.setBold(true);
  chart->setTitleFont(titleFont);

  axisX_ = new QValueAxis(chart);
  axisY_ = new QValueAxis(chart);
  for (QValueAxis* axis : {axisX_, axisY_}) {
    axis->setLabelsFont(font());
    axis->setLabelFormat(QStringLiteral("%g"));
  }
  chart->addAxis(axisX_, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);

  for (int i = 0; i < kSeriesCount; ++i) {
    // The area does not own its upper line, so the chart is made the line's parent and deletes it.
    uppers_[i] = new QLineSeries(chart);
    auto* area = new QAreaSeries(uppers_[i]);
    QColor fill(kSeriesColours[i]);
    // Partly transparent fills let an area behind another show through.
    fill.setAlpha(150);
    area->setBrush(fill);
    area->setPen(QPen(QColor(kSeriesColours[i]), 1));
    area->setPointsVisible(false);
    area->setPointLabelsVisible(true);
    area->setPointLabelsFormat(QStringLiteral("@yPoint"));
    area->setPointLabelsFont(font());
    area->setPointLabelsClipping(false);
    chart->addSeries(area);
    // Axes can be attached only after both they and the series have been added to the chart.
    area->attachAxis(axisX_);
    area->attachAxis(axisY_);
    areas_[i] = area;
  }
  setChart(chart);
  setRenderHint(QPainter::Antialiasing, false);
  // Value marks stand outside the series' own area; repaint everything so none is left behind.
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  updateAxes();
}

QString CompetenceChart::title() const { return chart()->title(); }

QList<QPointF> CompetenceChart::points(int series) const {
  return uppers_.at(series - 1)->points();
}

// A point stored without a colour yields an invalid QColor, which keeps the list as long as
// points().
QList<QColor> CompetenceChart::pointColours(int series) const {
  const QLineSeries* upper = uppers_.at(series - 1);
  QList<QColor> colours;
  for (int i = 0; i < upper->count(); ++i)
    colours.append(
        upper->pointConfiguration(i).value(QXYSeries::PointConfiguration::Color).value<QColor>());
  return colours;
}

void CompetenceChart::setSeries(int series, const QList<QPointF>& points,
                                const QList<QColor>& colours) {
  QLineSeries* upper = uppers_.at(series - 1);
  // Point configurations are kept by index, so old ones left in place would colour the new points.
  upper->clearPointsConfiguration();
  upper->replace(points);
  for (qsizetype i = 0; i < colours.size(); ++i)
    upper->setPointConfiguration(static_cast<int>(i), QXYSeries::PointConfiguration::Color,
                                 colours[i]);
  updateAxes();
}

// Fits the axes to the points of all three series. X starts from the first point found, while Y
// starts from 0 and so keeps the zero line in view.
void CompetenceChart::updateAxes() {
  double minX = 0, maxX = 1, minY = 0, maxY = 0;
  bool any = false;
  for (const QLineSeries* upper : uppers_) {
    for (const QPointF& p : upper->points()) {
      if (!any) {
        minX = maxX = p.x();
        any = true;
      }
      minX = std::min(minX, p.x());
      maxX = std::max(maxX, p.x());
      minY = std::min(minY, p.y());
      maxY = std::max(maxY, p.y());
    }
  }
  // An axis needs a width. A single point at (5, 3) gives X 5 to 6 and Y 0 to 3, which the margin
  // of 0.24 widens to -0.24 to 3.24 before rounding to nice numbers.
  if (maxX <= minX) maxX = minX + 1;
  if (maxY <= minY) maxY = minY + 1;
  const double margin = (maxY - minY) * 0.08;
  axisX_->setRange(minX, maxX);
  axisY_->setRange(minY - margin, maxY + margin);
  axisY_->applyNiceNumbers();
}

ChartWriter::~ChartWriter() {
  for (int series = 1; series <= CompetenceChart::kSeriesCount; ++series) flush(series);
}

// Marking the series as touched makes the flush happen even if no point follows, which empties it
// on the chart.
void ChartWriter::clearSeries(int series) {
  Pending& pending = pending_.at(series - 1);
  pending.touched = true;
  pending.points.clear();
  pending.colours.clear();
}

void ChartWriter::appendPoint(int series, double x, double y, std::string_view,
                              std::uint32_t colour) {
  Pending& pending = pending_.at(series - 1);
  if (!pending.touched) {
    // Appending without a clear keeps what the chart shows.
    pending.touched = true;
    // The chart's points and colours are copied together so that their indices still match after
    // the append.
    pending.points = chart_.points(series);
    pending.colours = chart_.pointColours(series);
  }
  pending.points.append(QPointF(x, y));
  pending.colours.append(colourFromBgr(colour));
}

void ChartWriter::flush(int series) {
  Pending& pending = pending_.at(series - 1);
  // An untouched series is skipped, since flushing its empty lists would wipe what the chart
  // shows.
  if (!pending.touched) return;
  chart_.setSeries(series, pending.points, pending.colours);
  pending = Pending{};
}
