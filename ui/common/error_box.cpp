// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/error_box.h"

#include <QMessageBox>

#include "core/messages.h"
#include "ui/common/utf8_text.h"

namespace {
void showCriticalBox(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, fromUtf8(perceptron::messages::kProgramTitle), text,
                        QMessageBox::Ok);
}

void showWarningBox(QWidget* parent, const QString& text) {
  QMessageBox::warning(parent, fromUtf8(perceptron::messages::kProgramTitle), text,
                       QMessageBox::Ok);
}
void showReportAsWarning(QWidget* parent, const QString& message, const QString& table) {
  showWarningBox(parent, message + QStringLiteral("\n\n") + table);
}
}  // namespace

// All three presenters are filled here, so show, warn and report have something to call before any
// setter runs. Calling an empty std::function would throw, hence the fallback for `report`.
ErrorBox::ErrorBox(ReportPresenter report)
    : presenter_(showCriticalBox),
      warningPresenter_(showWarningBox),
      reportPresenter_(report ? std::move(report) : ReportPresenter(showReportAsWarning)) {}

QString ErrorBox::boxText(std::string_view message) {
  QString text = fromUtf8(message);
  text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
  // The empty check comes first because back() needs a character. Letters, digits, "?" and ":" lie
  // above the full stop's code 46 and get one; ".", "!" and ")" do not.
  if (!text.isEmpty() && text.back().unicode() > u'.') text += u'.';
  return text;
}

void ErrorBox::show(QWidget* parent, std::string_view message) const {
  presenter_(parent, boxText(message));
}

void ErrorBox::warn(QWidget* parent, std::string_view message) const {
  QString text = fromUtf8(message);
  text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
  warningPresenter_(parent, text);
}

// Message and table travel apart so that a presenter can lay the table out; the default one joins
// them with a blank line.
void ErrorBox::report(QWidget* parent, std::string_view message, std::string_view table) const {
  reportPresenter_(parent, fromUtf8(message), fromUtf8(table));
}
