// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands at full size: Compute (F9) on a 1000 x 1000 perceptron with the
// progress bar, beside its floor and a bare neural-network library's run of the same layer, and
// the synapse map shown by a double click, beside its floor. On a shared machine run them with
// --benchmark_enable_random_interleaving, so that a command and its floor meet the same moments
// of load.

#include <benchmark/benchmark.h>

#include <doublefann.h>
#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/open_floor.h"
#include "core/number_text.h"
#include "core/vector_list.h"
#include "ui/common/error_box.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/plain_text_list.h"
#include "ui/widgets/text_view.h"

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

// Compute as the first one after an Open or a training, where the progress bar moves to 0 and
// is painted again; from the second Compute on it stays at 0.
void BM_ComputeF9BarMoves(benchmark::State& state) {
  Window& w = window();
  for (auto _ : state) {
    // Put back without a paint of its own: the bar was painted at 100 long before.
    QProgressBar& bar = *w.form->ProgressBar1;
    bar.setUpdatesEnabled(false);
    bar.setValue(100);
    bar.setUpdatesEnabled(true);
    w.form->N18Click();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_ComputeF9BarMoves)->Unit(benchmark::kMillisecond);

// Compute on square perceptrons of 100, 300 and 1000 neurons and axons, for the cost per cell.
void BM_ComputeF9BySide(benchmark::State& state) {
  Window& w = window();
  const int side = static_cast<int>(state.range(0));
  auto& perceptron = w.form->state();
  perceptron.NeuronCount = side;
  perceptron.AxonCount = side;
  for (auto _ : state) {
    w.form->N18Click();
    QCoreApplication::processEvents();
  }
  perceptron.NeuronCount = perceptron::kMaxNeurons;
  perceptron.AxonCount = perceptron::kMaxAxons;
  state.counters["ns_per_cell"] = benchmark::Counter(
      static_cast<double>(side) * side,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComputeF9BySide)
    ->ArgName("side")
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// Parts of Compute, each on its own: reading the input list, the output's texts, and the output
// list shown and painted.
void BM_ComputePartReadInput(benchmark::State& state) {
  Window& w = window();
  for (auto _ : state) {
    const perceptron::LineBuffer lines = PlainTextList(*w.form->Memo2).lines();
    for (int k = 0; k < perceptron::kMaxAxons; ++k)
      w.form->state().InputVector[k + 1] = perceptron::numberFromText(lines[k]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComputePartReadInput)->Unit(benchmark::kMillisecond);

void BM_ComputePartOutputTexts(benchmark::State& state) {
  Window& w = window();
  w.form->N18Click();
  for (auto _ : state) {
    auto lines = perceptron::vectorListLines(w.form->state().OutputVector, perceptron::kMaxNeurons);
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_ComputePartOutputTexts)->Unit(benchmark::kMillisecond);

void BM_ComputePartShowOutput(benchmark::State& state) {
  Window& w = window();
  w.form->N18Click();
  const auto lines =
      perceptron::vectorListLines(w.form->state().OutputVector, perceptron::kMaxNeurons);
  for (auto _ : state) {
    PlainTextList(*w.form->Memo3).setLines(lines);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_ComputePartShowOutput)->Unit(benchmark::kMillisecond);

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

// Peer of Compute: a bare neural-network library (FANN, in doubles) running a layer of the same
// weights with a linear output on the same inputs. Its bias input gets the weight 0 and its
// steepness 1, so that it computes the same sums, in its own order.
struct FannLayer {
  fann* network = nullptr;
  std::vector<fann_type> input;

  FannLayer() {
    const auto& weights = window().form->state().Weights;
    network = fann_create_standard(2, perceptron::kMaxAxons, perceptron::kMaxNeurons);
    fann_set_activation_function_output(network, FANN_LINEAR);
    fann_set_activation_steepness_output(network, 1);
    const fann_neuron* neuron = network->last_layer[-1].first_neuron;
    for (int i = 1; i <= perceptron::kMaxNeurons; ++i, ++neuron) {
      fann_type* cells = network->weights + neuron->first_con;
      for (int j = 1; j <= perceptron::kMaxAxons; ++j) cells[j - 1] = weights(i, j);
      cells[perceptron::kMaxAxons] = 0;  // the bias
    }
    input.assign(perceptron::kMaxAxons, 0.001);
  }
  ~FannLayer() { fann_destroy(network); }
};

void BM_FannRunPeer(benchmark::State& state) {
  // Built from the window's weights as they are now: the Open benchmarks replace them.
  FannLayer layer;
  for (auto _ : state) {
    fann_type* output = fann_run(layer.network, layer.input.data());
    benchmark::DoNotOptimize(output);
    benchmark::ClobberMemory();
  }
  const fann_type* output = fann_run(layer.network, layer.input.data());
  const auto& weights = window().form->state().Weights;
  for (int i = 1; i <= perceptron::kMaxNeurons; ++i) {
    // Sums in another order differ by rounding, at most some n·ε of the terms' magnitudes.
    double sum = 0;
    double magnitude = 0;
    for (int j = 1; j <= perceptron::kMaxAxons; ++j) {
      sum += layer.input[j - 1] * weights(i, j);
      magnitude += std::abs(layer.input[j - 1] * weights(i, j));
    }
    // The library clamps a linear neuron's sum to ±150 / steepness.
    sum = std::clamp(sum, -150.0, 150.0);
    if (std::abs(output[i - 1] - sum) > 1e-12 * magnitude + 1e-300)
      state.SkipWithError("the library computes other sums");
  }
}
BENCHMARK(BM_FannRunPeer)->Unit(benchmark::kMillisecond);

// A 1000 x 1000 perceptron file of random reals of 15 digits at magnitudes from 1E-6 to 1E6,
// written once for the Open benchmarks.
const std::string& randomRealsFile() {
  static const std::string path = [] {
    const std::string name =
        (std::filesystem::temp_directory_path() / "main-window-bench-open.prc").string();
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> magnitude(-6, 6);
    std::string text = "benchmark\r\n0\r\n0\r\n1\r\n0.0001\r\n1000\r\n1000\r\n";
    char number[32];
    for (int cell = 0; cell < perceptron::kMaxNeurons * perceptron::kMaxAxons; ++cell) {
      char* end = perceptron::writeGeneralText(
          number, mantissa(engine) * std::pow(10.0, magnitude(engine)));
      text.append(number, end);
      text += "\r\n";
    }
    std::FILE* out = std::fopen(name.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    return name;
  }();
  return path;
}

// Open as the window does it, to the file's text painted in the map view. Its floor follows;
// numpy's loadtxt of the same kind of file is in perceptron_file_bench.
void BM_OpenToMemo1Painted(benchmark::State& state) {
  Window& w = window();
  const QString path = QString::fromStdString(randomRealsFile());
  for (auto _ : state) {
    w.form->openFile(path);
    w.form->Memo1->viewport()->repaint();
  }
  if (w.form->state().NeuronCount != perceptron::kMaxNeurons ||
      w.form->Memo1->lineCount() != 1'000'007)
    state.SkipWithError("the file did not open");
}
BENCHMARK(BM_OpenToMemo1Painted)->Unit(benchmark::kMillisecond);

// Floor of Open: the same file read in one go, split at its line ends and every number line
// converted by from_chars, on one thread.
void BM_OpenFloor(benchmark::State& state) {
  const std::string& path = randomRealsFile();
  std::vector<double> values(perceptron::kMaxNeurons * perceptron::kMaxAxons + 6);
  for (auto _ : state) {
    perceptron::bench::readNumbersTheBareWay(path, values);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OpenFloor)->Unit(benchmark::kMillisecond);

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
  std::remove(randomRealsFile().c_str());
  return 0;
}
