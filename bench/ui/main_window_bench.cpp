// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands at full size: Compute (F9) on a 1000 x 1000 perceptron with the
// progress bar, and the synapse map shown by a double click, each beside its floor. On a shared
// machine run them with --benchmark_enable_random_interleaving, so that a command and its floor
// meet the same moments of load.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/number_text.h"
#include "ui/Unit1.h"
#include "ui/error_box.h"
#include "ui/text_view.h"

namespace {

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
    state.NeuronCount = perceptron::kMaxNeurons;
    state.AxonCount = perceptron::kMaxAxons;
    QString input;
    for (int j = 0; j < perceptron::kMaxAxons; ++j) input += QStringLiteral("0,001\n");
    form->Memo2->setPlainText(input);
    form->show();
    QCoreApplication::processEvents();
  }
};

Window& window() {
  static Window instance;
  return instance;
}

void BM_ComputeF9(benchmark::State& state) {
  Window& w = window();
  for (auto _ : state) {
    w.form->N18Click();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_ComputeF9)->Unit(benchmark::kMillisecond);

// Floor of Compute: the same weighted sums over the window's own weights, on one thread, with
// nothing around them.
void BM_PlainDoubleLoopFloor(benchmark::State& state) {
  auto& perceptron = window().form->state();
  for (int j = 1; j <= perceptron::kMaxAxons; ++j) perceptron.InputVector[j] = 0.001;
  for (auto _ : state) {
    for (int i = 1; i <= perceptron::kMaxNeurons; ++i) {
      const double* weights = perceptron.Weights.row(i);
      double sum = 0;
      for (int j = 1; j <= perceptron::kMaxAxons; ++j)
        sum = sum + perceptron.InputVector[j] * weights[j - 1];
      perceptron.OutputVector[i] = sum;
    }
    benchmark::DoNotOptimize(perceptron.OutputVector.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainDoubleLoopFloor)->Unit(benchmark::kMillisecond);

void BM_SynapseMapDoubleClick(benchmark::State& state) {
  Window& w = window();
  for (auto _ : state) {
    w.form->Memo1DblClick();
    w.form->Memo1->viewport()->repaint();
  }
}
BENCHMARK(BM_SynapseMapDoubleClick)->Unit(benchmark::kMillisecond);

// Floor of the map: the scientific texts of the same million weights, nothing else.
void BM_ScientificTextFloor(benchmark::State& state) {
  const auto& weights = window().form->state().Weights;
  for (auto _ : state) {
    std::size_t length = 0;
    for (int i = 1; i <= perceptron::kMaxNeurons; ++i)
      for (int j = 1; j <= perceptron::kMaxAxons; ++j)
        length += perceptron::scientificText(weights(i, j)).size();
    benchmark::DoNotOptimize(length);
  }
}
BENCHMARK(BM_ScientificTextFloor)->Unit(benchmark::kMillisecond);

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
