// SPDX-License-Identifier: GPL-3.0-or-later
// The heat map of 1000 x 1000 random weights: handed over and painted the first time, painted
// again after the pointer moves to another cell, after a cursor step and after a zoom step,
// refreshed after every weight changed, and one cell refreshed and painted; against the floor
// of filling a 1000 x 1000 image from the weights through the same colour table and drawing it
// scaled onto an image of the widget's size, and of that drawing alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <memory>

#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "core/random_sequence.h"
#include "core/weight_scale.h"
#include "ui/charts/weight_colours.h"
#include "ui/charts/weight_heat_map.h"

namespace {

constexpr int kSide = 1000;
constexpr int kWidth = 600;
constexpr int kHeight = 450;

struct Fixture {
  std::unique_ptr<perceptron::WeightMatrix> weights = std::make_unique<perceptron::WeightMatrix>();
  WeightHeatMap map;

  Fixture() {
    perceptron::RandomSequence random;
    for (int neuron = 1; neuron <= kSide; ++neuron)
      for (int axon = 1; axon <= kSide; ++axon)
        (*weights)(neuron, axon) = (random.draw(40001) - 20000) * 1e-4;
    map.resize(kWidth, kHeight);
    map.setWeights(weights.get(), kSide, kSide, true);
    map.show();
    QCoreApplication::processEvents();
  }
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

// Lets the map finish what it posted, then paints it onto a pixmap, as the screen would.
void paint(QWidget& widget) {
  QCoreApplication::processEvents();
  const QPixmap picture = widget.grab();
  benchmark::DoNotOptimize(picture.cacheKey());
}

void BM_HeatMapSetWeightsAndFirstPaint(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    f.map.setWeights(f.weights.get(), kSide, kSide, true);
    paint(f.map);
  }
}
BENCHMARK(BM_HeatMapSetWeightsAndFirstPaint)->Unit(benchmark::kMillisecond);

// The pointer moving over the cells, a few pixels at a time, each time painted again.
void BM_HeatMapHoverRepaint(benchmark::State& state) {
  Fixture& f = fixture();
  f.map.resetView();
  paint(f.map);
  const QRectF plot = f.map.plotRect();
  double x = plot.left() + 1;
  for (auto _ : state) {
    x = x + 3 < plot.right() ? x + 3 : plot.left() + 1;
    const QPointF at(x, plot.center().y());
    QMouseEvent move(QEvent::MouseMove, at, f.map.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&f.map, &move);
    paint(f.map);
  }
}
BENCHMARK(BM_HeatMapHoverRepaint)->Unit(benchmark::kMillisecond);

// The cursor stepping right along a row and back, its tooltip and accessible value with it.
void BM_HeatMapCursorStepRepaint(benchmark::State& state) {
  Fixture& f = fixture();
  f.map.resetView();
  f.map.setCursorCell(500, 1);
  paint(f.map);
  int step = 0;
  for (auto _ : state) {
    const Qt::Key key = step++ % 200 < 100 ? Qt::Key_Right : Qt::Key_Left;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.map, &press);
    paint(f.map);
  }
  f.map.clearCursor();
}
BENCHMARK(BM_HeatMapCursorStepRepaint)->Unit(benchmark::kMillisecond);

// One zoom step in or out at a time, between the whole matrix and a few steps in.
void BM_HeatMapZoomStepRepaint(benchmark::State& state) {
  Fixture& f = fixture();
  f.map.resetView();
  paint(f.map);
  int step = 0;
  for (auto _ : state) {
    if (step++ % 8 < 4)
      f.map.zoomIn();
    else
      f.map.zoomOut();
    paint(f.map);
  }
  f.map.resetView();
}
BENCHMARK(BM_HeatMapZoomStepRepaint)->Unit(benchmark::kMillisecond);

// Every weight changed (outside the timing, as a training epoch would), then the map brought
// up to date and painted.
void BM_HeatMapRefreshAllChanged(benchmark::State& state) {
  Fixture& f = fixture();
  f.map.resetView();
  paint(f.map);
  for (auto _ : state) {
    state.PauseTiming();
    for (int neuron = 1; neuron <= kSide; ++neuron) {
      double* row = f.weights->row(neuron);
      for (int axon = 0; axon < kSide; ++axon) row[axon] = -row[axon] * 1.0001;
    }
    state.ResumeTiming();
    f.map.refresh();
    paint(f.map);
  }
}
BENCHMARK(BM_HeatMapRefreshAllChanged)->Unit(benchmark::kMillisecond);

void BM_HeatMapRefreshCellAndRepaint(benchmark::State& state) {
  Fixture& f = fixture();
  f.map.resetView();
  paint(f.map);
  int cell = 0;
  for (auto _ : state) {
    const int neuron = cell % kSide + 1, axon = (cell * 7) % kSide + 1;
    ++cell;
    (*f.weights)(neuron, axon) = -(*f.weights)(neuron, axon);
    f.map.refreshCell(neuron, axon);
    paint(f.map);
  }
}
BENCHMARK(BM_HeatMapRefreshCellAndRepaint)->Unit(benchmark::kMillisecond);

// The floor: the weights through the colour table into an image, one pixel a weight, on the
// scale's end found once, then the image drawn scaled, without smoothing, onto an image of
// the widget's size; nothing else a heat map does.
void BM_FloorFillAndDrawScaled(benchmark::State& state) {
  Fixture& f = fixture();
  const WeightColours colours(false);
  const double limit = perceptron::weightScaleLimit({f.weights.get(), kSide, kSide, true});
  QImage cells(kSide, kSide, QImage::Format_RGB32);
  QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    for (int neuron = 1; neuron <= kSide; ++neuron) {
      const double* row = f.weights->row(neuron);
      auto* pixels = reinterpret_cast<QRgb*>(cells.scanLine(neuron - 1));
      for (int axon = 0; axon < kSide; ++axon)
        pixels[axon] = colours.at(std::clamp(row[axon] / limit, -1.0, 1.0));
    }
    QPainter painter(&target);
    painter.drawImage(QRectF(40, 40, kWidth - 60, kHeight - 100), cells,
                      QRectF(0, 0, kSide, kSide));
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_FloorFillAndDrawScaled)->Unit(benchmark::kMillisecond);

// The floor of a repaint: the filled image drawn scaled alone.
void BM_FloorDrawScaled(benchmark::State& state) {
  QImage cells(kSide, kSide, QImage::Format_RGB32);
  cells.fill(Qt::gray);
  QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    painter.drawImage(QRectF(40, 40, kWidth - 60, kHeight - 100), cells,
                      QRectF(0, 0, kSide, kSide));
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_FloorDrawScaled)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  perceptron::setDecimalSeparator(',');
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
