// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window in a temporary current folder (where "buff.txt" lives), with the vector
// kind dialog, and answers for the dialogs the file and buffer commands open.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "main_window_harness.h"
#include "modal_answer.h"
#include "ui/dialogs/Unit3.h"

struct FileCommandsHarness {
  QTemporaryDir folder;
  QString oldCurrent = QDir::currentPath();
  MainWindowHarness window;
  TForm3 vectorKind{window.form->bufferChoice(), window.form.get()};

  explicit FileCommandsHarness(char separator = ',') : window(separator) {
    QDir::setCurrent(folder.path());
    window.form->setDialogs(nullptr, &vectorKind, nullptr);
  }
  ~FileCommandsHarness() { QDir::setCurrent(oldCurrent); }

  QString path(const QString& name) const { return folder.filePath(name); }
};

inline QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Typed into the name field, as a user would; the file need not exist. `afterAnswer` runs once
// the dialog is accepted and before the command goes on.
inline void chooseInFileDialog(const QString& path, std::function<void()> afterAnswer = {}) {
  answerNextModal<QFileDialog>([path, afterAnswer](QFileDialog* dialog) {
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    static_cast<QDialog*>(dialog)->accept();
    if (afterAnswer) afterAnswer();
  });
}

inline void answerConfirmation(QMessageBox::StandardButton button, QString* text = nullptr,
                               QString* caption = nullptr) {
  answerNextModal<QMessageBox>([=](QMessageBox* box) {
    if (text) *text = box->text();
    if (caption) *caption = box->windowTitle();
    box->button(button)->click();
  });
}

// Clicks the radio button of `kind` (none for 0), then OK.
inline void chooseVectorKind(int kind) {
  answerNextModal<TForm3>([kind](TForm3* dialog) {
    QRadioButton* buttons[] = {dialog->RadioButton1, dialog->RadioButton2, dialog->RadioButton3,
                               dialog->RadioButton4};
    if (kind >= 1) buttons[kind - 1]->click();
    dialog->BitBtn1->click();
  });
}
