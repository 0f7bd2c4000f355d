// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the set training dialog keeps in the program's settings from one start to the next:
// the files, every setting and the recent set files, newest first.

#include <QString>
#include <QStringList>

struct SetTrainingChoices {
  QString file;
  QString testFile;
  int targets = 0;
  int epochs = 30;
  int testShare = 30;
  int seed = 1;
  int threads = 0;
  bool biasAxon = true;
  bool normalise = true;
  bool stopEarly = true;
  bool continueFromPerceptron = false;
  QStringList recentFiles;
};

// At most this many recent files.
inline constexpr int kRecentSetFiles = 8;

SetTrainingChoices loadSetTrainingChoices();
void saveSetTrainingChoices(const SetTrainingChoices& choices);

// `file` first, then the others of `recent` without it, at most kRecentSetFiles.
QStringList withRecentFile(const QStringList& recent, const QString& file);
