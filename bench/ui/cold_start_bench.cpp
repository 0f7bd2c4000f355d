// SPDX-License-Identifier: GPL-3.0-or-later
// Cold start to the painted window: the editor's start against a bare QMainWindow of the same
// size, each a fresh process of cold_start_probe (in the same folder as this program).

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

std::string probePath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cold_start_probe")
      .string();
}

void startProbe(benchmark::State& state, const char* mode) {
  const std::string probe = probePath();
  for (auto _ : state) {
    char* arguments[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(mode), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, probe.c_str(), nullptr, nullptr, arguments, environ) != 0) {
      state.SkipWithError("cold_start_probe cannot be started");
      return;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("cold_start_probe failed");
      return;
    }
  }
}

void BM_EditorColdStart(benchmark::State& state) { startProbe(state, "editor"); }
BENCHMARK(BM_EditorColdStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

void BM_BareMainWindowColdStart(benchmark::State& state) { startProbe(state, "bare"); }
BENCHMARK(BM_BareMainWindowColdStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
