// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers the modal window that a command is about to open, from inside its event loop.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

template <class Modal>
void answerNextModal(std::function<void(Modal*)> answer, int triesLeft = 200) {
  QTimer::singleShot(triesLeft == 200 ? 0 : 10, [answer, triesLeft] {
    if (auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget())) {
      answer(modal);
    } else if (triesLeft > 0) {
      answerNextModal<Modal>(answer, triesLeft - 1);
    }
  });
}
