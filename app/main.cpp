#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTimer>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/command_line.h"
#include "ui/error_box.h"
#include "ui/qt_translations.h"
#include "ui/system_decimal_separator.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(PERCEPTRON_VERSION));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
  QGuiApplication::setDesktopFileName(QStringLiteral(PERCEPTRON_APP_ID));
  installQtTranslations(app, QLocale::system());
  const QString startFile = fileToOpenAtStart(QApplication::arguments());
  applySystemDecimalSeparator();

  const ErrorBox errorBox;
  // The four windows are built once, in this order, and live until the program ends.
  TForm1 form1(errorBox);
  TForm2 form2(form1.state(), form1.random(), errorBox, form1, &form1);
  TForm3 form3(form1.bufferChoice(), &form1);
  TForm4 form4(&form1);
  form1.setDialogs(&form2, &form3, &form4);

  form1.show();
  // Opened once the window is up, so that a message about the file appears over it.
  if (!startFile.isEmpty())
    QTimer::singleShot(0, &form1, [&form1, startFile] { form1.openFile(startFile); });
  return app.exec();
}
