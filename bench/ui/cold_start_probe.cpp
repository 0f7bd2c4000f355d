// SPDX-License-Identifier: GPL-3.0-or-later
// One cold start, for the cold start benchmark: "editor" builds the program's four windows as
// the program does and shows the main window, "bare" shows a bare QMainWindow of the same size;
// either quits as soon as its window has been painted once.

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstring>
#include <memory>

#include "ui/error_box.h"
#include "ui/program_windows.h"
#include "ui/system_decimal_separator.h"

namespace {
// Quits once the watched window has painted.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return QObject::eventFilter(watched, event);
  }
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
  const ErrorBox errorBox;
  ProgramWindows windows(errorBox);
  windows.form1.installEventFilter(&firstPaint);
  windows.form1.show();
  return app.exec();
}
