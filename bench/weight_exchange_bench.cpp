// SPDX-License-Identifier: GPL-3.0-or-later
// Export and import of the largest perceptron's weights, 1000 x 1000, each next to its floor in
// the same run: .npy against the same 8 MB written (and flushed, as a safe replacement must) with
// one write call or read with one read call; .csv against the program's own Save As and Open of
// the same weights. The weights are random reals of 15 significant digits.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "storage/current_file.h"
#include "storage/perceptron_file.h"
#include "storage/weight_exchange.h"
#include "tests/support/memory_text_list.h"

namespace perceptron {
namespace {

// Times weight export, import, save and open on one fixed set of weights, beside bare system calls
// that move the same amount of data. The shared Workspace draws the weights once and writes them
// in all three formats, so a reading benchmark finds its input even when the exporting ones are
// filtered out. Writing benchmarks use separate out.* and floor.bin names and leave those inputs
// untouched. Each benchmark asks for its path before its timed loop, which keeps the costly set-up
// out of the measurement.
class Workspace {
 public:
  Workspace() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "weights-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so folder_ may be taken from pattern only
    // after this call.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    // Set before any weight is turned into text, because the numberFromText call below is told to
    // expect a point.
    setDecimalSeparator('.');
    state_->PerceptronName = "benchmark";
    state_->LearningRate = 1;
    state_->Accuracy = 0.0001;
    state_->NeuronCount = kMaxNeurons;
    state_->AxonCount = kMaxAxons;
    // A fixed seed gives the same weights on every run of one build, so timings stay comparable.
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> magnitude(-6, 6);
    // Going through text and back leaves each weight at the value its printed form stands for. The
    // magnitude stays within 10 * 10^6 = 1e7.
    for (int row = 1; row <= kMaxNeurons; ++row)
      for (int column = 1; column <= kMaxAxons; ++column)
        state_->Weights(row, column) =
            numberFromText(generalText(mantissa(engine) * std::pow(10.0, magnitude(engine))), '.');
    exportWeights(*state_, {}, path("weights.npy"));
    exportWeights(*state_, {}, path("weights.csv"));
    testing::MemoryTextList map;
    CurrentFile file;
    saveAsPerceptronFile(*state_, map, file, path("weights.prc"));
  }
  ~Workspace() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string path(const char* name) const { return (folder_ / name).string(); }
  const PerceptronState& state() const { return *state_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<PerceptronState> state_ = std::make_unique<PerceptronState>();
};

Workspace& workspace() {
  // Built on the first call and destroyed after main returns, which removes the folder; an abort
  // skips that and leaves it behind.
  static Workspace instance;
  return instance;
}

void BM_ExportNpy(benchmark::State& run) {
  const std::string path = workspace().path("out.npy");
  // From the second pass on, the export replaces the file the previous pass left.
  for (auto _ : run) exportWeights(workspace().state(), {}, path);
}

void BM_ImportNpy(benchmark::State& run) {
  const std::string path = workspace().path("weights.npy");
  // The imported result is a temporary, so freeing it is timed too.
  for (auto _ : run) benchmark::DoNotOptimize(importWeights(path).weights.data());
}

// The 8 MB of doubles in one write call to a new file, flushed to disk or not.
void BM_WriteFloor(benchmark::State& run) {
  const bool flush = run.range(0) != 0;
  const std::string path = workspace().path("floor.bin");
  std::vector<double> cells(std::size_t{kMaxNeurons} * kMaxAxons);
  // Rows count from 1 but cells from 0: row 2 lands at index 1 * kMaxAxons.
  for (int row = 1; row <= kMaxNeurons; ++row)
    std::memcpy(&cells[std::size_t(row - 1) * kMaxAxons], workspace().state().Weights.row(row),
                kMaxAxons * sizeof(double));
  const std::size_t bytes = cells.size() * sizeof(double);
  for (auto _ : run) {
    ::unlink(path.c_str());
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed open is caught here as well, since write then returns -1, which differs from bytes.
    if (::write(out, cells.data(), bytes) != static_cast<ssize_t>(bytes)) std::abort();
    if (flush) ::fsync(out);
    ::close(out);
  }
}

// The same 8 MB read with one read call into a buffer of their size.
void BM_ReadFloor(benchmark::State& run) {
  const std::string path = workspace().path("weights.npy");
  const std::size_t bytes = std::filesystem::file_size(path);
  for (auto _ : run) {
    // The file size includes the .npy header and the division rounds down, so the extra element
    // covers a remainder: 20 bytes give 2 + 1 doubles, room for 24.
    std::vector<double> cells(bytes / sizeof(double) + 1);
    const int in = ::open(path.c_str(), O_RDONLY);
    if (::read(in, cells.data(), bytes) != static_cast<ssize_t>(bytes)) std::abort();
    ::close(in);
    benchmark::DoNotOptimize(cells.data());
  }
}

void BM_ExportCsv(benchmark::State& run) {
  const std::string path = workspace().path("out.csv");
  for (auto _ : run) exportWeights(workspace().state(), {}, path);
}

void BM_ImportCsv(benchmark::State& run) {
  const std::string path = workspace().path("weights.csv");
  for (auto _ : run) benchmark::DoNotOptimize(importWeights(path).weights.data());
}

void BM_SaveAs(benchmark::State& run) {
  const std::string path = workspace().path("out.prc");
  testing::MemoryTextList map;
  CurrentFile file;
  for (auto _ : run) saveAsPerceptronFile(workspace().state(), map, file, path);
}

void BM_Open(benchmark::State& run) {
  const std::string path = workspace().path("weights.prc");
  auto state = std::make_unique<PerceptronState>();
  testing::MemoryTextList map;
  CurrentFile file;
  for (auto _ : run) {
    openPerceptronFile(*state, map, file, path);
    // Indices start at 1, so this is the last cell of the matrix.
    benchmark::DoNotOptimize(state->Weights(1000, 1000));
  }
}

// Wall-clock time is used because waiting for the disk, above all in fsync, takes hardly any
// processor time.
BENCHMARK(BM_ExportNpy)->Unit(benchmark::kMillisecond)->UseRealTime();
// Argument 1 runs with the flush, 0 without it.
BENCHMARK(BM_WriteFloor)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportNpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveAs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace perceptron

BENCHMARK_MAIN();
