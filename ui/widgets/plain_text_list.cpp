// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/plain_text_list.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <string>
#include <vector>

#include "ui/common/utf8_text.h"
#include "ui/widgets/vector_list_edit.h"

namespace {
// The lines a vector list shows without its document, read as they are.
const perceptron::LineBuffer* unfilledLinesOf(const QPlainTextEdit& edit) {
  const auto* list = qobject_cast<const VectorListEdit*>(&edit);
  return list != nullptr ? list->unfilledLines() : nullptr;
}
}  // namespace

int PlainTextList::lineCount() const {
  if (const perceptron::LineBuffer* shown = unfilledLinesOf(edit_)) return shown->size();
  const QTextDocument* document = edit_.document();
  const int blocks = document->blockCount();
  return document->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QTextBlock PlainTextList::blockOfLine(int index) const {
  QTextBlock block = lastIndex_ >= 0 && index == lastIndex_ + 1 && lastBlock_.isValid()
                         ? lastBlock_.next()
                         : edit_.document()->findBlockByNumber(index);
  lastIndex_ = index;
  lastBlock_ = block;
  return block;
}

std::string PlainTextList::line(int index) const {
  if (index < 0 || index >= lineCount()) return {};
  // Shown lines are printable ASCII: a character is a byte, and none is a NUL.
  if (const perceptron::LineBuffer* shown = unfilledLinesOf(edit_))
    return std::string((*shown)[index].substr(0, static_cast<std::size_t>(kMaxLineLength)));
  QString text = blockOfLine(index).text();
  if (text.size() > kMaxLineLength) {
    // Characters, not UTF-16 units: the pair of a character beyond U+FFFF is never split.
    qsizetype end = 0;
    for (int characters = 0; end < text.size() && characters < kMaxLineLength; ++characters)
      end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate()
                 ? 2
                 : 1;
    text.truncate(end);
  }
  // The error box takes its text as a C string, where a NUL would end a message about this
  // line before its closing quote. No number holds one.
  if (text.contains(QChar(u'\0'))) text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
  return utf8(text);
}

void PlainTextList::clear() {
  lastIndex_ = -1;
  if (auto* list = qobject_cast<VectorListEdit*>(&edit_))
    list->clear();
  else
    edit_.clear();
}

void PlainTextList::append(std::string_view text) {
  lastIndex_ = -1;
  fillVectorListDocument(edit_);
  QTextDocument* document = edit_.document();
  QString piece;
  if (document->lastBlock().length() > 1) piece += u'\n';
  piece += fromUtf8(text);
  // An empty last line needs a line end after it, or it would read as no line at all.
  if (text.empty()) piece += u'\n';
  QTextCursor cursor(document);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(piece);
}

perceptron::LineBuffer PlainTextList::lines() const {
  if (const perceptron::LineBuffer* shown = unfilledLinesOf(edit_)) return *shown;
  // The document's text in one copy, its blocks parted by paragraph separators: walking the
  // blocks costs a search and a string for each.
  const QString raw = edit_.document()->toRawText();
  std::string characters;
  characters.reserve(static_cast<std::size_t>(raw.size()));
  std::vector<std::size_t> ends;
  const QChar* const text = raw.constData();
  const qsizetype size = raw.size();
  qsizetype begin = 0;
  for (;;) {
    qsizetype end = begin;
    bool ascii = true;
    for (; end < size && text[end] != QChar::ParagraphSeparator; ++end)
      ascii = ascii && text[end].unicode() < 0x80;
    if (ascii) {
      for (qsizetype i = begin; i < end; ++i) characters += static_cast<char>(text[i].unicode());
    } else {
      characters += utf8(QStringView(text + begin, end - begin));
    }
    ends.push_back(characters.size());
    if (end == size) break;
    begin = end + 1;
  }
  // An empty last block is the line end of the line before it, not a line.
  if (characters.size() == (ends.size() > 1 ? ends[ends.size() - 2] : 0)) ends.pop_back();
  perceptron::LineBuffer result;
  result.assign(std::move(characters), ends);
  return result;
}

void PlainTextList::setLines(perceptron::LineBuffer lines) {
  lastIndex_ = -1;
  if (auto* list = qobject_cast<VectorListEdit*>(&edit_)) {
    list->setLines(std::move(lines));
    return;
  }
  QString text;
  text.reserve(static_cast<qsizetype>(lines.characterCount()) + lines.size());
  for (int i = 0; i < lines.size(); ++i) {
    if (i > 0) text += u'\n';
    appendUtf8(text, lines[i]);
  }
  if (!lines.empty() && lines[lines.size() - 1].empty()) text += u'\n';
  edit_.setPlainText(text);
}
