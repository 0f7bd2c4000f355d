#include "ui/vector_list_edit.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>

#include "core/vector_list.h"
#include "ui/error_box.h"
#include "ui/memory_release.h"

namespace {

bool holdsAnything(const QMimeData* source) {
  return source != nullptr && !source->formats().isEmpty();
}

struct TextSize {
  std::size_t lineEnds = 0;
  std::size_t bytes = 0;  // in UTF-8, line ends left out
};

// One pass, without a converted copy of a text that may have millions of lines.
TextSize sizeOf(QStringView text) {
  TextSize size;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit == u'\n' || unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator) {
      ++size.lineEnds;
    } else if (unit < 0x80) {
      size.bytes += 1;
    } else if (unit < 0x800) {
      size.bytes += 2;
    } else {
      // A surrogate pair is four bytes, two for each half.
      size.bytes += QChar::isSurrogate(unit) ? 2 : 3;
    }
  }
  return size;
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
  const TextSize pasted = sizeOf(text);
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
  return perceptron::fitsVectorList(blocks - replacedLineEnds + pasted.lineEnds,
                                    kept + pasted.bytes);
}

// A list emptied after holding a large text gives the memory back to the system.
void VectorListEdit::releaseMemoryWhenEmptied() {
  const qsizetype size = document()->characterCount();
  constexpr qsizetype kLarge = 1 << 20;
  if (size <= 1 && lastSize_ > kLarge) releaseFreedMemory();
  lastSize_ = size;
}
