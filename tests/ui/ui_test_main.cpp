// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <vector>

#include "harness/ui_test_registry.h"

// Runs every registered test class; "ui_tests ClassName [Qt Test options]" runs one of them.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The program's settings go to a folder of the run's own, never to the user's.
  const QTemporaryDir settingsFolder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
  const char* only = nullptr;
  std::vector<char*> arguments(argv, argv + argc);
  if (argc > 1 && argv[1][0] != '-') {
    only = argv[1];
    arguments.erase(arguments.begin() + 1);
  }
  int failedClasses = 0;
  int ranClasses = 0;
  for (const auto& make : uiTestFactories()) {
    auto test = make();
    if (only != nullptr && std::strcmp(test->metaObject()->className(), only) != 0) continue;
    ++ranClasses;
    if (QTest::qExec(test.get(), static_cast<int>(arguments.size()), arguments.data()) != 0)
      ++failedClasses;
  }
  // A misspelt class name must not pass as a run with nothing in it.
  if (ranClasses == 0) {
    std::fprintf(stderr, "no test class named %s\n", only != nullptr ? only : "(any)");
    return 1;
  }
  return failedClasses == 0 ? 0 : 1;
}
