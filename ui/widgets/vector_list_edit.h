// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A vector list of the main window: an ordinary QPlainTextEdit that takes pasted and dropped
// text with two guards. Qt 6.4's text edit crashes on clipboard data without any format, which
// an X desktop hands out when nobody owns the clipboard; such data inserts nothing. And a text
// that would make the list larger than a vector list may be is refused with a message, the
// list keeping its text, before the text edit spends seconds and gigabytes on it.

#include <QPlainTextEdit>

class ErrorBox;

class VectorListEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  VectorListEdit(const ErrorBox& errorBox, QWidget* parent);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Whether the list still fits its bounds with the selection replaced by `text`.
  bool fitsWith(const QString& text) const;
  void releaseMemoryWhenEmptied();

  const ErrorBox& errorBox_;
  qsizetype lastSize_ = 0;
};
