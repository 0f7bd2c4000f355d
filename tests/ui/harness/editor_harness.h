// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window with its create dialog in a temporary current folder, and one watch that
// answers every modal window the commands open: the question about unsaved changes, the file
// dialogs and the create dialog. The harness owns the watch, so an answer that is never needed
// ends with the test and cannot reach a window of the next one.

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>

#include "file_commands_harness.h"
#include "ui/dialogs/Unit2.h"
#include "ui/main_window/Unit1.h"

class ModalWatch {
 public:
  // Each answer is given once per window shown.
  std::function<void(QMessageBox*)> question;  // the question about unsaved changes
  std::function<void(QFileDialog*)> fileDialog;
  std::function<void(TForm2*)> createDialog;
  // What was shown, in order: "question: <text>", "file dialog", "create dialog", and "left
  // open" for a window its answer did not close within two seconds (the watch closes it).
  QStringList seen;

  ModalWatch() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start();
  }

 private:
  void look() {
    // The dialogs are built once and shown again and again; a hidden one may be answered anew.
    if (answered_ && !answered_->isVisible()) answered_ = nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal == answered_ && since_.elapsed() > 2000) {
      seen << QStringLiteral("left open");
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      return;
    }
    if (modal == nullptr || modal == answered_) return;
    since_.start();
    if (auto* box = qobject_cast<QMessageBox*>(modal);
        box && box->objectName() == QStringLiteral("SaveChangesQuestion")) {
      answered_ = modal;
      seen << QStringLiteral("question: ") + box->text();
      if (question) question(box);
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      answered_ = modal;
      seen << QStringLiteral("file dialog");
      if (fileDialog) fileDialog(dialog);
    } else if (auto* create = qobject_cast<TForm2*>(modal)) {
      answered_ = modal;
      seen << QStringLiteral("create dialog");
      if (createDialog) createDialog(create);
    }
  }

  QTimer timer_;
  QPointer<QWidget> answered_;
  QElapsedTimer since_;
};

// The answers a user gives to the question.
inline std::function<void(QMessageBox*)> clickQuestionButton(const QString& objectName) {
  return [objectName](QMessageBox* box) { box->findChild<QPushButton*>(objectName)->click(); };
}

// Types `path` into the dialog's name field and accepts it.
inline std::function<void(QFileDialog*)> chooseFile(const QString& path) {
  return [path](QFileDialog* dialog) {
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    static_cast<QDialog*>(dialog)->accept();
  };
}

struct EditorHarness {
  FileCommandsHarness files;
  TForm1& form;
  TForm2 create;
  ModalWatch modals;

  explicit EditorHarness(char separator = ',')
      : files(separator),
        form(*files.window.form),
        create(form.state(), form.random(), files.window.errorBox, form, &form) {
    form.setDialogs(&create, &files.vectorKind, nullptr);
  }

  QString path(const QString& name) const { return files.path(name); }
  const QStringList& errors() const { return files.window.errors; }
};
