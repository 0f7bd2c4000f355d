// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/Unit4.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "core/messages.h"
#include "ui/common/utf8_text.h"
#include "ui/dialogs/dialog_parts.h"

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QCoreApplication::translate("TForm4", "О программе"));
  setFixedDialogFrame(*this, 250, 141);
  move(192, 107);

  Image1 = makeIconPicture(this, "Image1", QPoint(8, 8), 32);
  Label1 = makeLabel(this, "Label1", fromUtf8(perceptron::messages::kProgramTitle),
                     QRect(46, 10, 202, 13));
  Label2 = makeLabel(this, "Label2", QCoreApplication::translate("TForm4", "Версия1.1"),
                     QRect(46, 26, 202, 13));
  Label3 = makeLabel(this, "Label3",
                     QCoreApplication::translate("TForm4", "Ormak-1: однослойный перцептрон"),
                     QRect(8, 48, 238, 13));
  Label4 = makeLabel(this, "Label4", QCoreApplication::translate("TForm4", "Учебная программа"),
                     QRect(8, 62, 238, 13));
  Label5 = makeLabel(this, "Label5",
                     QCoreApplication::translate("TForm4", "Авторы: команда проекта Ormak-1"),
                     QRect(8, 76, 238, 13));
  Label6 = makeLabel(this, "Label6",
                     QCoreApplication::translate("TForm4", "Вопросы и замечания: Справка (F1)"),
                     QRect(8, 90, 238, 13));

  Button1 = new QPushButton(QStringLiteral("Close"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(88, 110, 75, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
  describeForAccessibility();
}

void TForm4::Button1Click() { accept(); }
