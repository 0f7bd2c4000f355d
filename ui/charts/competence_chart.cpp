// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/competence_chart.h"

#include <cmath>

#include "core/number_text.h"
#include "ui/common/utf8_text.h"

namespace {
// Point colours arrive with blue in the high byte.
QColor colourFromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}
}  // namespace

CompetenceChart::CompetenceChart(QWidget* parent) : AreaChart(parent) {
  setTitle(tr("Диаграмма Компетентности"));
  setAxisTitles(tr("Нейрон"), tr("Значение"));
  // The series' own colours: red, green and an azure for the difference (0xFF8000 with blue
  // in the high byte).
  addSeries(tr("Выход"), colourFromBgr(0x0000FF));
  addSeries(tr("Результат"), colourFromBgr(0x008000));
  addSeries(tr("Разность"), colourFromBgr(0xFF8000));
}

QString CompetenceChart::summary() const {
  const QList<QPointF> differences = points(kSeriesCount);
  if (differences.isEmpty()) return tr("Диаграмма пуста.");
  // The points start at neuron 0, which holds no neuron of the perceptron.
  const qsizetype neurons = differences.last().x() >= 1 ? qsizetype(differences.last().x()) : 0;
  QPointF largest = differences.first();
  for (const QPointF& p : differences)
    if (std::abs(p.y()) > std::abs(largest.y())) largest = p;
  return tr("Нейронов: %1, наибольшая разность выхода и результата %2 у нейрона %3.")
      .arg(neurons)
      .arg(fromUtf8(perceptron::generalText(largest.y())))
      .arg(qRound64(largest.x()));
}

ChartWriter::~ChartWriter() {
  for (int series = 1; series <= CompetenceChart::kSeriesCount; ++series) flush(series);
}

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
    pending.points = chart_.points(series);
    pending.colours = chart_.pointColours(series);
  }
  pending.points.append(QPointF(x, y));
  pending.colours.append(colourFromBgr(colour));
}

void ChartWriter::flush(int series) {
  Pending& pending = pending_.at(series - 1);
  if (!pending.touched) return;
  chart_.setSeries(series, pending.points, pending.colours);
  pending = Pending{};
}
