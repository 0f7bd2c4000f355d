// SPDX-License-Identifier: GPL-3.0-or-later
// Cold start to the painted window: the editor's start against a bare QMainWindow of the same
// size, each a fresh process of cold_start_probe (in the same folder as this program).

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string probePath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cold_start_probe")
      .string();
}

std::int64_t monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

struct ColdStart {
  double toPaintMs = 0;
  double toExitMs = 0;
};

// The time from the spawn to the first painted window, which the probe reads off the same
// clock; what the process does after it (its windows taken down, its memory given back) is
// not part of the start and is given apart, as the time to the process's end.
std::optional<ColdStart> startProbeOnce(const std::string& probe, const char* mode) {
  int output[2];
  if (::pipe(output) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  char* arguments[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(mode), nullptr};
  pid_t child = 0;
  const std::int64_t started = monotonicNanoseconds();
  const int spawned = posix_spawn(&child, probe.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  if (spawned != 0) {
    ::close(output[0]);
    return std::nullopt;
  }
  std::string text;
  char buffer[64];
  for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  ::close(output[0]);
  int status = 0;
  waitpid(child, &status, 0);
  const std::int64_t ended = monotonicNanoseconds();
  const long long painted = std::atoll(text.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || painted <= started) return std::nullopt;
  return ColdStart{static_cast<double>(painted - started) / 1e6,
                   static_cast<double>(ended - started) / 1e6};
}

void startProbe(benchmark::State& state, const char* mode) {
  const std::string probe = probePath();
  double toExit = 0;
  for (auto _ : state) {
    const std::optional<ColdStart> start = startProbeOnce(probe, mode);
    if (!start) {
      state.SkipWithError("cold_start_probe failed");
      return;
    }
    state.SetIterationTime(start->toPaintMs / 1e3);
    toExit += start->toExitMs;
  }
  state.counters["to_exit_ms"] = toExit / static_cast<double>(state.iterations());
}

void BM_EditorColdStart(benchmark::State& state) { startProbe(state, "editor"); }
BENCHMARK(BM_EditorColdStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_BareMainWindowColdStart(benchmark::State& state) { startProbe(state, "bare"); }
BENCHMARK(BM_BareMainWindowColdStart)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The editor and the bare window started in turns, so that both meet the same moments of a
// shared machine's load: the medians of each and their ratio, the figure the start is judged by.
void BM_EditorAgainstBareInTurns(benchmark::State& state) {
  const std::string probe = probePath();
  std::vector<double> editor;
  std::vector<double> bare;
  for (auto _ : state) {
    const bool editorFirst = editor.size() % 2 == 0;
    const std::optional<ColdStart> first = startProbeOnce(probe, editorFirst ? "editor" : "bare");
    const std::optional<ColdStart> second = startProbeOnce(probe, editorFirst ? "bare" : "editor");
    if (!first || !second) {
      state.SkipWithError("cold_start_probe failed");
      return;
    }
    editor.push_back(editorFirst ? first->toPaintMs : second->toPaintMs);
    bare.push_back(editorFirst ? second->toPaintMs : first->toPaintMs);
    state.SetIterationTime(editor.back() / 1e3);
  }
  state.counters["editor_ms"] = median(editor);
  state.counters["bare_ms"] = median(bare);
  state.counters["ratio"] = median(editor) / median(bare);
}
BENCHMARK(BM_EditorAgainstBareInTurns)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(31);

}  // namespace

BENCHMARK_MAIN();
