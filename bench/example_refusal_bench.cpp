// SPDX-License-Identifier: GPL-3.0-or-later
// The memory and the time of the example reader's two refusals of an oversize file: a first
// line of a quarter of a gibibyte of commas ("входов 268435455 …", packed and plain), and a
// gzip stream that unpacks beyond 256 MiB. Each refusal runs in a child process of its own, so
// that its peak resident memory is its own: the counter peak_MiB is the child's high-water mark
// above what it held when it started, and bound_MiB the file bound, the floor the peak is held
// to (the target is at most 1.1 times it). The floor of the time is the reading alone, in the
// same run: the file read and unpacked into a scrap buffer, nothing kept, and for the stream of
// many lines, which the reader must hold, the same with the text held up to the bound.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/errors.h"
#include "storage/example_file.h"
#include "storage/line_file.h"

namespace {

using namespace perceptron;

constexpr double kMebibyte = 1024.0 * 1024.0;

// Writes `total` bytes of `byte`, then `last`, packed with gzip into `path`, a mebibyte at a
// time, so that the benchmark itself never holds the unpacked text.
void writePacked(const std::string& path, char byte, std::size_t total, std::string_view last) {
  gzFile out = gzopen(path.c_str(), "wb1");
  const std::string chunk(1 << 20, byte);
  for (std::size_t left = total; left > 0;) {
    const std::size_t part = std::min(left, chunk.size());
    gzwrite(out, chunk.data(), static_cast<unsigned>(part));
    left -= part;
  }
  gzwrite(out, last.data(), static_cast<unsigned>(last.size()));
  gzclose(out);
}

void writePackedLines(const std::string& path, std::string_view line, std::size_t total) {
  gzFile out = gzopen(path.c_str(), "wb1");
  std::string chunk;
  while (chunk.size() < (1 << 20)) chunk += line;
  for (std::size_t written = 0; written < total; written += chunk.size())
    gzwrite(out, chunk.data(), static_cast<unsigned>(chunk.size()));
  gzclose(out);
}

void writePlain(const std::string& path, char byte, std::size_t total, std::string_view last) {
  std::ofstream out(path, std::ios::binary);
  const std::string chunk(1 << 20, byte);
  for (std::size_t left = total; left > 0;) {
    const std::size_t part = std::min(left, chunk.size());
    out.write(chunk.data(), static_cast<std::streamsize>(part));
    left -= part;
  }
  out << last;
}

struct Files {
  std::filesystem::path folder;
  std::string wideLinePacked;  // 268,435,454 commas and a 1: one cell short of the bound
  std::string wideLinePlain;   // 100 MB of commas
  std::string bomb;            // 512 MiB of zeros in one line, packed
  std::string lineBomb;        // 512 MiB of lines "0,1", packed
  Files() {
    folder = std::filesystem::temp_directory_path() /
             ("example-refusal-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    wideLinePacked = (folder / "wide.csv.gz").string();
    wideLinePlain = (folder / "wide.csv").string();
    bomb = (folder / "bomb.csv.gz").string();
    lineBomb = (folder / "lines.csv.gz").string();
    writePacked(wideLinePacked, ',', kLargestExampleFile - 2, "1");
    writePlain(wideLinePlain, ',', 100'000'000, "1");
    writePacked(bomb, '0', 2 * kLargestExampleFile, "\n");
    writePackedLines(lineBomb, "0,1\n", 2 * kLargestExampleFile);
  }
  ~Files() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

const Files& files() {
  static const Files made;
  return made;
}

long residentKibibytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(field)) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
  return 0;
}

// The child's answer through a pipe: its own peak above its start, in KiB, and the time.
struct ChildFigures {
  long peakKibibytes = 0;
  double seconds = 0;
  bool refused = false;
};

template <class Work>
ChildFigures inChild(Work work) {
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    ChildFigures figures;
    const long start = residentKibibytes("VmRSS:");
    const auto begin = std::chrono::steady_clock::now();
    figures.refused = work();
    figures.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    figures.peakKibibytes = residentKibibytes("VmHWM:") - start;
    if (::write(fds[1], &figures, sizeof figures) != sizeof figures) ::_exit(2);
    ::_exit(0);
  }
  ::close(fds[1]);
  ChildFigures figures;
  if (::read(fds[0], &figures, sizeof figures) != sizeof figures) std::abort();
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return figures;
}

bool refuses(const std::string& path) {
  try {
    readExampleFile(path, 0);
  } catch (const PerceptronError&) {
    return true;
  }
  return false;
}

// The reading alone: the file into memory and, when packed, through inflate into a scrap
// buffer, up to `most` unpacked bytes.
bool readOnly(const std::string& path, std::size_t most, bool hold = false) {
  const std::string bytes = readWholeFile(path, FinalLink::Follow, {kLargestExampleFile});
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0x1F) return true;
  z_stream stream{};
  inflateInit2(&stream, 16 + MAX_WBITS);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  static char scrap[1 << 16];
  std::string held;
  if (hold) held.reserve(most);
  std::size_t unpacked = 0;
  int status = Z_OK;
  while (status == Z_OK && unpacked < most) {
    stream.next_out = reinterpret_cast<Bytef*>(scrap);
    stream.avail_out = sizeof scrap;
    status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = sizeof scrap - stream.avail_out;
    if (hold) held.append(scrap, std::min(produced, most - unpacked));
    unpacked += produced;
  }
  benchmark::DoNotOptimize(held.data());
  inflateEnd(&stream);
  return true;
}

void report(benchmark::State& state, const ChildFigures& figures, bool refusal) {
  state.SetIterationTime(figures.seconds);
  state.counters["peak_MiB"] = static_cast<double>(figures.peakKibibytes) / 1024.0;
  state.counters["bound_MiB"] = static_cast<double>(kLargestExampleFile) / kMebibyte;
  state.counters["peak_per_bound"] = static_cast<double>(figures.peakKibibytes) * 1024.0 /
                                     static_cast<double>(kLargestExampleFile);
  if (refusal && !figures.refused) state.SkipWithError("the file was not refused");
}

void BM_RefuseWideLinePacked(benchmark::State& state) {
  const std::string& path = files().wideLinePacked;
  for (auto _ : state) report(state, inChild([&] { return refuses(path); }), true);
}
void BM_ReadWideLinePackedFloor(benchmark::State& state) {
  const std::string& path = files().wideLinePacked;
  for (auto _ : state)
    report(state, inChild([&] { return readOnly(path, kLargestExampleFile); }), false);
}
void BM_RefuseWideLinePlain(benchmark::State& state) {
  const std::string& path = files().wideLinePlain;
  for (auto _ : state) report(state, inChild([&] { return refuses(path); }), true);
}
void BM_ReadWideLinePlainFloor(benchmark::State& state) {
  const std::string& path = files().wideLinePlain;
  for (auto _ : state)
    report(state, inChild([&] { return readOnly(path, kLargestExampleFile); }), false);
}
void BM_RefuseGzipBomb(benchmark::State& state) {
  const std::string& path = files().bomb;
  for (auto _ : state) report(state, inChild([&] { return refuses(path); }), true);
}
void BM_ReadGzipBombToTheBoundFloor(benchmark::State& state) {
  const std::string& path = files().bomb;
  for (auto _ : state)
    report(state, inChild([&] { return readOnly(path, kLargestExampleFile); }), false);
}

void BM_RefuseGzipBombOfLines(benchmark::State& state) {
  const std::string& path = files().lineBomb;
  for (auto _ : state) report(state, inChild([&] { return refuses(path); }), true);
}
void BM_ReadGzipBombOfLinesToTheBoundFloor(benchmark::State& state) {
  const std::string& path = files().lineBomb;
  for (auto _ : state)
    report(state, inChild([&] { return readOnly(path, kLargestExampleFile); }), false);
}

// The same reading with the text held up to the bound, as the reader must hold it.
void BM_HoldGzipBombOfLinesToTheBoundFloor(benchmark::State& state) {
  const std::string& path = files().lineBomb;
  for (auto _ : state)
    report(state, inChild([&] { return readOnly(path, kLargestExampleFile, true); }), false);
}

BENCHMARK(BM_RefuseWideLinePacked)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWideLinePackedFloor)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseWideLinePlain)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWideLinePlainFloor)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseGzipBomb)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGzipBombToTheBoundFloor)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RefuseGzipBombOfLines)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGzipBombOfLinesToTheBoundFloor)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoldGzipBombOfLinesToTheBoundFloor)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
