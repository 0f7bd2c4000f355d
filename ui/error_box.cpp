/*
 * Shows UTF-8 messages in modal boxes titled with the program name: the constructor stores one
 * presenter for errors and one for warnings, and show and warn each convert the text and call
 * theirs.
 */
#include "ui/error_box.h"

#include <QMessageBox>

#include "core/messages.h"
#include "ui/utf8_text.h"

namespace {
void showCriticalBox(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, fromUtf8(perceptron::messages::kProgramTitle), text,
                        QMessageBox::Ok);
}

void showWarningBox(QWidget* parent, const QString& text) {
  QMessageBox::warning(parent, fromUtf8(perceptron::messages::kProgramTitle), text,
                       QMessageBox::Ok);
}
}  // namespace

ErrorBox::ErrorBox() : presenter_(showCriticalBox), warningPresenter_(showWarningBox) {}

QString ErrorBox::boxText(std::string_view message) {
  QString text = fromUtf8(message);
  text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
  // A last character above '.' in code order gets a full stop: "abc" becomes "abc.", while "abc."
  // and "abc!" stay as they are.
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
