// SPDX-License-Identifier: GPL-3.0-or-later
// Passes of the iterative training over one neuron with 1000 axons, watched by the window's
// progress dialog (shown after half a second and refreshed every 50 ms for the rest of the
// run), against the floor of the same passes with a monitor that only says "go on".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "core/iterative_training.h"
#include "core/perceptron_state.h"
#include "tests/support/port_fakes.h"
#include "tests/support/training_fixtures.h"
#include "ui/dialogs/training_progress.h"

namespace {

constexpr int kAxons = 1000;
constexpr std::int64_t kPassesPerRun = 1000;

class GoOnMonitor : public perceptron::TrainingMonitor {
 public:
  bool passDone(int, int, std::int64_t, double) override { return true; }
};

void runPasses(benchmark::State& bench, perceptron::TrainingMonitor& monitor) {
  auto state = perceptron::testing::unreachableNeuron(kAxons);
  perceptron::testing::FixedSelections selections;
  selections.transferFunction = perceptron::SFunction::Analytic;
  for (auto _ : bench) {
    perceptron::iterativeTraining(*state, selections, monitor, kPassesPerRun);
    benchmark::DoNotOptimize(state->OutputVector[1]);
  }
  bench.SetItemsProcessed(bench.iterations() * kPassesPerRun);
}

void BM_PassesWithProgressDialog(benchmark::State& bench) {
  QWidget window;
  window.show();
  TrainingProgress progress(&window);
  runPasses(bench, progress);
  bench.counters["dialog_shown"] = window.findChild<QDialog*>() != nullptr;
}
BENCHMARK(BM_PassesWithProgressDialog)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_FloorPassesWithoutMonitor(benchmark::State& bench) {
  GoOnMonitor monitor;
  runPasses(bench, monitor);
}
BENCHMARK(BM_FloorPassesWithoutMonitor)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
