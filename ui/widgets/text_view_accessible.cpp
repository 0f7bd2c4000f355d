// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn about the text view: its lines as read-only text, the current line
// as its value and caret.

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include <algorithm>

#include "ui/common/drawn_widget_parts.h"
#include "ui/widgets/text_view.h"

namespace {

// Answers a screen reader's questions about a TextView by translating between a single UTF-16
// offset into the joined text and a line index with a column. Offsets go through lineAt(), a
// binary search over the view's line starts, and the text is then cut from lines with their ends
// put back. It keeps no copy of the text or caret, so each answer is worked out afresh from the
// view. The only change a reader can make is to move the current line.
class TextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TextViewAccessible(TextView* view)
      : QAccessibleWidget(view, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: the text interface is a second base at its own address, which a plain
    // `this` turned into void* would miss.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State result = QAccessibleWidget::state();
    // The role given at construction is EditableText, so the state has to say that the text cannot
    // be changed.
    result.readOnly = true;
    result.multiLine = true;
    result.editable = false;
    return result;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return view()->currentLineText();
    return QAccessibleWidget::text(kind);
  }

  // QAccessibleTextInterface: offsets count UTF-16 units of the lines joined by line ends.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // The selection is the whole text or nothing, so index 0 is the only one with a range.
    if (index == 0 && view()->hasSelection()) *end = characterCount();
  }
  int selectionCount() const override { return view()->hasSelection() ? 1 : 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  // The caret is the start of the current line: with lines "ab" and "cde", setting position 5
  // reads back as 3.
  int cursorPosition() const override {
    return static_cast<int>(view()->lineOffset(view()->currentLine()));
  }
  void setCursorPosition(int position) override { view()->setCurrentLine(lineAt(position)); }
  int characterCount() const override {
    // The last line has no line end after it.
    return std::max(0, static_cast<int>(view()->lineOffset(view()->lineCount())) - 1);
  }
  QString text(int start, int end) const override {
    start = std::clamp(start, 0, characterCount());
    // A reversed range becomes an empty one. For "ab" and "cde", text(1, 4) takes "b" and the line
    // end from the first line, then "c" from the second.
    end = std::clamp(end, start, characterCount());
    QString result;
    for (int k = lineAt(start); k < view()->lineCount(); ++k) {
      const int lineStart = offset(k);
      if (lineStart >= end) break;
      const QString line = lineWithEnd(k);
      result += line.mid(std::max(0, start - lineStart), end - std::max(start, lineStart));
    }
    return result;
  }
  QString textAtOffset(int position, QAccessible::TextBoundaryType boundary, int* start,
                       int* end) const override {
    const int k = lineAt(position);
    const int lineStart = offset(k);
    const QString line = lineWithEnd(k);
    switch (boundary) {
      case QAccessible::CharBoundary:
        *start = std::clamp(position, 0, characterCount());
        *end = std::min(*start + 1, characterCount());
        return text(*start, *end);
      case QAccessible::WordBoundary: {
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, line);
        words.setPosition(std::clamp(position - lineStart, 0, static_cast<int>(line.size())));
        // A position on a boundary starts its own piece; otherwise the finder steps back first, so
        // that the next boundary is the end of the same piece.
        const qsizetype from = words.isAtBoundary() ? words.position() : words.toPreviousBoundary();
        const qsizetype to = words.toNextBoundary();
        *start = lineStart + static_cast<int>(std::max<qsizetype>(0, from));
        *end = lineStart + static_cast<int>(to < 0 ? line.size() : to);
        return text(*start, *end);
      }
      case QAccessible::NoBoundary:
        *start = 0;
        *end = characterCount();
        return text(*start, *end);
      default:  // sentences, paragraphs and lines are the view's lines
        *start = lineStart;
        *end = lineStart + static_cast<int>(line.size());
        return line;
    }
  }
  QString textBeforeOffset(int position, QAccessible::TextBoundaryType boundary, int* start,
                           int* end) const override {
    int at = 0, atEnd = 0;
    textAtOffset(position, boundary, &at, &atEnd);
    if (at <= 0) {
      *start = *end = 0;
      return {};
    }
    // The piece found starts at `at`, so the character before it lies in the previous piece.
    return textAtOffset(at - 1, boundary, start, end);
  }
  QString textAfterOffset(int position, QAccessible::TextBoundaryType boundary, int* start,
                          int* end) const override {
    int at = 0, atEnd = 0;
    textAtOffset(position, boundary, &at, &atEnd);
    if (atEnd >= characterCount()) {
      *start = *end = characterCount();
      return {};
    }
    // Ends are exclusive, so atEnd is already the first character of the next piece.
    return textAtOffset(atEnd, boundary, start, end);
  }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  // This moves the current line, and with it the reported caret.
  void scrollToSubstring(int start, int) override { view()->setCurrentLine(lineAt(start)); }
  QString attributes(int position, int* start, int* end) const override {
    *start = *end = position;
    return {};
  }

 private:
  TextView* view() const { return static_cast<TextView*>(widget()); }
  int offset(int line) const { return static_cast<int>(view()->lineOffset(line)); }
  // Finds the last line starting at or before `position`; a line end belongs to the line it
  // closes. Positions outside the text give the first or last line, and an empty view gives 0.
  int lineAt(int position) const {
    int low = 0, high = std::max(0, view()->lineCount() - 1);
    while (low < high) {
      // Rounded up, because with high == low + 1 a middle equal to low would never end the loop.
      const int middle = (low + high + 1) / 2;
      if (offset(middle) <= position)
        low = middle;
      else
        high = middle - 1;
    }
    return low;
  }
  // Leaves the last line without an end, to agree with characterCount().
  QString lineWithEnd(int line) const {
    QString text = view()->lineText(line);
    if (line + 1 < view()->lineCount()) text += u'\n';
    return text;
  }
};

}  // namespace

void TextView::installAccessibleInterface() {
  installAccessibleOnce<TextView, TextViewAccessible>();
}
