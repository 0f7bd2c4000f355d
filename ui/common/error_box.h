// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program-wide error box. Every handler runs through ErrorBox::run, which stops the handler
// at the first error and shows its text; no handler has its own try/catch.

#include <QString>

#include <functional>
#include <new>
#include <string_view>

#include "core/errors.h"
#include "core/messages.h"

class QWidget;

class ErrorBox {
 public:
  // Shows (or, in tests, records) the finished text of the box.
  using Presenter = std::function<void(QWidget* parent, const QString& text)>;

  // The end of a training with its summary table (a line of heads, then tab-separated lines).
  using ReportPresenter =
      std::function<void(QWidget* parent, const QString& message, const QString& table)>;

  // `report` shows the end of a training; the program passes showTrainingReport. Without one
  // the message and its table go into a warning box.
  explicit ErrorBox(ReportPresenter report = {});

  // The error's message with a full stop added when its last character's code is above that
  // of the full stop. A NUL, which a field or a file line can hold, shows as U+FFFD.
  static QString boxText(std::string_view message);

  void show(QWidget* parent, std::string_view message) const;

  template <class Handler>
  void run(QWidget* parent, Handler&& handler) const {
    try {
      handler();
    } catch (const perceptron::PerceptronError& error) {
      show(parent, error.message());
    } catch (const std::bad_alloc&) {
      // A file or list too large for the memory left: the command stops, the program goes on.
      show(parent, perceptron::messages::kOutOfMemory);
    }
  }

  void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

  // A warning that is not an error, such as a training that ended early; shown as it is.
  void warn(QWidget* parent, std::string_view message) const;
  void setWarningPresenter(Presenter presenter) { warningPresenter_ = std::move(presenter); }

  void report(QWidget* parent, std::string_view message, std::string_view table) const;
  void setReportPresenter(ReportPresenter presenter) { reportPresenter_ = std::move(presenter); }

 private:
  Presenter presenter_;
  Presenter warningPresenter_;
  ReportPresenter reportPresenter_;
};
