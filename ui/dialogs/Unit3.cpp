// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/Unit3.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/help_window.h"

TForm3::TForm3(VectorBufferChoice& choice, QWidget* parent) : QDialog(parent), choice_(choice) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QCoreApplication::translate("TForm3", "Тип вектора"));
  setFixedDialogFrame(*this, 213, 84);
  move(353, 179);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 4, 113, 76);

  const struct {
    QRadioButton*& button;
    const char* name;
    const char* caption;
    VectorKind kind;
  } kinds[] = {{RadioButton1, "RadioButton1", "Input", VectorKind::Input},
               {RadioButton2, "RadioButton2", "Output", VectorKind::Output},
               {RadioButton3, "RadioButton3", "Result", VectorKind::Result},
               {RadioButton4, "RadioButton4", "Transposed", VectorKind::Transposed}};
  int row = 0;
  for (const auto& entry : kinds) {
    entry.button = new QRadioButton(QString::fromLatin1(entry.caption), GroupBox1);
    entry.button->setObjectName(QString::fromLatin1(entry.name));
    entry.button->setGeometry(8, 6 + row * 16, 97, 16);
    const VectorKind kind = entry.kind;
    connect(entry.button, &QRadioButton::clicked, this, [this, kind] { PendingVectorKind = kind; });
    ++row;
  }

  BitBtn1 = makeGlyphButton(this, "BitBtn1", QStringLiteral("OK"), QStyle::SP_DialogOkButton,
                            QRect(130, 4, 75, 25));
  BitBtn2 = makeGlyphButton(this, "BitBtn2", QStringLiteral("Cancel"),
                            QStyle::SP_DialogCancelButton, QRect(130, 30, 75, 25));
  BitBtn3 = makeGlyphButton(this, "BitBtn3", QStringLiteral("&Help"), QStyle::SP_DialogHelpButton,
                            QRect(130, 56, 75, 25));
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm3::BitBtn3Click);
  describeForAccessibility();
  addHelpKey(*this, HelpSection::VectorKindDialog);
}

void TForm3::ask() { exec(); }

void TForm3::keyPressEvent(QKeyEvent* event) {
  // Escape answers like Cancel. QDialog would only reject, which is what the title-bar close
  // does, and that one must leave the earlier confirmation standing.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    BitBtn2->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm3::BitBtn1Click() {
  choice_.BufferConfirmed = true;
  choice_.BufferVectorKind = PendingVectorKind;
  accept();
}

void TForm3::BitBtn2Click() {
  choice_.BufferConfirmed = false;
  reject();
}

void TForm3::BitBtn3Click() { showHelp(*this, HelpSection::VectorKindDialog); }
