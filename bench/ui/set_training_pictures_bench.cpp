// SPDX-License-Identifier: GPL-3.0-or-later
// "Обучить на наборе…" with the layer drawn as it learns, against the same training in the same
// dialog with the drawing switched off: AND on the decision plane (to its early stop), and
// thirty epochs of the hand-written digits (1797 examples, 64 inputs, 10 classes;
// python3-sklearn, a 30 % test share) as the neurons' 8 × 8 pictures. A run is the button's
// training and the events after it, so the last epoch's picture is painted inside it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/perceptron_state.h"
#include "tests/support/set_training.h"
#include "ui/charts/decision_plane.h"
#include "ui/charts/neuron_pictures.h"
#include "ui/common/error_box.h"
#include "ui/dialogs/set_training_dialog.h"

namespace {

const char* const kDigits = "/usr/lib/python3/dist-packages/sklearn/datasets/data/digits.csv.gz";

// Counts the paint events of the plane or the pictures.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  std::int64_t paints = 0;
};

struct Setting {
  QString file;
  int testSharePercent;
  bool stopEarly;
};

void runTraining(benchmark::State& bench, const Setting& setting, bool drawn) {
  auto perceptron = std::make_unique<perceptron::PerceptronState>();
  perceptron::NeuronRule rule = perceptron::testing::heavisideRule();
  rule.learningRate = 0.5;
  const ErrorBox errors([](QWidget*, const QString& message, const QString&) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
  });
  SetTrainingDialog dialog(rule, QStringLiteral("Хевисайда"), *perceptron, errors);
  dialog.setShowsLayer(drawn);
  dialog.fileEdit->setText(setting.file);
  dialog.testShareSpin->setValue(setting.testSharePercent);
  dialog.earlyStopBox->setChecked(setting.stopEarly);
  dialog.show();
  while (dialog.windowHandle() == nullptr || !dialog.windowHandle()->isExposed())
    QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  PaintCounter counter;
  dialog.plane->installEventFilter(&counter);
  dialog.pictures->installEventFilter(&counter);
  for (auto _ : bench) {
    dialog.start();
    QCoreApplication::processEvents();
    if (!dialog.lastResult()) {
      bench.SkipWithError("the training failed");
      return;
    }
  }
  bench.counters["layer_paints_per_run"] = benchmark::Counter(
      static_cast<double>(counter.paints) / static_cast<double>(bench.iterations()));
  bench.counters["epochs"] = static_cast<double>(dialog.lastResult()->epochs.size());
}

// examples/and.csv, written where the benchmark can read it wherever it runs.
QString andFile() {
  static QTemporaryDir folder;
  static const QString path = [] {
    const QString name = folder.filePath(QStringLiteral("and.csv"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly)) std::exit(1);
    file.write("x1,x2,class\n0,0,0\n0,1,0\n1,0,0\n1,1,1\n");
    return name;
  }();
  return path;
}

const Setting kDigitsSetting{QString::fromLatin1(kDigits), 30, false};

void BM_AndWithThePlane(benchmark::State& bench) { runTraining(bench, {andFile(), 0, true}, true); }
BENCHMARK(BM_AndWithThePlane)->Unit(benchmark::kMillisecond);

void BM_FloorAndWithoutThePlane(benchmark::State& bench) {
  runTraining(bench, {andFile(), 0, true}, false);
}
BENCHMARK(BM_FloorAndWithoutThePlane)->Unit(benchmark::kMillisecond);

void BM_DigitsWithThePictures(benchmark::State& bench) { runTraining(bench, kDigitsSetting, true); }
BENCHMARK(BM_DigitsWithThePictures)->Unit(benchmark::kMillisecond);

void BM_FloorDigitsWithoutThePictures(benchmark::State& bench) {
  runTraining(bench, kDigitsSetting, false);
}
BENCHMARK(BM_FloorDigitsWithoutThePictures)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The dialog keeps its choices in the program's settings: here in a folder of the run's own,
  // never the user's.
  const QTemporaryDir settingsFolder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
