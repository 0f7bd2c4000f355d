// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's command line: "perceptron-editor [FILE.prc]", plus --help and --version.

#include <QString>
#include <QStringList>

// The perceptron file to open at start, or an empty text when none is named. --help, --version
// and a wrong command line print their text and end the program, as command-line tools do.
QString fileToOpenAtStart(const QStringList& arguments);
