// SPDX-License-Identifier: GPL-3.0-or-later
// The set of real size (bench/large_set.py writes it): its reading beside the bare read of its
// bytes, and its ten epochs of training in memory, as the batch tool trains them.
//
//   large_set_bench --set=FILE.csv [benchmark flags]
//   large_set_bench --set=FILE.csv --write_split=SPLIT   (the training and test examples, for
//                                                         the peer script)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/epoch_training.h"
#include "core/example_split.h"
#include "storage/example_file.h"
#include "storage/line_file.h"
#include "tests/support/set_training.h"

namespace perceptron {
namespace {

// The command line is split in main: the set's path goes into one string shared by the whole
// process, and the words it does not know go on to the benchmark library. The path must be stored
// before anything else runs, because the benchmarks and writeSplit all fetch it from there. A run
// either writes the split and ends or measures, never both.
std::string& setPath() {
  static std::string path;
  return path;
}

// Training and writeSplit both take their options here, so the seed and the test share cannot
// drift apart between them.
EpochOptions tenEpochs() {
  EpochOptions options;  // the batch tool's: seed 1, 30 % held out
  options.epochs = 10;
  return options;
}

void BM_ReadLargeSet(benchmark::State& state) {
  std::size_t examples = 0;
  for (auto _ : state) {
    // The set dies with each iteration, so freeing it is timed too, and its size is copied out for
    // the counter.
    const ExampleSet set = readExampleFile(setPath(), 0);
    examples = set.size();
    benchmark::DoNotOptimize(set.inputs.data());
  }
  state.counters["examples"] = static_cast<double>(examples);
}
BENCHMARK(BM_ReadLargeSet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The floor: the file's bytes into memory, nothing parsed.
void BM_ReadBytesFloor(benchmark::State& state) {
  LineFileLimits limits;
  limits.bytes = kLargestExampleFile;
  for (auto _ : state) {
    const std::string bytes = readWholeFile(setPath(), FinalLink::Follow, limits);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadBytesFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_TrainTenEpochs(benchmark::State& state) {
  // Read once before the loop, so the training time holds no parsing.
  const ExampleSet set = readExampleFile(setPath(), 0);
  double accuracy = 0;
  for (auto _ : state) {
    testing::Silent monitor;
    const SetTrainingResult result =
        trainOnSet(set, nullptr, testing::heavisideRule(), tenEpochs(), {}, monitor);
    accuracy = result.test.accuracy();
  }
  state.counters["test_accuracy_percent"] = accuracy * 100;
}
BENCHMARK(BM_TrainTenEpochs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Writes two lines, training first and then test, with a space after each index: training {2, 0}
// and test {1} give "2 0 " and "1 ". A file that cannot be opened ends the process with status 1.
void writeSplit(const char* path) {
  const ExampleSet set = readExampleFile(setPath(), 0);
  ShuffleGenerator random(tenEpochs().seed);
  const ExampleSplit split = splitExamples(set, tenEpochs().testShare, random);
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) std::exit(1);
  for (const auto* part : {&split.training, &split.test}) {
    for (const std::size_t example : *part) std::fprintf(out, "%zu ", example);
    std::fputc('\n', out);
  }
  std::fclose(out);
}

}  // namespace
}  // namespace perceptron

int main(int argc, char** argv) {
  constexpr std::string_view kSetFlag = "--set=";
  constexpr std::string_view kSplitFlag = "--write_split=";
  std::vector<char*> rest;
  const char* split = nullptr;
  // Starts at 0 so that the program's name becomes rest[0], where Initialize expects it. If a flag
  // is repeated, the last one wins.
  for (int k = 0; k < argc; ++k) {
    const std::string_view word(argv[k]);
    if (word.starts_with(kSetFlag)) {
      perceptron::setPath() = std::string(word.substr(kSetFlag.size()));
    } else if (word.starts_with(kSplitFlag)) {
      // Points into argv itself, so the path stays alive and null-terminated for fopen.
      split = argv[k] + kSplitFlag.size();
    } else {
      rest.push_back(argv[k]);
    }
  }
  // An empty "--set=" counts as missing too.
  if (perceptron::setPath().empty()) {
    std::fprintf(stderr, "large_set_bench: --set=FILE.csv is needed (bench/large_set.py)\n");
    return 2;
  }
  if (split != nullptr) {
    perceptron::writeSplit(split);
    return 0;
  }
  int count = static_cast<int>(rest.size());
  // Initialize takes out the flags it knows and lowers count; whatever remains is reported and
  // ends the run with status 1.
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
