#include "ui/error_box.h"

#include <QMessageBox>

#include "core/messages.h"

namespace {
void showCriticalBox(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QString::fromUtf8(perceptron::messages::kProgramTitle), text,
                        QMessageBox::Ok);
}

void showWarningBox(QWidget* parent, const QString& text) {
  QMessageBox::warning(parent, QString::fromUtf8(perceptron::messages::kProgramTitle), text,
                       QMessageBox::Ok);
}
}  // namespace

ErrorBox::ErrorBox() : presenter_(showCriticalBox), warningPresenter_(showWarningBox) {}

QString ErrorBox::boxText(std::string_view message) {
  QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
  if (!text.isEmpty() && text.back().unicode() > u'.') text += u'.';
  return text;
}

void ErrorBox::show(QWidget* parent, std::string_view message) const {
  presenter_(parent, boxText(message));
}

void ErrorBox::warn(QWidget* parent, std::string_view message) const {
  QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
  warningPresenter_(parent, text);
}
