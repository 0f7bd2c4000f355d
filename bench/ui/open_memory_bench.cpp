// SPDX-License-Identifier: GPL-3.0-or-later
// Memory of Open and the map: how far the peak resident size rises above the empty window when
// the user opens a perceptron file through the open dialog and then double-clicks the map, for
// four sizes of file (random reals as Save As writes them), each in a fresh process of this
// program. The rises are fitted as fixed + k x the file's size, and the fixed part is split into
// what the file dialog takes and what the rest of the Open takes.
//
//   QT_QPA_PLATFORM=offscreen build/default/bench/open_memory_bench [runs] [square]
//
// The sizes are 1000 neurons of 250, 500, 750 and 1000 axons, so that what grows with the neuron
// count alone (the undo step of the Open keeps whole rows) is part of the fixed cost; with
// "square" they are 250 x 250 up to 1000 x 1000. Each size is run `runs` times (3 unless told)
// and its median taken. The peak is the kernel's
// VmHWM, reset to the present size (/proc/self/clear_refs) once the empty window is painted.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/perceptron_state.h"
#include "storage/current_file.h"
#include "storage/perceptron_file.h"
#include "tests/support/memory_text_list.h"
#include "ui/common/error_box.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/text_view.h"

extern char** environ;

namespace {

// A field of /proc/self/status, in kB.
long statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  long value = -1;
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) {
      value = std::strtol(line.c_str() + std::char_traits<char>::length(field), nullptr, 10);
      break;
    }
  }
  return value;
}

void resetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

void settle() {
  for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
}

// One size: the empty window painted, the peak reset, then Open through its dialog answered
// with `path`, then the map. Prints the rise at the dialog's answer and the rise in all, in kB.
int measureChild(int argc, char** argv, const std::string& path) {
  QApplication app(argc, argv);
  ErrorBox errorBox;
  errorBox.setPresenter([](QWidget*, const QString& text) {
    std::fprintf(stderr, "error box: %s\n", qPrintable(text));
    std::abort();
  });
  TForm1 form(errorBox);
  form.show();
  settle();
  resetPeak();
  const long base = statusKb("VmRSS:");
  long atAnswer = -1;
  // The dialog is answered as the user does: the file chosen in it and the dialog accepted.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    answer.stop();
    dialog->selectFile(QString::fromStdString(path));
    atAnswer = statusKb("VmHWM:");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  answer.start(1);
  form.N3Click();
  settle();
  if (form.Memo1->lineCount() < 8) {
    std::fprintf(stderr, "the file did not open\n");
    return 1;
  }
  const long afterOpen = statusKb("VmHWM:");
  form.Memo1DblClick();
  settle();
  const long peak = statusKb("VmHWM:");
  std::printf("%ld %ld %ld\n", atAnswer - base, afterOpen - base, peak - base);
  return 0;
}

std::string writeFile(const std::filesystem::path& folder, int neurons, int axons) {
  auto state = std::make_unique<perceptron::PerceptronState>();
  state->NeuronCount = neurons;
  state->AxonCount = axons;
  state->Delay = 0.5;
  state->Slope = 1;
  state->LearningRate = 0.1;
  state->Accuracy = 0.001;
  state->PerceptronName = "Тест";
  std::mt19937_64 random(neurons * 7919 + axons);
  std::uniform_real_distribution<double> uniform(-1, 1);
  for (int i = 1; i <= neurons; ++i)
    for (int j = 1; j <= axons; ++j) state->Weights(i, j) = uniform(random);
  const std::string path =
      (folder / ("p" + std::to_string(neurons) + "x" + std::to_string(axons) + ".prc")).string();
  perceptron::testing::MemoryTextList map;
  perceptron::CurrentFile file;
  perceptron::saveAsPerceptronFile(*state, map, file, path);
  return path;
}

struct Rise {
  double dialogKb = 0;
  double openKb = 0;
  double totalKb = 0;
};

bool runChild(const std::string& self, const std::string& path, Rise& rise) {
  int output[2];
  if (::pipe(output) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  char* arguments[] = {const_cast<char*>(self.c_str()), const_cast<char*>("--child"),
                       const_cast<char*>(path.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  if (spawned != 0) {
    ::close(output[0]);
    return false;
  }
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  ::close(output[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  return std::sscanf(text.c_str(), "%lf %lf %lf", &rise.dialogKb, &rise.openKb, &rise.totalKb) == 3;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--child") return measureChild(1, argv, argv[2]);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const bool square = argc > 2 && std::string(argv[2]) == "square";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("open_memory_bench." + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);

  const int axonCounts[] = {250, 500, 750, 1000};
  std::vector<std::string> paths;
  std::vector<double> fileMb;
  for (const int axons : axonCounts) {
    paths.push_back(writeFile(folder, square ? axons : 1000, axons));
    fileMb.push_back(static_cast<double>(std::filesystem::file_size(paths.back())) / 1e6);
  }
  // The sizes take turns, so that each meets the same moments of the machine's load.
  std::vector<std::vector<double>> totals(paths.size()), opens(paths.size()), dialogs(paths.size());
  for (int run = 0; run < runs; ++run) {
    for (std::size_t k = 0; k < paths.size(); ++k) {
      Rise rise;
      if (!runChild(self, paths[k], rise)) {
        std::fprintf(stderr, "the run for %s failed\n", paths[k].c_str());
        std::filesystem::remove_all(folder);
        return 1;
      }
      totals[k].push_back(rise.totalKb * 1024 / 1e6);
      opens[k].push_back(rise.openKb * 1024 / 1e6);
      dialogs[k].push_back(rise.dialogKb * 1024 / 1e6);
    }
  }
  std::filesystem::remove_all(folder);

  std::printf("%-12s %10s %12s %12s %12s %12s\n", "perceptron", "file MB", "rise MB", "dialog MB",
              "Open MB", "rise/file");
  std::vector<double> rise(paths.size()), dialog(paths.size());
  for (std::size_t k = 0; k < paths.size(); ++k) {
    rise[k] = median(totals[k]);
    dialog[k] = median(dialogs[k]);
    std::printf("%4dx%-7d %10.2f %12.2f %12.2f %12.2f %12.2f\n", square ? axonCounts[k] : 1000,
                axonCounts[k], fileMb[k], rise[k], dialog[k], median(opens[k]),
                rise[k] / fileMb[k]);
  }
  // Least squares: rise = fixed + k x file.
  const double n = static_cast<double>(paths.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    sx += fileMb[k];
    sy += rise[k];
    sxx += fileMb[k] * fileMb[k];
    sxy += fileMb[k] * rise[k];
  }
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  const double fixed = (sy - slope * sx) / n;
  const double dialogFixed = median(dialog);
  std::printf("fit: rise = %.2f MB + %.3f x file  (target k <= 1.3: %s)\n", fixed, slope,
              slope <= 1.3 ? "met" : "not met");
  std::printf("fixed %.2f MB = file dialog %.2f MB + the rest of Open and the map %.2f MB\n", fixed,
              dialogFixed, fixed - dialogFixed);
  std::printf("1000x1000: rise %.2f MB against 1.3 x file + fixed = %.2f MB\n", rise.back(),
              1.3 * fileMb.back() + fixed);
  return 0;
}
