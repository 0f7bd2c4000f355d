// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/vector_list_edit.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>

#include "core/vector_list.h"
#include "ui/common/error_box.h"
#include "ui/common/memory_release.h"

namespace {

bool holdsAnything(const QMimeData* source) {
  return source != nullptr && !source->formats().isEmpty();
}

// Whether `text` has at most `lineEnds` line ends and `bytes` bytes of UTF-8 besides. One
// pass without a converted copy, given up as soon as either is exceeded: a text of millions of
// lines is refused after its first million.
bool fitsWithin(QStringView text, std::size_t lineEnds, std::size_t bytes) {
  // UTF-8 takes at most three bytes for each UTF-16 unit.
  const auto units = static_cast<std::size_t>(text.size());
  if (units <= lineEnds && units <= bytes / 3) return true;
  std::size_t ends = 0;
  std::size_t size = 0;
  char16_t previous = 0;
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    // The text edit starts a line at CR, LF (once for CR LF) and the Unicode separators.
    const bool secondOfPair = unit == u'\n' && previous == u'\r';
    previous = unit;
    if (unit == u'\r' || unit == u'\n' || unit == QChar::ParagraphSeparator ||
        unit == QChar::LineSeparator) {
      if (!secondOfPair && ++ends > lineEnds) return false;
      continue;
    }
    // A surrogate pair is four bytes, two for each half.
    size += unit < 0x80 ? 1 : unit < 0x800 || QChar::isSurrogate(unit) ? 2 : 3;
    if (size > bytes) return false;
  }
  return true;
}

}  // namespace

VectorListEdit::VectorListEdit(const ErrorBox& errorBox, QWidget* parent)
    : QPlainTextEdit(parent), errorBox_(errorBox) {
  connect(this, &QPlainTextEdit::textChanged, this, &VectorListEdit::releaseMemoryWhenEmptied);
}

bool VectorListEdit::canInsertFromMimeData(const QMimeData* source) const {
  return holdsAnything(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void VectorListEdit::insertFromMimeData(const QMimeData* source) {
  if (!holdsAnything(source)) return;
  if (source->hasText() && !fitsWith(source->text())) {
    errorBox_.show(this, perceptron::pasteTooLargeMessage());
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

bool VectorListEdit::fitsWith(const QString& text) const {
  const QTextDocument* list = document();
  const QTextCursor cursor = textCursor();
  const QTextCursor start(list->findBlock(cursor.selectionStart()));
  const QTextCursor end(list->findBlock(cursor.selectionEnd()));
  const auto replacedLineEnds = static_cast<std::size_t>(end.blockNumber() - start.blockNumber());
  const auto blocks = static_cast<std::size_t>(list->blockCount());
  // The list's own text is taken by its UTF-16 length, never more than its size in bytes;
  // characterCount() and the selection both count each line end as one character.
  const auto selected =
      static_cast<std::size_t>(cursor.selectionEnd() - cursor.selectionStart()) - replacedLineEnds;
  const auto kept = static_cast<std::size_t>(list->characterCount()) - blocks - selected;
  const std::size_t keptLines = blocks - replacedLineEnds;
  using perceptron::kMostVectorListBytes;
  using perceptron::kMostVectorListLines;
  if (keptLines > kMostVectorListLines || kept > kMostVectorListBytes) return false;
  // The pasted text's line ends each add a line to the kept ones.
  return fitsWithin(text, kMostVectorListLines - keptLines, kMostVectorListBytes - kept);
}

// A list emptied after holding a large text gives the memory back to the system.
void VectorListEdit::releaseMemoryWhenEmptied() {
  const qsizetype size = document()->characterCount();
  constexpr qsizetype kLarge = 1 << 20;
  if (size <= 1 && lastSize_ > kLarge) releaseFreedMemory();
  lastSize_ = size;
}
