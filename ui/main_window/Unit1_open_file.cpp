// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a perceptron file named from outside the main window: on the command line, or
// dropped on the window from a file manager.

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "ui/main_window/Unit1.h"

void TForm1::openFile(const QString& path) {
  if (!confirmDiscardChanges()) return;
  // Made absolute as the open dialog's names are, so a later Save finds the same file.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // The open dialog then starts in the file's folder, as after choosing the file in it.
  buildFileDialogs();
  OpenDialog1->selectFile(absolute);
  openChosenFile(QFile::encodeName(absolute).toStdString());
}
