// SPDX-License-Identifier: GPL-3.0-or-later
// Open and Save As of the largest perceptron, 1000 x 1000 (1,000,007 lines), each next to its
// floor: the same bytes read and converted, or converted and written, by the bare standard
// library. Two weight fills: the start-up whole numbers and random reals of 15 digits.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/open_floor.h"
#include "core/line_buffer.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "core/ports.h"
#include "core/random_sequence.h"
#include "core/weight_fill.h"
#include "storage/current_file.h"
#include "storage/line_file.h"
#include "storage/perceptron_file.h"
#include "storage/perceptron_text.h"
#include "tests/support/memory_text_list.h"

namespace perceptron {
namespace {

enum Fill { kStartupFill = 0, kRandomReals = 1 };

class Workspace {
 public:
  Workspace() {
    std::string pattern = (std::filesystem::temp_directory_path() / "prc-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    setDecimalSeparator('.');
    for (Fill fill : {kStartupFill, kRandomReals}) {
      states_[fill] = std::make_unique<PerceptronState>();
      PerceptronState& state = *states_[fill];
      state.PerceptronName = "benchmark";
      state.LearningRate = 1;
      state.Accuracy = 0.0001;
      state.NeuronCount = kMaxNeurons;
      state.AxonCount = kMaxAxons;
      RandomSequence random;
      fillStartupWeights(state, random);
      if (fill == kRandomReals) {
        // Fifteen significant digits at magnitudes from 1E-6 to 1E6, in fixed and scientific
        // form: about 20 bytes a line with its CR LF, 19.7 MB in all.
        std::mt19937_64 engine(7);
        std::uniform_real_distribution<double> mantissa(-10, 10);
        std::uniform_int_distribution<int> magnitude(-6, 6);
        for (int row = 1; row <= kMaxNeurons; ++row)
          for (int column = 1; column <= kMaxAxons; ++column)
            state.Weights(row, column) = mantissa(engine) * std::pow(10.0, magnitude(engine));
      }
      testing::MemoryTextList map;
      CurrentFile file;
      saveAsPerceptronFile(state, map, file, filePath(fill));
    }
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string filePath(Fill fill) const {
    return (folder_ / (fill == kStartupFill ? "startup.prc" : "reals.prc")).string();
  }
  std::string scratchPath() const { return (folder_ / "scratch.prc").string(); }
  const PerceptronState& state(Fill fill) const { return *states_[fill]; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<PerceptronState> states_[2];
};

Workspace& workspace() {
  static Workspace instance;
  return instance;
}

void setBytes(benchmark::State& run, const std::string& path) {
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) *
                        static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_Open(benchmark::State& run) {
  const Fill fill = static_cast<Fill>(run.range(0));
  const std::string path = workspace().filePath(fill);
  setDecimalSeparator('.');
  auto state = std::make_unique<PerceptronState>();
  testing::MemoryTextList map;
  CurrentFile file;
  for (auto _ : run) {
    openPerceptronFile(*state, map, file, path);
    benchmark::DoNotOptimize(state->Weights(1000, 1000));
  }
  setBytes(run, path);
}

// The same file read in one go, split at its line ends, and every number line converted.
void BM_OpenFloor(benchmark::State& run) {
  const Fill fill = static_cast<Fill>(run.range(0));
  const std::string path = workspace().filePath(fill);
  std::vector<double> values(kMaxNeurons * kMaxAxons + 6);
  for (auto _ : run) {
    bench::readNumbersTheBareWay(path, values);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  setBytes(run, path);
}

// The peer: numpy's loadtxt of the same numbers, one per line, timed inside Python so that
// the interpreter's start is left out. Needs python3-numpy; skipped without it.
void BM_NumpyLoadtxt(benchmark::State& run) {
  const Fill fill = static_cast<Fill>(run.range(0));
  const PerceptronState& state = workspace().state(fill);
  const std::string numbers = workspace().scratchPath() + ".numbers";
  {
    std::FILE* out = std::fopen(numbers.c_str(), "wb");
    char text[64];
    for (int row = 1; row <= kMaxNeurons; ++row)
      for (int column = 1; column <= kMaxAxons; ++column) {
        char* end = writeGeneralText(text, state.Weights(row, column));
        *end++ = '\n';
        std::fwrite(text, 1, static_cast<std::size_t>(end - text), out);
      }
    std::fclose(out);
  }
  const std::string command =
      "/usr/bin/python3 -c 'import sys, time, numpy; t = time.perf_counter(); "
      "numpy.loadtxt(sys.argv[1]); print(time.perf_counter() - t)' " +
      numbers + " 2>/dev/null";
  for (auto _ : run) {
    std::FILE* python = ::popen(command.c_str(), "r");
    double seconds = -1;
    if (python == nullptr || std::fscanf(python, "%lf", &seconds) != 1) seconds = -1;
    if (python != nullptr) ::pclose(python);
    if (seconds < 0) {
      run.SkipWithError("python3-numpy is not installed");
      break;
    }
    run.SetIterationTime(seconds);
  }
  std::remove(numbers.c_str());
}

void BM_SaveAs(benchmark::State& run) {
  const Fill fill = static_cast<Fill>(run.range(0));
  const PerceptronState& state = workspace().state(fill);
  const std::string path = workspace().scratchPath();
  setDecimalSeparator('.');
  testing::MemoryTextList map;
  CurrentFile file;
  for (auto _ : run) saveAsPerceptronFile(state, map, file, path);
  setBytes(run, path);
}

std::string bareText(const PerceptronState& state) {
  std::string text;
  text.reserve(kMaxNeurons * kMaxAxons * 24);
  char number[32];
  text += state.PerceptronName;
  text += "\r\n0\r\n0\r\n1\r\n0.0001\r\n1000\r\n1000\r\n";
  for (int row = 1; row <= kMaxNeurons; ++row) {
    const double* weights = state.Weights.row(row);
    for (int column = 0; column < kMaxAxons; ++column) {
      const auto written = std::to_chars(number, number + sizeof number, weights[column],
                                         std::chars_format::general, 15);
      text.append(number, written.ptr);
      text += "\r\n";
    }
  }
  return text;
}

// Every weight converted by to_chars and the bytes written with one call, with and without
// the flush to disk that a safe replacement needs.
void BM_SaveFloor(benchmark::State& run) {
  const Fill fill = static_cast<Fill>(run.range(0));
  const bool flush = run.range(1) != 0;
  const PerceptronState& state = workspace().state(fill);
  const std::string path = workspace().scratchPath();
  for (auto _ : run) {
    const std::string text = bareText(state);
    // A new file each time: rewriting a truncated one makes the file system flush it on close.
    ::unlink(path.c_str());
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(out, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
    if (flush) ::fsync(out);
    ::close(out);
  }
  setBytes(run, path);
}

// The parts of Open and Save As on their own: the file into lines, the lines into the state,
// the state into lines.
void BM_LoadLines(benchmark::State& run) {
  const std::string path = workspace().filePath(static_cast<Fill>(run.range(0)));
  for (auto _ : run) benchmark::DoNotOptimize(loadLineFile(path));
  setBytes(run, path);
}

void BM_ReadText(benchmark::State& run) {
  const std::string path = workspace().filePath(static_cast<Fill>(run.range(0)));
  setDecimalSeparator('.');
  testing::MemoryTextList map;
  map.setLines(loadLineFile(path));
  auto state = std::make_unique<PerceptronState>();
  for (auto _ : run) readPerceptronText(*state, map);
}

void BM_WriteText(benchmark::State& run) {
  const PerceptronState& state = workspace().state(static_cast<Fill>(run.range(0)));
  setDecimalSeparator('.');
  testing::MemoryTextList map;
  for (auto _ : run) writePerceptronText(state, map);
}

BENCHMARK(BM_Open)->ArgName("reals")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloor)->ArgName("reals")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumpyLoadtxt)
    ->ArgName("reals")
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAs)->ArgName("reals")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFloor)
    ->ArgNames({"reals", "fsync"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLines)->ArgName("reals")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadText)->ArgName("reals")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteText)->ArgName("reals")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace perceptron

BENCHMARK_MAIN();
