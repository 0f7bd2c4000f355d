#pragma once

// The competence chart: three filled area series (output, result, difference) with a value mark
// at every point and no point symbols.

#include <QChartView>
#include <QColor>
#include <QList>
#include <QPointF>

#include <array>
#include <cstdint>

#include "core/ports.h"

class QAreaSeries;
class QLineSeries;
class QValueAxis;

class CompetenceChart : public QChartView {
  Q_OBJECT

 public:
  static constexpr int kSeriesCount = 3;

  explicit CompetenceChart(QWidget* parent = nullptr);

  QString title() const;
  QList<QPointF> points(int series) const;  // series 1..3
  QList<QColor> pointColours(int series) const;
  QAreaSeries* areaSeries(int series) const { return areas_.at(series - 1); }

  // Replaces the points of a series at once.
  void setSeries(int series, const QList<QPointF>& points, const QList<QColor>& colours);

 private:
  void updateAxes();

  std::array<QAreaSeries*, kSeriesCount> areas_{};
  std::array<QLineSeries*, kSeriesCount> uppers_{};
  QValueAxis* axisX_ = nullptr;
  QValueAxis* axisY_ = nullptr;
};

// Collects the core's points and hands each series to the chart in one piece when the
// command is done with it, so a thousand points cost one redraw.
class ChartWriter : public perceptron::ChartSink {
 public:
  explicit ChartWriter(CompetenceChart& chart) : chart_(chart) {}
  ~ChartWriter() override;
  ChartWriter(const ChartWriter&) = delete;
  ChartWriter& operator=(const ChartWriter&) = delete;

  void clearSeries(int series) override;
  void appendPoint(int series, double x, double y, std::string_view label,
                   std::uint32_t colour) override;

 private:
  void flush(int series);

  struct Pending {
    bool touched = false;
    QList<QPointF> points;
    QList<QColor> colours;
  };
  CompetenceChart& chart_;
  std::array<Pending, CompetenceChart::kSeriesCount> pending_;
};
