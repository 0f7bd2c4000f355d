// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers the modal window that a command is about to open, from inside its event loop.

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

#include "patience.h"

namespace modal_answer {

template <class Modal>
void lookFor(std::function<void(Modal*)> answer, QDeadlineTimer deadline, int delayMs) {
  QTimer::singleShot(delayMs, [answer = std::move(answer), deadline] {
    if (auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget()))
      answer(modal);
    else if (!deadline.hasExpired())
      lookFor<Modal>(answer, deadline, 10);
  });
}

}  // namespace modal_answer

// Looks for the window every 10 ms, however long it takes to show, up to the tests' patience.
template <class Modal>
void answerNextModal(std::function<void(Modal*)> answer) {
  modal_answer::lookFor<Modal>(std::move(answer), QDeadlineTimer(kPatienceMs), 0);
}
