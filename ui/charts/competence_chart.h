// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The competence chart: output, result and their difference as three filled areas over the
// neuron numbers, with a value mark at every point that has room for one and no point symbols.

#include <QColor>
#include <QList>
#include <QPointF>

#include <array>
#include <cstdint>

#include "core/ports.h"
#include "ui/charts/area_chart.h"

class CompetenceChart : public AreaChart {
  Q_OBJECT

 public:
  static constexpr int kSeriesCount = 3;

  explicit CompetenceChart(QWidget* parent = nullptr);

  // "Нейронов: 3, наибольшая разность 0,5 у нейрона 2." for a screen reader.
  QString summary() const override;
};

// Collects the core's points and hands each series to the chart in one piece when the
// command is done with it, so a thousand points cost one redraw.
class ChartWriter : public perceptron::ChartSink {
 public:
  explicit ChartWriter(AreaChart& chart) : chart_(chart) {}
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
  AreaChart& chart_;
  std::array<Pending, CompetenceChart::kSeriesCount> pending_;
};
