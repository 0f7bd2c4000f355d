// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/help_launcher.h"

#include <QProcess>
#include <QString>
#include <QStringList>

void startHelpProgram() {
  // Detached, so the help program outlives nothing here and the caller never waits for it.
  QProcess::startDetached(QStringLiteral("help.exe"), QStringList());
}
