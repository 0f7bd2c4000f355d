// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tests of files share: a harness (FileCommandsHarness or EditorHarness) built
// afresh in a temporary current folder before each test function and dropped after it, the
// messages its error box recorded, and the file commands taken from the menu with their
// dialogs answered as a user would. A test class derives from FileWindowTest<Harness> and
// declares only its test functions; init() and cleanup() come from here.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "editor_harness.h"
#include "file_commands_harness.h"
#include "ui/main_window/Unit1.h"

// The slots Qt Test calls around each test function, apart because a template cannot carry
// Q_OBJECT. A failure in init() fails the test function before it runs.
class FileWindowSlots : public QObject {
  Q_OBJECT

 protected:
  virtual void startHarness() = 0;
  virtual void dropHarness() = 0;

 private slots:
  void init() { startHarness(); }
  void cleanup() { dropHarness(); }
};

template <class Harness>
class FileWindowTest : public FileWindowSlots {
  static_assert(std::is_same_v<Harness, FileCommandsHarness> ||
                std::is_same_v<Harness, EditorHarness>);

 protected:
  std::unique_ptr<Harness> harness_;
  TForm1* form_ = nullptr;

  QString folderPath() const { return files().folder.path(); }
  QString path(const QString& name) const { return files().path(name); }
  QString path(const char* name) const { return path(QString::fromUtf8(name)); }

  // What the error box would have shown, in order.
  const QStringList& shown() const { return files().window.errors; }
  void clearShown() { files().window.errors.clear(); }

  void press(Qt::Key key) { files().window.press(key); }

  // Open from the menu, with `file` chosen in its dialog.
  void open(const QString& file) {
    chooseInFileDialog(file);
    form_->N3->trigger();
  }
  // Save As from the menu, with `file` chosen in its dialog; `afterAnswer` runs once the dialog
  // is accepted and before the command goes on.
  void saveAs(const QString& file, std::function<void()> afterAnswer = {}) {
    chooseInFileDialog(file, std::move(afterAnswer));
    form_->N5->trigger();
  }
  // Save from the menu, with its question answered OK.
  void save() {
    answerConfirmation(QMessageBox::Ok);
    form_->N4->trigger();
  }

 private:
  void startHarness() override {
    harness_ = std::make_unique<Harness>();
    QVERIFY(files().folder.isValid());
    form_ = files().window.form.get();
    QVERIFY(files().window.exposed());
  }
  // The window closes, and the folder goes with all the test wrote.
  void dropHarness() override { harness_.reset(); }

  FileCommandsHarness& files() const {
    if constexpr (std::is_same_v<Harness, EditorHarness>)
      return harness_->files;
    else
      return *harness_;
  }
};
