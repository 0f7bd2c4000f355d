#include <QApplication>
#include <QIcon>

#include "ui/error_box.h"
#include "ui/program_windows.h"
#include "ui/system_decimal_separator.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.ormak.PerceptronEditor"));
  applySystemDecimalSeparator();

  const ErrorBox errorBox;
  ProgramWindows windows(errorBox);
  windows.form1.show();
  return app.exec();
}
