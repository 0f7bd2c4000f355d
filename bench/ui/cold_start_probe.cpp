// SPDX-License-Identifier: GPL-3.0-or-later
// One cold start, for the cold start benchmark: "editor" builds the program's windows as
// the program does and shows the main window, "bare" shows a bare QMainWindow of the same size;
// either writes the monotonic clock's nanoseconds to standard output once its window has been
// painted, and quits.

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "ui/program_windows.h"

namespace {
// Quits once the watched window has painted.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      // Once the paint is done and shown, not while it is under way.
      QTimer::singleShot(0, qApp, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FirstPaint firstPaint;
  if (argc > 1 && std::strcmp(argv[1], "bare") == 0) {
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Перцептрон"));
    window.setFixedSize(690, 486 + window.menuBar()->sizeHint().height());
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
  }
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
  applySystemDecimalSeparator();
  ProgramWindows windows;
  windows.form1.installEventFilter(&firstPaint);
  windows.form1.show();
  return app.exec();
}
