// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/help_launcher.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

bool startHelpProgram() {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("help.exe"));
  if (program.isEmpty()) return false;
  // Detached, so the help program outlives nothing here and the caller never waits for it.
  return QProcess::startDetached(program, QStringList());
}
