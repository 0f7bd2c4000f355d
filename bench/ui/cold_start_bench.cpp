// SPDX-License-Identifier: GPL-3.0-or-later
// Cold start to the painted window: the editor's start against a bare QMainWindow of the same
// size, each a fresh process of cold_start_probe (in the same folder as this program).

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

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

// The time from the spawn to the first painted window, which the probe reads off the same
// clock; what the process does after it (its windows taken down, its memory given back) is
// not part of the start and is shown apart, as the time to the process's end.
void startProbe(benchmark::State& state, const char* mode) {
  const std::string probe = probePath();
  double toExit = 0;
  for (auto _ : state) {
    int output[2];
    if (::pipe(output) != 0) {
      state.SkipWithError("no pipe for cold_start_probe");
      return;
    }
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
      state.SkipWithError("cold_start_probe cannot be started");
      return;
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || painted <= started) {
      state.SkipWithError("cold_start_probe failed");
      return;
    }
    state.SetIterationTime(static_cast<double>(painted - started) / 1e9);
    toExit += static_cast<double>(ended - started) / 1e6;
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

}  // namespace

BENCHMARK_MAIN();
