// SPDX-License-Identifier: GPL-3.0-or-later
// Memory and time of the bounds that keep hostile inputs from taking the editor down.
//
// Peak memory: Open of a file of 200 MiB of line feeds, of a 1 GiB file, of a full-size
// perceptron and of a file of 4096-character lines, and a refused paste of 26 million lines into
// the Input list, each run in a fresh editor process of its own (this program started again with
// --measure), so that one measurement does not inherit another's heap. Reported as the peak above
// the idle window (VmHWM after a reset of it, less VmRSS before) and as a multiple of the input's
// size, with what stays held once the list or map is cleared again.
//
// Time: refusing each oversize input, beside the floor of the check itself (a stat of the file,
// a count of the line ends of the pasted text).

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "core/errors.h"
#include "core/number_text.h"
#include "storage/line_file.h"
#include "storage/perceptron_file.h"
#include "storage/perceptron_text.h"
#include "storage/vector_buffer.h"
#include "ui/common/error_box.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/text_view.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPastedLines = 26'000'000;

// A field of /proc/self/status in bytes.
long long statusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) return std::atoll(line.c_str() + prefix.size()) * 1024;
  }
  return -1;
}

// From here on VmHWM tells the peak of what follows.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Files {
  fs::path folder = fs::temp_directory_path() / ("safety-bench-" + std::to_string(::getpid()));
  std::string lineFeeds = (folder / "line-feeds.prc").string();  // 200 MiB of line feeds
  std::string fullSize = (folder / "full-size.prc").string();    // 1000 x 1000 weights
  std::string longLines = (folder / "long-lines.prc").string();  // 200 MiB of 4096-char lines
  std::string oversize = (folder / "oversize.prc").string();     // 1 GiB, sparse

  Files() {
    fs::create_directories(folder);
    constexpr std::size_t kSize = std::size_t{200} << 20;
    std::ofstream(lineFeeds, std::ios::binary) << std::string(kSize, '\n');
    {
      std::string line(4096, '7');
      line += "\r\n";
      std::ofstream out(longLines, std::ios::binary);
      for (std::size_t written = 0; written < kSize; written += line.size()) out << line;
    }
    {
      perceptron::setDecimalSeparator(',');
      auto state = std::make_unique<perceptron::PerceptronState>();
      state->NeuronCount = perceptron::kMaxNeurons;
      state->AxonCount = perceptron::kMaxAxons;
      std::mt19937_64 random(7);
      std::uniform_real_distribution<double> weight(-1000, 1000);
      for (int i = 1; i <= perceptron::kMaxNeurons; ++i)
        for (int j = 1; j <= perceptron::kMaxAxons; ++j) state->Weights(i, j) = weight(random);
      perceptron::saveLineFile(fullSize, perceptron::composePerceptronLines(*state));
    }
    std::ofstream(oversize, std::ios::binary).close();
    fs::resize_file(oversize, std::uintmax_t{1} << 30);
  }
  ~Files() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

Files& files() {
  static Files instance;
  return instance;
}

QString pastedText() {
  static const QString text = QStringLiteral("1\n").repeated(kPastedLines);
  return text;
}

struct Window {
  ErrorBox errorBox;
  int refusals = 0;
  std::unique_ptr<TForm1> form;

  Window() {
    errorBox.setPresenter([this](QWidget*, const QString&) { ++refusals; });
    form = std::make_unique<TForm1>(errorBox);
    form->show();
    QCoreApplication::processEvents();
  }
};

// The child's side: one measurement in a fresh editor, printed as "peak held".
int measure(const std::string& what, const std::string& path) {
  Window window;
  QCoreApplication::processEvents();
  long long held = 0;
  long long idle = 0;
  if (what == "open") {
    idle = statusBytes("VmRSS");
    resetPeak();
    try {
      perceptron::openPerceptronFile(window.form->state(), *window.form->Memo1,
                                     window.form->currentFile(), path);
    } catch (const perceptron::PerceptronError&) {
      // A refused file is measured all the same.
    }
    QCoreApplication::processEvents();
    const long long peak = statusBytes("VmHWM");
    window.form->Memo1->clear();
    QCoreApplication::processEvents();
    held = statusBytes("VmRSS") - idle;
    std::printf("%lld %lld\n", peak - idle, held);
  } else {
    QGuiApplication::clipboard()->setText(pastedText());
    QCoreApplication::processEvents();
    // The copied text belongs to the clipboard before the paste: it is part of the idle window.
    idle = statusBytes("VmRSS");
    resetPeak();
    window.form->Memo2->setFocus();
    window.form->Memo2->paste();
    QCoreApplication::processEvents();
    const long long peak = statusBytes("VmHWM");
    held = statusBytes("VmRSS") - idle;
    std::printf("%lld %lld %d\n", peak - idle, held, window.refusals);
  }
  return 0;
}

std::string self;

void reportChild(benchmark::State& state, const std::string& what, const std::string& path,
                 double inputBytes) {
  for (auto _ : state) {
    const std::string command = "'" + self + "' --measure " + what + " '" + path + "'";
    FILE* child = ::popen(command.c_str(), "r");
    long long peak = -1;
    long long held = -1;
    if (child == nullptr || std::fscanf(child, "%lld %lld", &peak, &held) != 2) {
      state.SkipWithError("the measuring process gave no figures");
    }
    if (child != nullptr) ::pclose(child);
    constexpr double kMiB = 1 << 20;
    state.counters["input_MiB"] = inputBytes / kMiB;
    state.counters["peak_MiB"] = static_cast<double>(peak) / kMiB;
    state.counters["peak_x_input"] = static_cast<double>(peak) / inputBytes;
    state.counters["held_after_clear_MiB"] = static_cast<double>(held) / kMiB;
  }
}

double fileSize(const std::string& path) { return static_cast<double>(fs::file_size(path)); }

void BM_OpenPeak_LineFeeds(benchmark::State& state) {
  reportChild(state, "open", files().lineFeeds, fileSize(files().lineFeeds));
}
// Refused from its size before anything is read.
void BM_OpenPeak_1GiB(benchmark::State& state) {
  reportChild(state, "open", files().oversize, fileSize(files().oversize));
}
void BM_OpenPeak_FullSize(benchmark::State& state) {
  reportChild(state, "open", files().fullSize, fileSize(files().fullSize));
}
void BM_OpenPeak_LongLines(benchmark::State& state) {
  reportChild(state, "open", files().longLines, fileSize(files().longLines));
}
void BM_PastePeak_26MillionLines(benchmark::State& state) {
  // Its size as UTF-8, as a file of it would have.
  reportChild(state, "paste", "", 2.0 * kPastedLines);
}
BENCHMARK(BM_OpenPeak_LineFeeds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPeak_1GiB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPeak_FullSize)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPeak_LongLines)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PastePeak_26MillionLines)->Iterations(1)->Unit(benchmark::kMillisecond);

Window& window() {
  static Window instance;
  return instance;
}

void refuseOpen(benchmark::State& state, const std::string& path) {
  Window& w = window();
  for (auto _ : state) {
    try {
      perceptron::openPerceptronFile(w.form->state(), *w.form->Memo1, w.form->currentFile(), path);
      state.SkipWithError("the file was not refused");
    } catch (const perceptron::FileError&) {
    }
  }
}

void BM_RefuseOpen_1GiB(benchmark::State& state) { refuseOpen(state, files().oversize); }
BENCHMARK(BM_RefuseOpen_1GiB)->Unit(benchmark::kMicrosecond);

void BM_RefuseBufferLoad_1GiB(benchmark::State& state) {
  Window& w = window();
  const fs::path previous = fs::current_path();
  fs::current_path(files().folder);
  std::ofstream("buff.txt", std::ios::binary).close();
  fs::resize_file("buff.txt", fs::file_size(files().oversize));
  for (auto _ : state) {
    try {
      perceptron::loadVectorBuffer(*w.form->Memo1);
      state.SkipWithError("the buffer was not refused");
    } catch (const perceptron::PerceptronError&) {
    }
  }
  fs::current_path(previous);
}
BENCHMARK(BM_RefuseBufferLoad_1GiB)->Unit(benchmark::kMicrosecond);

// Floor of both: the stat that the size check rests on.
void BM_StatFloor(benchmark::State& state) {
  struct stat status {};
  for (auto _ : state) benchmark::DoNotOptimize(::stat(files().oversize.c_str(), &status));
}
BENCHMARK(BM_StatFloor)->Unit(benchmark::kMicrosecond);

// Refused by its line count, which takes reading it: 200 MiB of line feeds.
void BM_RefuseOpen_LineFeeds(benchmark::State& state) { refuseOpen(state, files().lineFeeds); }
BENCHMARK(BM_RefuseOpen_LineFeeds)->Unit(benchmark::kMillisecond);

// Floor: reading the same file, nothing else.
void BM_ReadLineFeedsFloor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(perceptron::readWholeFile(files().lineFeeds));
}
BENCHMARK(BM_ReadLineFeedsFloor)->Unit(benchmark::kMillisecond);

void BM_RefusePaste_26MillionLines(benchmark::State& state) {
  Window& w = window();
  QGuiApplication::clipboard()->setText(pastedText());
  w.form->Memo2->setPlainText(QStringLiteral("kept"));
  const int before = w.refusals;
  for (auto _ : state) w.form->Memo2->paste();
  if (w.refusals - before != static_cast<int>(state.iterations()) ||
      w.form->Memo2->toPlainText() != QStringLiteral("kept"))
    state.SkipWithError("the paste was not refused");
}
BENCHMARK(BM_RefusePaste_26MillionLines)->Unit(benchmark::kMillisecond);

// Floor: counting the line ends up to the first one beyond the bound, where the check stops.
void BM_CountPastedLinesFloor(benchmark::State& state) {
  const QStringView text = QStringView(pastedText()).left(2 * (1'000'000 + 1));
  for (auto _ : state) benchmark::DoNotOptimize(text.count(u'\n'));
}
BENCHMARK(BM_CountPastedLinesFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 4 && std::string(argv[1]) == "--measure") return measure(argv[2], argv[3]);
  self = fs::read_symlink("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
