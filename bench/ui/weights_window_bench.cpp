// SPDX-License-Identifier: GPL-3.0-or-later
// The weights window over a 1000 x 1000 perceptron of random weights, through the main window:
// F7 until the heat map is painted, with the memory the open window adds; the window following
// a change of every weight (as after a training of all neurons) and of one cell through the
// cell editor's "->", each until painted. The floor: filling a 1000 x 1000 image from the
// weights through the same colour table and drawing it scaled onto an image of the map's size.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "core/random_sequence.h"
#include "core/weight_scale.h"
#include "ui/charts/weight_colours.h"
#include "ui/charts/weight_heat_map.h"
#include "ui/common/error_box.h"
#include "ui/dialogs/weights_window.h"
#include "ui/main_window/Unit1.h"

namespace {

constexpr int kSide = 1000;

long long statusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::atoll(line.c_str() + prefix.size()) * 1024;
  return -1;
}

// From here on VmHWM tells the peak of what follows.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void fill(perceptron::PerceptronState& state, int round) {
  perceptron::RandomSequence random;
  for (int neuron = 1; neuron <= kSide; ++neuron)
    for (int axon = 1; axon <= kSide; ++axon)
      state.Weights(neuron, axon) = (random.draw(40001) - 20000 + round) * 1e-4;
}

struct Window {
  ErrorBox errorBox;
  std::unique_ptr<TForm1> form;

  Window() {
    errorBox.setPresenter([](QWidget*, const QString& text) {
      std::fprintf(stderr, "error box: %s\n", qPrintable(text));
      std::abort();
    });
    form = std::make_unique<TForm1>(errorBox);
    form->state().NeuronCount = kSide;
    form->state().AxonCount = kSide;
    fill(form->state(), 0);
    form->show();
    QCoreApplication::processEvents();
  }
};

Window& window() {
  static Window instance;
  return instance;
}

// Lets the window finish what it posted, then paints the map, as the screen would.
void paintMap(WeightsWindow& weights) {
  QCoreApplication::processEvents();
  const QPixmap picture = weights.heatMap->grab();
  benchmark::DoNotOptimize(picture.cacheKey());
}

// The first open, once: the time to the painted map and the memory it adds.
void BM_WeightsWindowOpenedAtFullSize(benchmark::State& state) {
  Window& w = window();
  for (auto _ : state) {
    const long long idle = statusBytes("VmRSS");
    resetPeak();
    w.form->Weights1Click();
    paintMap(*w.form->weightsWindow());
    state.PauseTiming();
    state.counters["peak_added_MB"] = (statusBytes("VmHWM") - idle) / 1e6;
    state.counters["held_MB"] = (statusBytes("VmRSS") - idle) / 1e6;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WeightsWindowOpenedAtFullSize)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WeightsWindowFollowsEveryWeightChanged(benchmark::State& state) {
  Window& w = window();
  w.form->Weights1Click();
  WeightsWindow& weights = *w.form->weightsWindow();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fill(w.form->state(), ++round % 7);
    state.ResumeTiming();
    weights.showPerceptron(w.form->currentRule());
    paintMap(weights);
  }
}
BENCHMARK(BM_WeightsWindowFollowsEveryWeightChanged)->Unit(benchmark::kMillisecond);

// "->" of the cell editor: one undo step and one cell of the map.
void BM_WeightsWindowFollowsACellEdit(benchmark::State& state) {
  Window& w = window();
  w.form->Weights1Click();
  WeightsWindow& weights = *w.form->weightsWindow();
  paintMap(weights);
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.form->SpinEdit1->setValue(1 + step % kSide);
    w.form->SpinEdit2->setValue(1 + (step * 7) % kSide);
    w.form->Edit9->setText(QString::number((step++ % 20 - 10) * 0.1));
    state.ResumeTiming();
    w.form->Button2Click();
    paintMap(weights);
  }
}
BENCHMARK(BM_WeightsWindowFollowsACellEdit)->Unit(benchmark::kMillisecond);

void BM_FloorFillImageAndDrawScaled(benchmark::State& state) {
  Window& w = window();
  const perceptron::WeightMatrix& matrix = w.form->state().Weights;
  const WeightColours colours(false);
  const double limit = 1.5;
  QImage target(600, 450, QImage::Format_RGB32);
  for (auto _ : state) {
    QImage cells(kSide, kSide, QImage::Format_RGB32);
    for (int neuron = 1; neuron <= kSide; ++neuron) {
      auto* line = reinterpret_cast<QRgb*>(cells.scanLine(neuron - 1));
      const double* row = matrix.row(neuron);
      for (int axon = 0; axon < kSide; ++axon)
        line[axon] = colours.at(perceptron::weightShade(row[axon], limit));
    }
    QPainter painter(&target);
    painter.drawImage(target.rect(), cells);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_FloorFillImageAndDrawScaled)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  window().form.reset();
  return 0;
}
