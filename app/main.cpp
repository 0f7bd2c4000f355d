#include <QApplication>

#include "ui/Unit1.h"
#include "ui/error_box.h"
#include "ui/system_decimal_separator.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  applySystemDecimalSeparator();

  const ErrorBox errorBox;
  TForm1 form1(errorBox);
  form1.show();
  return app.exec();
}
