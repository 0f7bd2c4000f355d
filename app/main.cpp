// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTimer>

#include "ui/command_line.h"
#include "ui/error_box.h"
#include "ui/program_windows.h"
#include "ui/qt_translations.h"
#include "ui/system_decimal_separator.h"

// Starts the editor: sets the application's identity, icon and translations, takes the file to
// open from the arguments, shows the main form and runs the event loop, whose result becomes the
// exit code.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(PERCEPTRON_VERSION));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
  QGuiApplication::setDesktopFileName(QStringLiteral(PERCEPTRON_APP_ID));
  installQtTranslations(app, QLocale::system());
  const QString startFile = fileToOpenAtStart(QApplication::arguments());
  applySystemDecimalSeparator();

  // Declared before the windows built from it, so it is destroyed after them. Both outlive exec(),
  // during which the queued callback uses form1.
  const ErrorBox errorBox;
  ProgramWindows windows(errorBox);
  TForm1& form1 = windows.form1;
  form1.show();
  // Opened once the window is up, so that a message about the file appears over it.
  if (!startFile.isEmpty())
    QTimer::singleShot(0, &form1, [&form1, startFile] { form1.openFile(startFile); });
  return app.exec();
}
