// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// perceptron-batch run as a process through the shell, as a teacher's shell loop runs it, with
// its folder of files.

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/storage/temporary_folder.h"

namespace perceptron::testing {

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class BatchTool : public ::testing::Test {
 protected:
  ToolRun run(const std::string& arguments) { return runWith(arguments, {}, {}); }
  // `out` and `err` are where the standard streams go, a captured file when empty; `before`
  // is shell text run first in the same shell (a ulimit, a trap).
  ToolRun runWith(const std::string& arguments, std::string out, std::string err,
                  const std::string& before = {}) {
    const bool capturedOut = out.empty();
    const bool capturedErr = err.empty();
    if (capturedOut) out = folder.file("stdout");
    if (capturedErr) err = folder.file("stderr");
    const std::string command = before + environment + " '" + PERCEPTRON_BATCH + "' " +
                                arguments + " >'" + out + "' 2>'" + err + "' </dev/null";
    const int status = std::system(command.c_str());
    ToolRun result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (capturedOut) result.out = contents(out);
    if (capturedErr) result.err = contents(err);
    return result;
  }
  std::string example(const std::string& name) { return std::string(EXAMPLES_DIR) + "/" + name; }
  std::string file(const std::string& name) { return folder.file(name); }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder.file(name), std::ios::binary) << text;
  }
  TemporaryFolder folder;
  // The variables the tool takes its language from: only LANG, C.UTF-8 unless a test says
  // otherwise, so that a developer's English system does not change what the tests read.
  static std::string inLocale(const std::string& locale) {
    return "LANGUAGE= LC_ALL= LC_MESSAGES= LANG='" + locale + "'";
  }
  std::string environment = inLocale("C.UTF-8");
};

}  // namespace perceptron::testing
