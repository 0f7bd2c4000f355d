// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shows a dialog modally, as the program does, and answers it from inside its event loop.

#include <QDialog>
#include <QTimer>

#include <functional>

// exec()'s result when the answer left the dialog open: the watchdog closed it.
inline constexpr int kDialogLeftOpen = -1;

inline int execAnswered(QDialog& dialog, const std::function<void()>& answer) {
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, &dialog,
                   [&dialog] { dialog.done(kDialogLeftOpen); });
  QTimer::singleShot(0, &dialog, [&] {
    answer();
    if (dialog.isVisible()) watchdog.start(2000);
  });
  return dialog.exec();
}
