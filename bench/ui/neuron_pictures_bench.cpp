// SPDX-License-Identifier: GPL-3.0-or-later
// The neurons' weight pictures of a digits layer at its largest: 1000 neurons of 8 × 8 axons
// and a bias axon, as tall as showing every picture takes. The weights refreshed and painted,
// and a repaint, against the floor of 1000 prepared 8 × 8 images drawn scaled, without
// smoothing, into an image of the widget's size.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <memory>
#include <vector>

#include "core/input_grid.h"
#include "core/perceptron_state.h"
#include "ui/charts/neuron_pictures.h"

namespace {

constexpr int kNeurons = 1000;
constexpr int kAxons = 65;
constexpr int kWidth = 1200;

double weightOf(int neuron, int axon) { return std::sin(neuron * 0.37 + axon * 1.3) * 2; }

struct Shown {
  std::unique_ptr<perceptron::WeightMatrix> weights = std::make_unique<perceptron::WeightMatrix>();
  std::unique_ptr<NeuronPictures> pictures = std::make_unique<NeuronPictures>();

  Shown() {
    for (int i = 1; i <= kNeurons; ++i)
      for (int j = 1; j <= kAxons; ++j) (*weights)(i, j) = weightOf(i, j);
    pictures->setWeights(weights.get(), kNeurons, kAxons);
    pictures->setGrid(perceptron::InputGrid{8, 8, true});
    pictures->resize(kWidth, pictures->heightForWidth(kWidth));
    pictures->show();
    QCoreApplication::processEvents();
  }
};

Shown& shown() {
  static Shown instance;
  return instance;
}

// Paints the widget as the window system would have it painted, onto a pixmap.
void paint(QWidget& widget) {
  QCoreApplication::processEvents();
  const QPixmap picture = widget.grab();
  benchmark::DoNotOptimize(picture.cacheKey());
}

void BM_Pictures1000RefreshedAndPainted(benchmark::State& state) {
  Shown& s = shown();
  double shift = 0;
  for (auto _ : state) {
    // A training step changed the weights in place.
    state.PauseTiming();
    shift = shift == 0 ? 0.25 : 0;
    for (int i = 1; i <= kNeurons; ++i) (*s.weights)(i, 1) = weightOf(i, 1) + shift;
    state.ResumeTiming();
    s.pictures->refresh();
    paint(*s.pictures);
  }
  state.counters["height"] = s.pictures->height();
}
BENCHMARK(BM_Pictures1000RefreshedAndPainted)->Unit(benchmark::kMillisecond);

// Nothing changed: the cursor moved, or the window came to the front again.
void BM_Pictures1000Repainted(benchmark::State& state) {
  Shown& s = shown();
  paint(*s.pictures);
  for (auto _ : state) {
    s.pictures->update();
    paint(*s.pictures);
  }
}
BENCHMARK(BM_Pictures1000Repainted)->Unit(benchmark::kMillisecond);

// The floor: 1000 ready 8 × 8 images drawn scaled to the widget's picture size, in its rows,
// into an image of its size, with nothing else the widget draws.
void BM_BareScaledImagesFloor(benchmark::State& state) {
  Shown& s = shown();
  const QSize size = s.pictures->size();
  const QRect first = s.pictures->pictureRect(1);
  const int perRow = s.pictures->picturesPerRow();
  const int stepX = s.pictures->pictureRect(2).left() - first.left();
  const int stepY = s.pictures->pictureRect(perRow + 1).top() - first.top();
  std::vector<QImage> images;
  for (int i = 1; i <= kNeurons; ++i) {
    QImage image(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const int level = static_cast<int>(127 + 60 * weightOf(i, y * 8 + x + 1));
        image.setPixel(x, y, qRgb(level, level, 255 - level));
      }
    images.push_back(image);
  }
  QImage target(size, QImage::Format_RGB32);
  for (auto _ : state) {
    target.fill(Qt::white);
    QPainter painter(&target);
    for (int i = 0; i < kNeurons; ++i)
      painter.drawImage(
          QRect(first.topLeft() + QPoint(i % perRow * stepX, i / perRow * stepY), first.size()),
          images[static_cast<std::size_t>(i)]);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_BareScaledImagesFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  shown().pictures.reset();
  return 0;
}
