// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Points the program search path at one folder while a test runs, so whether "help.exe" can be
// found is up to the test and not to the machine.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

class HelpSearchPath {
 public:
  HelpSearchPath() : saved_(qgetenv("PATH")) { qputenv("PATH", folder_.path().toLocal8Bit()); }
  ~HelpSearchPath() { qputenv("PATH", saved_); }
  HelpSearchPath(const HelpSearchPath&) = delete;
  HelpSearchPath& operator=(const HelpSearchPath&) = delete;

  // Puts a "help.exe" on the path that leaves the file markerPath() behind when it runs.
  bool installHelpProgram() const {
    QFile program(folder_.filePath(QStringLiteral("help.exe")));
    if (!program.open(QIODevice::WriteOnly)) return false;
    program.write("#!/bin/sh\necho started > \"$0.ran\"\n");
    program.close();
    return program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString markerPath() const { return folder_.filePath(QStringLiteral("help.exe.ran")); }

 private:
  QTemporaryDir folder_;
  QByteArray saved_;
};
