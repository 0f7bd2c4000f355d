// From nothing to the painted main window, as the program starts: the four windows built in
// order, the main window shown and painted; beside it the floor of a bare QMainWindow of the
// same size shown and painted. Qt's own start (the application object, fonts, the platform)
// is the same for both and stays outside the measurement.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/error_box.h"

namespace {

void BM_MainWindowStart(benchmark::State& state) {
  for (auto _ : state) {
    const ErrorBox errorBox;
    TForm1 form1(errorBox);
    TForm2 form2(form1.state(), form1.random(), errorBox, form1, &form1);
    TForm3 form3(form1.bufferChoice(), &form1);
    TForm4 form4(&form1);
    form1.setDialogs(&form2, &form3, &form4);
    form1.show();
    form1.repaint();
    QCoreApplication::processEvents();
    state.PauseTiming();
    form1.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MainWindowStart)->Unit(benchmark::kMillisecond);

void BM_BareMainWindowFloor(benchmark::State& state) {
  for (auto _ : state) {
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Перцептрон"));
    window.setFixedSize(690, 486 + window.menuBar()->sizeHint().height());
    window.show();
    window.repaint();
    QCoreApplication::processEvents();
    state.PauseTiming();
    window.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareMainWindowFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  return 0;
}
