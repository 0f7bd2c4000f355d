// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QLocale>
#include <QTimer>

#include <cstdlib>

#include "app/command_line.h"
#include "app/graphical_session.h"
#include "ui/common/program_language.h"
#include "ui/program_windows.h"

namespace {

// --help and --version work on a text console too; anything else needs a window.
int withoutGraphicalSession(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral(PERCEPTRON_VERSION));
  installProgramLanguage(app, editorLanguage(QCoreApplication::arguments(), QLocale::system()),
                         QLocale::system());
  (void)fileToOpenAtStart(QCoreApplication::arguments());
  reportNoGraphicalSession();
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  if (!graphicalSessionNamed(argc, argv)) return withoutGraphicalSession(argc, argv);
  startCatchingPlatformFailure();
  QApplication app(argc, argv);
  stopCatchingPlatformFailure();
  QApplication::setApplicationVersion(QStringLiteral(PERCEPTRON_VERSION));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
  QGuiApplication::setDesktopFileName(QStringLiteral(PERCEPTRON_APP_ID));
  installProgramLanguage(app, editorLanguage(QApplication::arguments(), QLocale::system()),
                         QLocale::system());
  const QString startFile = fileToOpenAtStart(QApplication::arguments());
  applySystemDecimalSeparator();

  ProgramWindows windows;
  TForm1& form1 = windows.form1;
  form1.show();
  // Opened once the window is up, so that a message about the file appears over it.
  if (!startFile.isEmpty())
    QTimer::singleShot(0, &form1, [&form1, startFile] { form1.openFile(startFile); });
  return app.exec();
}
