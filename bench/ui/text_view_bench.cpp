// SPDX-License-Identifier: GPL-3.0-or-later
// The text view with the two largest texts it carries: the whole text of a 1000 x 1000
// perceptron file (1,000,007 lines) and the synapse map of the same perceptron (1000 lines of
// 25,000 characters). Every timing is paired with a floor measured in the same run: building
// or copying the same line buffer, or repainting the same view with no text. The memory cases
// report the growth of the peak resident set above the shown empty view, next to the size of
// the text.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QWindow>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "core/synapse_map.h"
#include "storage/perceptron_text.h"
#include "ui/widgets/text_view.h"

namespace {

using perceptron::LineBuffer;

// Counts the paint events of a widget, so every repaint case can show that it really painted.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

struct Texts {
  LineBuffer file;
  LineBuffer map;
};

// The largest perceptron with full-length weights of both signs, the same in every run.
Texts largestTexts() {
  perceptron::setDecimalSeparator(',');
  auto state = std::make_unique<perceptron::PerceptronState>();
  std::mt19937_64 engine(12345);
  std::uniform_real_distribution<double> weight(-10.0, 10.0);
  for (int row = 1; row <= perceptron::kMaxNeurons; ++row)
    for (int column = 1; column <= perceptron::kMaxAxons; ++column)
      state->Weights(row, column) = weight(engine);
  state->NeuronCount = perceptron::kMaxNeurons;
  state->AxonCount = perceptron::kMaxAxons;
  state->PerceptronName = "Ормак-001";
  return {perceptron::composePerceptronLines(*state), perceptron::synapseMapLines(*state)};
}

// Resident and peak resident set in bytes, from /proc/self/status.
std::size_t statusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1)) * 1024;
  return 0;
}

// Lets the next peak reading start from the present resident set.
bool resetPeak() {
  std::ofstream clearRefs("/proc/self/clear_refs");
  clearRefs << "5";
  clearRefs.flush();
  return static_cast<bool>(clearRefs);
}

std::size_t bufferBytes(const LineBuffer& lines) {
  return lines.characterCount() + static_cast<std::size_t>(lines.size()) * sizeof(std::size_t);
}

class Bench {
 public:
  Bench() : texts_(largestTexts()) {
    view_.resize(321, 193);
    view_.show();
    QElapsedTimer waited;
    waited.start();
    while (!(view_.windowHandle() && view_.windowHandle()->isExposed())) {
      if (waited.elapsed() > 5000) std::abort();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    view_.viewport()->installEventFilter(&counter_);
  }

  void registerAll() {
    add("Memory/File", [this](benchmark::State& s) { memory(s, texts_.file); })->Iterations(1);
    add("Memory/Map", [this](benchmark::State& s) { memory(s, texts_.map); })->Iterations(1);

    add("FirstPaint/File", [this](benchmark::State& s) { firstPaint(s, texts_.file); });
    add("Floor/CopyBuffer/File", [this](benchmark::State& s) { copyBuffer(s, texts_.file); });
    add("Floor/BuildBuffer/File", [this](benchmark::State& s) { buildBuffer(s, texts_.file); });
    add("FirstPaint/Map", [this](benchmark::State& s) { firstPaint(s, texts_.map); });
    add("Floor/CopyBuffer/Map", [this](benchmark::State& s) { copyBuffer(s, texts_.map); });
    add("Floor/BuildBuffer/Map", [this](benchmark::State& s) { buildBuffer(s, texts_.map); });

    add("AppendThenPaint/File", [this](benchmark::State& s) { appendLines(s, texts_.file); });
    add("AppendThenPaint/Map", [this](benchmark::State& s) { appendLines(s, texts_.map); });

    add("Floor/RepaintEmpty", [this](benchmark::State& s) { repaintEmpty(s); });
    add("Repaint/Map", [this](benchmark::State& s) { repaint(s, texts_.map, false); });
    add("Repaint/MapAllSelected", [this](benchmark::State& s) { repaint(s, texts_.map, true); });
    add("Repaint/File", [this](benchmark::State& s) { repaint(s, texts_.file, false); });
    add("ScrollPage/Map", [this](benchmark::State& s) { scrollPages(s, texts_.map); });
    add("ScrollPage/File", [this](benchmark::State& s) { scrollPages(s, texts_.file); });
    add("ScrollFarRight/Map", [this](benchmark::State& s) { scrollFarRight(s); });
  }

 private:
  template <class Run>
  benchmark::internal::Benchmark* add(const std::string& name, Run run) {
    return benchmark::RegisterBenchmark(("TextView/" + name).c_str(), run)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }

  void reportPaints(benchmark::State& state, int paintsBefore) {
    state.counters["paints/iter"] =
        benchmark::Counter(counter_.paints - paintsBefore, benchmark::Counter::kAvgIterations);
  }

  void memory(benchmark::State& state, const LineBuffer& text) {
    view_.clear();
    QCoreApplication::processEvents();
    malloc_trim(0);
    const std::size_t before = statusBytes("VmRSS");
    const bool peakReset = resetPeak();
    for (auto _ : state) {
      LineBuffer copy = text;
      view_.setLines(std::move(copy));
      view_.viewport()->repaint();
      QCoreApplication::processEvents();
    }
    const std::size_t peak = statusBytes("VmHWM");
    const double megabyte = 1024.0 * 1024.0;
    state.counters["text_MB"] = text.characterCount() / megabyte;
    state.counters["buffer_MB"] = bufferBytes(text) / megabyte;
    state.counters["peak_growth_MB"] = (peak - before) / megabyte;
    state.counters["growth_per_text"] = static_cast<double>(peak - before) / text.characterCount();
    if (!peakReset) state.SkipWithError("the peak resident set cannot be reset here");
    view_.clear();
  }

  // setLines of a fresh buffer into the shown view, then a synchronous paint.
  void firstPaint(benchmark::State& state, const LineBuffer& text) {
    const int paintsBefore = counter_.paints;
    for (auto _ : state) {
      state.PauseTiming();
      view_.clear();
      LineBuffer copy = text;
      state.ResumeTiming();
      view_.setLines(std::move(copy));
      view_.viewport()->repaint();
    }
    reportPaints(state, paintsBefore);
  }

  void copyBuffer(benchmark::State& state, const LineBuffer& text) {
    for (auto _ : state) {
      LineBuffer copy = text;
      benchmark::DoNotOptimize(copy.capacityBytes());
    }
  }

  // What any reader of the text pays: every line appended once to a reserved buffer.
  void buildBuffer(benchmark::State& state, const LineBuffer& text) {
    for (auto _ : state) {
      LineBuffer built;
      built.reserve(static_cast<std::size_t>(text.size()), text.characterCount());
      for (int k = 0; k < text.size(); ++k) built.append(text[k]);
      benchmark::DoNotOptimize(built.capacityBytes());
    }
  }

  // The synapse map is shown by appending one line per neuron; measured against BuildBuffer.
  void appendLines(benchmark::State& state, const LineBuffer& text) {
    for (auto _ : state) {
      view_.clear();
      for (int k = 0; k < text.size(); ++k) view_.append(text[k]);
      view_.viewport()->repaint();
    }
  }

  void repaintEmpty(benchmark::State& state) {
    view_.clear();
    QCoreApplication::processEvents();
    const int paintsBefore = counter_.paints;
    for (auto _ : state) view_.viewport()->repaint();
    reportPaints(state, paintsBefore);
  }

  void showText(const LineBuffer& text) {
    view_.setLines(text);
    QCoreApplication::processEvents();  // lets the scroll bars settle
  }

  void repaint(benchmark::State& state, const LineBuffer& text, bool allSelected) {
    showText(text);
    if (allSelected) view_.selectAll();
    // Somewhere in the middle, where neither end shortens the work.
    view_.verticalScrollBar()->setValue(view_.verticalScrollBar()->maximum() / 2);
    view_.horizontalScrollBar()->setValue(view_.horizontalScrollBar()->maximum() / 2);
    const int paintsBefore = counter_.paints;
    for (auto _ : state) view_.viewport()->repaint();
    reportPaints(state, paintsBefore);
    view_.clear();
  }

  // A page down (and, for the map, a page right) per iteration, painted at once; starts over
  // at the top when the end is reached.
  void scrollPages(benchmark::State& state, const LineBuffer& text) {
    showText(text);
    QScrollBar* vertical = view_.verticalScrollBar();
    QScrollBar* horizontal = view_.horizontalScrollBar();
    const int paintsBefore = counter_.paints;
    for (auto _ : state) {
      if (vertical->value() == vertical->maximum()) vertical->setValue(0);
      vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
      if (horizontal->value() == horizontal->maximum()) horizontal->setValue(0);
      horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
      view_.viewport()->repaint();
    }
    reportPaints(state, paintsBefore);
    view_.clear();
  }

  // The far right of the map, where each visible line is skipped through to its end.
  void scrollFarRight(benchmark::State& state) {
    showText(texts_.map);
    QScrollBar* horizontal = view_.horizontalScrollBar();
    const int paintsBefore = counter_.paints;
    for (auto _ : state) {
      horizontal->setValue(horizontal->value() == horizontal->maximum() ? horizontal->maximum() - 1
                                                                        : horizontal->maximum());
      view_.viewport()->repaint();
    }
    reportPaints(state, paintsBefore);
    view_.clear();
  }

  Texts texts_;
  TextView view_;
  PaintCounter counter_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Bench bench;
  bench.registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
