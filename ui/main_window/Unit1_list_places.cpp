// SPDX-License-Identifier: GPL-3.0-or-later
// The place of a number that does not parse: a list's line or a field, named in the message,
// and the focus on it once the message has been read.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <optional>

#include "core/errors.h"
#include "core/number_place.h"
#include "ui/common/error_box.h"
#include "ui/common/utf8_text.h"
#include "ui/main_window/Unit1.h"
#include "ui/main_window/vector_list_captions.h"
#include "ui/widgets/plain_text_list.h"
#include "ui/widgets/vector_list_edit.h"

namespace {
VectorKind kindOf(perceptron::VectorListRole role) {
  return role == perceptron::VectorListRole::Input ? VectorKind::Input : VectorKind::Result;
}
}  // namespace

void TForm1::runReadingLists(const std::function<void()>& command) {
  std::optional<perceptron::ListLineError::Place> place;
  errorBox_.run(this, [&] {
    try {
      command();
    } catch (const perceptron::ListLineError& error) {
      place = error.place();
      const bool biasAxon = biasAxonCount_ > 0 && biasAxonCount_ == state_->AxonCount;
      throw perceptron::ConversionError(perceptron::listLineMessage(
          error, utf8(vectorListCaption(kindOf(place->role))), biasAxon));
    }
  });
  if (place) showListLine(*vectorListOfKind(kindOf(place->role)), place->line);
}

// The line is selected; a line past the end puts the cursor after the last one, where the
// missing numbers go.
void TForm1::showListLine(QPlainTextEdit& list, int line) {
  activateWindow();
  list.setFocus(Qt::OtherFocusReason);
  fillVectorListDocument(list);
  QTextCursor cursor(list.document());
  const QTextBlock block = list.document()->findBlockByNumber(line);
  if (block.isValid() && line < PlainTextList(list).lineCount()) {
    cursor.setPosition(block.position());
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
  } else {
    cursor.movePosition(QTextCursor::End);
  }
  list.setTextCursor(cursor);
  list.ensureCursorVisible();
}

void TForm1::showFieldAtFault(QLineEdit& field) {
  activateWindow();
  field.setFocus(Qt::OtherFocusReason);
  field.selectAll();
}
