// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's settings, in Qt's settings store under the program's own name (on Linux a file
// in the user's configuration folder). Tests move the store to a folder of their own with
// QSettings::setPath.

#include <QSettings>

#include <memory>

std::unique_ptr<QSettings> programSettings();
