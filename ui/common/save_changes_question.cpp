// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/save_changes_question.h"

#include <QMessageBox>
#include <QPushButton>

#include "core/messages.h"
#include "ui/common/utf8_text.h"

// Runs a modal box and turns the button pressed into an answer; the caller does the saving or
// discarding.
SaveChangesAnswer askToSaveChanges(QWidget* parent, std::string_view perceptronName) {
  namespace messages = perceptron::messages;
  // NoButton keeps the standard buttons out, so the three added below, with the core's own
  // captions, are the whole choice.
  QMessageBox question(QMessageBox::Question, fromUtf8(messages::kProgramTitle),
                       fromUtf8(messages::saveChangesQuestion(perceptronName)),
                       QMessageBox::NoButton, parent);
  question.setObjectName(QStringLiteral("SaveChangesQuestion"));
  question.setTextFormat(Qt::PlainText);  // a name is shown as typed, never as markup
  QPushButton* save =
      question.addButton(fromUtf8(messages::kSaveChangesSave), QMessageBox::AcceptRole);
  QPushButton* discard =
      question.addButton(fromUtf8(messages::kSaveChangesDiscard), QMessageBox::DestructiveRole);
  QPushButton* cancel =
      question.addButton(fromUtf8(messages::kSaveChangesCancel), QMessageBox::RejectRole);
  save->setObjectName(QStringLiteral("SaveButton"));
  discard->setObjectName(QStringLiteral("DiscardButton"));
  cancel->setObjectName(QStringLiteral("CancelButton"));
  question.setDefaultButton(save);
  question.setEscapeButton(cancel);
  // exec() blocks until the box closes. Its return value does not identify custom buttons, so the
  // answer is read from clickedButton().
  question.exec();
  if (question.clickedButton() == save) return SaveChangesAnswer::Save;
  if (question.clickedButton() == discard) return SaveChangesAnswer::Discard;
  // Whatever is neither Save nor Discard counts as Cancel, so changes are dropped on an explicit
  // choice alone.
  return SaveChangesAnswer::Cancel;
}
