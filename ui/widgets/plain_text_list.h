// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The vector lists are editable QPlainTextEdits (VectorListEdit); this adapter lets the core read
// and write them as lists of lines. Lines written to a vector list are shown without filling its
// document, and read back from where they are. A final line end does not start another line, as in a memo:
// "1\n2\n" holds the two lines "1" and "2". A line read for a command is cut to
// kMaxLineLength characters and shows a NUL as the replacement character; the bulk lines are
// the text as it stands.

#include <QTextBlock>

#include "core/ports.h"

class QPlainTextEdit;

class PlainTextList : public perceptron::TextList {
 public:
  explicit PlainTextList(QPlainTextEdit& edit) : edit_(edit) {}

  int lineCount() const override;
  std::string line(int index) const override;
  void clear() override;
  void append(std::string_view text) override;
  perceptron::LineBuffer lines() const override;
  void setLines(perceptron::LineBuffer lines) override;

 private:
  QTextBlock blockOfLine(int index) const;

  QPlainTextEdit& edit_;
  // Commands read a list line after line: the block of the line read last leads to the next
  // one without a search. Any change of the list forgets it.
  mutable int lastIndex_ = -1;
  mutable QTextBlock lastBlock_;
};
