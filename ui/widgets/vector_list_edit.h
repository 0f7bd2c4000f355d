// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A vector list of the main window: an ordinary QPlainTextEdit that takes pasted and dropped
// text with two guards. Qt 6.4's text edit crashes on clipboard data without any format, which
// an X desktop hands out when nobody owns the clipboard; such data inserts nothing. And a text
// that would make the list larger than a vector list may be is refused with a message, the
// list keeping its text, before the text edit spends seconds and gigabytes on it.
//
// Lines the program writes (setLines) are shown at once and painted straight from the
// program's buffer, the way the text edit would paint them; the text edit's document is only
// filled when something needs it: the keyboard, the mouse, a scroll by the user, a screen
// reader, or a call below. The document costs most of the time of Compute's thousand lines,
// and most results are only looked at. The members that hide QPlainTextEdit's own of the same
// names fill the document first; code that holds the list as a QPlainTextEdit calls
// fillDocument() (or fillVectorListDocument) before it reads the document.

#include <QPlainTextEdit>

#include <map>
#include <memory>
#include <optional>

#include "core/line_buffer.h"

class ErrorBox;
class QTextLayout;

class VectorListEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  VectorListEdit(const ErrorBox& errorBox, QWidget* parent);
  ~VectorListEdit() override;

  // The list's text becomes `lines`, as a memo shows them: no undo history, not modified,
  // the cursor and the view at the start.
  void setLines(perceptron::LineBuffer lines);
  // The lines setLines() wrote that the document does not hold yet; null when it holds the text.
  const perceptron::LineBuffer* unfilledLines() const { return unfilled_ ? &*unfilled_ : nullptr; }
  // Puts the lines setLines() wrote into the document, where they are not yet.
  void fillDocument() const;

  // QPlainTextEdit's own, the document filled first.
  QTextDocument* document() const;
  QString toPlainText() const;
  QTextCursor textCursor() const;
  void setTextCursor(const QTextCursor& cursor);
  void moveCursor(QTextCursor::MoveOperation operation,
                  QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);
  int blockCount() const;
  void ensureCursorVisible();
  void setPlainText(const QString& text);
  void appendPlainText(const QString& text);
  void insertPlainText(const QString& text);
  void clear();
  void selectAll();
  void copy();
  void cut();
  void paste();
  void undo();
  void redo();

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  class ScreenReaderWatch;
  // Whether `lines` may be shown without the document: lines the text edit would paint alike
  // from the buffer (printable ASCII), a list nobody is typing into and no screen reader reads.
  bool showsWithoutDocument(const perceptron::LineBuffer& lines) const;
  // The text edit's document filled with `lines`, as setLines() promises.
  void writeDocument(const perceptron::LineBuffer& lines);
  void forgetUnfilledLines();
  // Lines shown from the buffer: the document's blocks they stand for, each block's layout as
  // the text edit's document layout makes it, its height and width.
  int shownBlockCount() const;
  QTextLayout& layoutOfBlock(int block) const;
  qreal blockHeight(int block) const;
  qreal blockWidth(int block) const;
  // The scroll ranges the text edit gives the same lines.
  void setShownScrollRanges();
  // Whether the list still fits its bounds with the selection replaced by `text`.
  bool fitsWith(const QString& text) const;
  void releaseMemoryWhenEmptied();

  const ErrorBox& errorBox_;
  qsizetype lastSize_ = 0;
  mutable std::optional<perceptron::LineBuffer> unfilled_;
  mutable std::map<int, std::unique_ptr<QTextLayout>> layouts_;
  // The widest laid out block, as the text edit's horizontal range takes it.
  qreal shownWidth_ = 0;
  bool settingScrollRanges_ = false;
  std::unique_ptr<ScreenReaderWatch> screenReaderWatch_;
};

// Fills the document of `list` when it is a vector list showing lines without it.
void fillVectorListDocument(QPlainTextEdit& list);
