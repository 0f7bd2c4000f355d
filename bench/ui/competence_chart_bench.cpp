// SPDX-License-Identifier: GPL-3.0-or-later
// The competence chart at full size: Compare (F10) of 1000 neurons until the chart is painted,
// the series handed to the chart and painted, a hover, a zoom step, a resize and the start-up
// demonstration chart, against the floor of a bare QPainter filling the three series' areas
// of 1001 points each onto a pixmap of the chart's size.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/comparison.h"
#include "core/number_text.h"
#include "core/random_sequence.h"
#include "ui/charts/competence_chart.h"
#include "ui/common/error_box.h"
#include "ui/common/utf8_text.h"
#include "ui/main_window/Unit1.h"

namespace {

constexpr int kNeurons = 1000;
constexpr int kChartWidth = 361;
constexpr int kChartHeight = 233;

double outputOf(int i) { return std::sin(i * 0.013) * 3 + 0.25 * (i % 7); }
double resultOf(int i) { return std::cos(i * 0.011) * 2 + 1; }

struct Window {
  ErrorBox errorBox;
  std::unique_ptr<TForm1> form;

  Window() {
    errorBox.setPresenter([](QWidget*, const QString& text) {
      std::fprintf(stderr, "error box: %s\n", qPrintable(text));
      std::abort();
    });
    form = std::make_unique<TForm1>(errorBox);
    auto& state = form->state();
    state.NeuronCount = kNeurons;
    state.AxonCount = 1;
    QString results;
    for (int i = 1; i <= kNeurons; ++i) {
      state.OutputVector[i] = outputOf(i);
      results += fromUtf8(perceptron::generalText(resultOf(i))) + u'\n';
    }
    form->Memo4->setPlainText(results);
    form->show();
    QCoreApplication::processEvents();
  }
};

Window& window() {
  static Window instance;
  return instance;
}

// Lets the chart finish any layout it posted, then paints it with its children onto a
// pixmap, as the floor does.
void paint(QWidget& chart) {
  QCoreApplication::processEvents();
  const QPixmap picture = chart.grab();
  benchmark::DoNotOptimize(picture.cacheKey());
}

void fillSeries(CompetenceChart& chart, double shift) {
  ChartWriter writer(chart);
  for (int series = 1; series <= 3; ++series) {
    writer.clearSeries(series);
    for (int i = 0; i <= kNeurons; ++i) {
      const double y = series == 1   ? outputOf(i)
                       : series == 2 ? resultOf(i)
                                     : outputOf(i) - resultOf(i);
      writer.appendPoint(series, i, y + shift, {}, perceptron::kOutputColour);
    }
  }
}

void BM_CompareF10To1000Painted(benchmark::State& state) {
  Window& w = window();
  for (auto _ : state) {
    w.form->N20Click();
    paint(*w.form->Chart1);
  }
}
BENCHMARK(BM_CompareF10To1000Painted)->Unit(benchmark::kMillisecond);

void BM_ChartSeries1000Painted(benchmark::State& state) {
  Window& w = window();
  double shift = 0;
  for (auto _ : state) {
    fillSeries(*w.form->Chart1, shift);
    shift = shift == 0 ? 0.5 : 0;
    paint(*w.form->Chart1);
  }
}
BENCHMARK(BM_ChartSeries1000Painted)->Unit(benchmark::kMillisecond);

// The pointer moving over the plot from one neuron to the next, each time repainted.
void BM_ChartHover1000(benchmark::State& state) {
  Window& w = window();
  CompetenceChart& chart = *w.form->Chart1;
  fillSeries(chart, 0);
  paint(chart);
  const QRectF plot = chart.plotRect();
  double x = plot.left() + 1;
  for (auto _ : state) {
    x = x + 3 < plot.right() ? x + 3 : plot.left() + 1;
    QMouseEvent move(QEvent::MouseMove, QPointF(x, plot.center().y()),
                     chart.mapToGlobal(QPointF(x, plot.center().y())), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &move);
    paint(chart);
  }
}
BENCHMARK(BM_ChartHover1000)->Unit(benchmark::kMillisecond);

// One wheel notch in or out at a time, between the whole range and a few steps in.
void BM_ChartZoomStep1000(benchmark::State& state) {
  Window& w = window();
  CompetenceChart& chart = *w.form->Chart1;
  fillSeries(chart, 0);
  paint(chart);
  int step = 0;
  for (auto _ : state) {
    if (step++ % 8 < 4)
      chart.zoomIn();
    else
      chart.zoomOut();
    paint(chart);
  }
  chart.resetZoom();
}
BENCHMARK(BM_ChartZoomStep1000)->Unit(benchmark::kMillisecond);

void BM_ChartResize1000(benchmark::State& state) {
  Window& w = window();
  CompetenceChart& chart = *w.form->Chart1;
  fillSeries(chart, 0);
  paint(chart);
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    chart.resize(kChartWidth + (wide ? 40 : 0), kChartHeight + (wide ? 20 : 0));
    paint(chart);
  }
  chart.resize(kChartWidth, kChartHeight);
}
BENCHMARK(BM_ChartResize1000)->Unit(benchmark::kMillisecond);

// What the start-up demonstration costs: a chart built, given its 3 x 11 points and painted
// once, in a parent of the main window's size.
void BM_StartupChart(benchmark::State& state) {
  QWidget parent;
  parent.resize(690, 486);
  parent.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    auto chart = std::make_unique<CompetenceChart>(&parent);
    chart->setGeometry(328, 0, kChartWidth, kChartHeight);
    {
      ChartWriter writer(*chart);
      perceptron::RandomSequence random;
      perceptron::showStartupChart(writer, random);
    }
    chart->show();
    paint(*chart);
  }
}
BENCHMARK(BM_StartupChart)->Unit(benchmark::kMillisecond);

// The floor: three filled areas through 1001 points each, outlined, on a pixmap of the
// chart's size, with nothing else a chart does.
void BM_BarePainterFloor(benchmark::State& state) {
  QPixmap pixmap(kChartWidth, kChartHeight);
  const QColor colours[] = {QColor(255, 0, 0, 90), QColor(0, 128, 0, 90), QColor(0, 128, 255, 90)};
  for (auto _ : state) {
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    for (int series = 0; series < 3; ++series) {
      QPolygonF area;
      area.reserve(kNeurons + 3);
      area.append(QPointF(0, kChartHeight / 2.0));
      for (int i = 0; i <= kNeurons; ++i) {
        const double y = series == 0   ? outputOf(i)
                         : series == 1 ? resultOf(i)
                                       : outputOf(i) - resultOf(i);
        area.append(QPointF(i * (kChartWidth - 1) / double(kNeurons), kChartHeight / 2.0 - y * 20));
      }
      area.append(QPointF(kChartWidth - 1, kChartHeight / 2.0));
      painter.setPen(colours[series].rgb());
      painter.setBrush(colours[series]);
      painter.drawPolygon(area);
    }
    painter.end();
    benchmark::DoNotOptimize(pixmap.cacheKey());
  }
}
BENCHMARK(BM_BarePainterFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  perceptron::setDecimalSeparator(',');
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  window().form.reset();
  return 0;
}
