// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/program_settings.h"

// Each call builds a new QSettings that the caller owns; the fixed pair of names leads them to one
// store.
std::unique_ptr<QSettings> programSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("perceptron-editor"),
                                     QStringLiteral("perceptron-editor"));
}
