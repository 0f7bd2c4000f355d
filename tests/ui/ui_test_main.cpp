#include "ui_test_registry.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int failedClasses = 0;
  for (const auto& make : uiTestFactories()) {
    auto test = make();
    if (QTest::qExec(test.get(), argc, argv) != 0) ++failedClasses;
  }
  return failedClasses == 0 ? 0 : 1;
}
