// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/vector_list_edit.h"

#include <QAccessible>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cstddef>

#include "core/vector_list.h"
#include "ui/common/error_box.h"
#include "ui/common/memory_release.h"
#include "ui/common/utf8_text.h"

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

// Lines the text edit paints from one font, one glyph per character, each line one line high.
bool allPrintableAscii(const perceptron::LineBuffer& lines) {
  for (int i = 0; i < lines.size(); ++i)
    for (const char c : lines[i])
      if (c < 0x20 || c > 0x7E) return false;
  return true;
}

QPlainTextDocumentLayout* plainLayoutOf(const QTextDocument* document) {
  return qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
}

}  // namespace

VectorListEdit::VectorListEdit(const ErrorBox& errorBox, QWidget* parent)
    : QPlainTextEdit(parent), errorBox_(errorBox) {
  connect(this, &QPlainTextEdit::textChanged, this, &VectorListEdit::releaseMemoryWhenEmptied);
  // Whatever changes the document otherwise replaces the lines shown without it.
  connect(QPlainTextEdit::document(), &QTextDocument::contentsChange, this,
          [this] { forgetUnfilledLines(); });
  verticalScrollBar()->installEventFilter(this);
  horizontalScrollBar()->installEventFilter(this);
  screenReaderWatch_ = std::make_unique<ScreenReaderWatch>(*this);
}

VectorListEdit::~VectorListEdit() = default;

// Screen readers read the document; once one listens, the document holds the text at all times.
class VectorListEdit::ScreenReaderWatch : public QAccessible::ActivationObserver {
 public:
  explicit ScreenReaderWatch(const VectorListEdit& list) : list_(list) {
    QAccessible::installActivationObserver(this);
  }
  ~ScreenReaderWatch() override { QAccessible::removeActivationObserver(this); }
  void accessibilityActiveChanged(bool active) override {
    listening_ = active;
    if (active) list_.fillDocument();
  }
  bool listening() const { return listening_ || QAccessible::isActive(); }

 private:
  const VectorListEdit& list_;
  bool listening_ = false;
};

bool VectorListEdit::showsWithoutDocument(const perceptron::LineBuffer& lines) const {
  return !lines.empty() && !hasFocus() && !screenReaderWatch_->listening() &&
         lineWrapMode() == NoWrap && !centerOnScroll() && !backgroundVisible() &&
         placeholderText().isEmpty() &&
         !(QPlainTextEdit::document()->defaultTextOption().flags() &
           QTextOption::AddSpaceForLineAndParagraphSeparators) &&
         allPrintableAscii(lines);
}

void VectorListEdit::writeDocument(const perceptron::LineBuffer& lines) {
  QString text;
  text.reserve(static_cast<qsizetype>(lines.characterCount()) + lines.size());
  for (int i = 0; i < lines.size(); ++i) {
    if (i > 0) text += u'\n';
    appendUtf8(text, lines[i]);
  }
  if (!lines.empty() && lines[lines.size() - 1].empty()) text += u'\n';
  // Straight into the document: the text edit's own setPlainText also gives every character the
  // cursor's format, which in a plain list is the default one, and that costs a third of the
  // time for the thousand lines of Compute. The rest it does is done here: no undo history, no
  // modification, the cursor and the view back at the start.
  QTextDocument* document = QPlainTextEdit::document();
  document->setPlainText(text);
  document->setModified(false);
  QPlainTextEdit::moveCursor(QTextCursor::Start);
}

void VectorListEdit::setLines(perceptron::LineBuffer lines) {
  if (!showsWithoutDocument(lines)) {
    forgetUnfilledLines();
    writeDocument(lines);
    return;
  }
  forgetUnfilledLines();
  {
    // What the document did before is said once below, as one change of the text.
    const QSignalBlocker quiet(this);
    QTextDocument* document = QPlainTextEdit::document();
    if (!document->isEmpty()) document->setPlainText(QString());
    document->clearUndoRedoStacks();
    document->setModified(false);
    QPlainTextEdit::moveCursor(QTextCursor::Start);
  }
  unfilled_ = std::move(lines);
  setShownScrollRanges();
  viewport()->update();
  emit textChanged();
}

void VectorListEdit::forgetUnfilledLines() {
  if (!unfilled_) return;
  unfilled_.reset();
  layouts_.clear();
  shownWidth_ = 0;
  viewport()->update();
}

void VectorListEdit::fillDocument() const {
  if (!unfilled_) return;
  auto* self = const_cast<VectorListEdit*>(this);
  const perceptron::LineBuffer lines = std::move(*unfilled_);
  unfilled_.reset();
  layouts_.clear();
  // The list shows the same text before and after: nothing to tell anybody.
  const QSignalBlocker quiet(self);
  self->writeDocument(lines);
  // The blocks a paint of the top lays out, whose widths make the horizontal range, laid out now
  // so that the range is the one already shown.
  const QTextDocument* document = QPlainTextEdit::document();
  QPlainTextDocumentLayout* layout = plainLayoutOf(document);
  qreal y = document->documentMargin();
  for (QTextBlock block = document->firstBlock(); block.isValid() && layout != nullptr;
       block = block.next()) {
    layout->ensureBlockLayout(block);
    y += layout->blockBoundingRect(block).height();
    if (y > viewport()->height()) break;
  }
}

int VectorListEdit::shownBlockCount() const {
  // A last empty line is a line end after the one before it, and the block after that end.
  const int lines = unfilled_->size();
  return (*unfilled_)[lines - 1].empty() ? lines + 1 : lines;
}

// As QPlainTextDocumentLayout lays out a block.
QTextLayout& VectorListEdit::layoutOfBlock(int block) const {
  std::unique_ptr<QTextLayout>& slot = layouts_[block];
  if (slot) return *slot;
  const QTextDocument* document = QPlainTextEdit::document();
  const QString text =
      block < unfilled_->size() ? QString::fromLatin1((*unfilled_)[block]) : QString();
  slot = std::make_unique<QTextLayout>(text, document->defaultFont(), viewport());
  slot->setTextOption(document->defaultTextOption());
  const qreal margin = document->documentMargin();
  // The text edit lays its document out to the width of its view; a line that does not wrap
  // is drawn alike at any width.
  qreal available = viewport()->width();
  if (available <= 0) available = qreal(INT_MAX);
  available -= 2 * margin;
  qreal height = 0;
  slot->beginLayout();
  for (;;) {
    QTextLine line = slot->createLine();
    if (!line.isValid()) break;
    line.setLeadingIncluded(true);
    line.setLineWidth(available);
    line.setPosition(QPointF(margin, height));
    height += line.height();
    if (line.leading() < 0) height += qCeil(line.leading());
  }
  slot->endLayout();
  return *slot;
}

qreal VectorListEdit::blockHeight(int block) const {
  qreal height = layoutOfBlock(block).boundingRect().bottom();
  if (block == shownBlockCount() - 1) height += QPlainTextEdit::document()->documentMargin();
  return height;
}

qreal VectorListEdit::blockWidth(int block) const {
  const QTextLayout& layout = layoutOfBlock(block);
  const qreal margin = QPlainTextEdit::document()->documentMargin();
  qreal width = 0;
  for (int i = 0; i < layout.lineCount(); ++i)
    width = std::max(width, layout.lineAt(i).naturalTextWidth() + 2 * margin);
  return width;
}

// As the text edit sets them for a document of these lines, shown from the top, once the blocks
// it lays out for that have been laid out: those at the bottom that fill the view, which make
// the vertical range, and those painted at the top.
void VectorListEdit::setShownScrollRanges() {
  if (!unfilled_) return;
  const qreal margin = QPlainTextEdit::document()->documentMargin();
  const int blocks = shownBlockCount();
  const int viewHeight = viewport()->height();
  qreal widest = 0;
  int lastTopLine = 0;
  int pageLines = 0;
  if (isVisible()) {
    const qreal visible = viewport()->rect().height() - margin - 1;
    qreal y = 0;
    for (int block = blocks - 1; block >= 0; --block) {
      y += blockHeight(block);
      widest = std::max(widest, blockWidth(block));
      if (y > visible) break;
      ++pageLines;
    }
    lastTopLine = std::max(0, blocks - pageLines);
  } else {
    lastTopLine = std::max(0, blocks - 1);
    const int lineSpacing = fontMetrics().lineSpacing();
    pageLines = lineSpacing != 0 ? viewHeight / lineSpacing : 0;
  }
  qreal y = margin;
  for (int block = 0; block < blocks; ++block) {
    widest = std::max(widest, blockWidth(block));
    y += blockHeight(block);
    if (y > viewHeight) break;
  }
  shownWidth_ = widest;
  const QScopedValueRollback<bool> setting(settingScrollRanges_, true);
  QScrollBar* vertical = verticalScrollBar();
  vertical->setRange(0, lastTopLine);
  vertical->setPageStep(pageLines);
  vertical->setValue(0);
  QScrollBar* horizontal = horizontalScrollBar();
  horizontal->setRange(0, static_cast<int>(widest) - viewport()->width());
  horizontal->setPageStep(viewport()->width());
}

// As the text edit paints its document's blocks.
void VectorListEdit::paintEvent(QPaintEvent* event) {
  if (!unfilled_) {
    QPlainTextEdit::paintEvent(event);
    return;
  }
  QPainter painter(viewport());
  const qreal margin = QPlainTextEdit::document()->documentMargin();
  const QScrollBar* horizontal = horizontalScrollBar();
  const int horizontalOffset =
      isRightToLeft() ? horizontal->maximum() - horizontal->value() : horizontal->value();
  QPointF offset(-horizontalOffset, margin);
  QRect exposed = event->rect();
  const QRect viewportRect = viewport()->rect();
  painter.setBrushOrigin(offset);
  // The right margin stays clear, as the text edit keeps it.
  const int maxX =
      offset.x() + qMax(qreal(viewportRect.width()), shownWidth_) - margin + cursorWidth();
  exposed.setRight(qMin(exposed.right(), maxX));
  painter.setClipRect(exposed);
  painter.setPen(palette().text().color());
  const int blocks = shownBlockCount();
  for (int block = 0; block < blocks; ++block) {
    const qreal height = blockHeight(block);
    if (offset.y() + height >= exposed.top() && offset.y() <= exposed.bottom())
      layoutOfBlock(block).draw(&painter, offset, {}, exposed);
    offset.ry() += height;
    if (offset.y() > viewportRect.height()) break;
  }
}

bool VectorListEdit::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
      fillDocument();
      break;
    default:
      break;
  }
  return QPlainTextEdit::event(event);
}

bool VectorListEdit::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
      fillDocument();
      break;
    default:
      break;
  }
  return QPlainTextEdit::viewportEvent(event);
}

// A scroll bar the user takes scrolls the document.
bool VectorListEdit::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
      fillDocument();
      break;
    default:
      break;
  }
  return QPlainTextEdit::eventFilter(watched, event);
}

void VectorListEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  if (!unfilled_) return;
  if (event->oldSize().width() != event->size().width()) layouts_.clear();
  setShownScrollRanges();
}

void VectorListEdit::showEvent(QShowEvent* event) {
  QPlainTextEdit::showEvent(event);
  setShownScrollRanges();
}

void VectorListEdit::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ApplicationFontChange:
      fillDocument();
      break;
    default:
      break;
  }
  QPlainTextEdit::changeEvent(event);
}

void VectorListEdit::scrollContentsBy(int dx, int dy) {
  if (unfilled_ && !settingScrollRanges_) {
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    fillDocument();
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
    return;
  }
  QPlainTextEdit::scrollContentsBy(dx, dy);
}

QTextDocument* VectorListEdit::document() const {
  fillDocument();
  return QPlainTextEdit::document();
}

QString VectorListEdit::toPlainText() const {
  fillDocument();
  return QPlainTextEdit::toPlainText();
}

QTextCursor VectorListEdit::textCursor() const {
  fillDocument();
  return QPlainTextEdit::textCursor();
}

void VectorListEdit::setTextCursor(const QTextCursor& cursor) {
  fillDocument();
  QPlainTextEdit::setTextCursor(cursor);
}

void VectorListEdit::moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode) {
  fillDocument();
  QPlainTextEdit::moveCursor(operation, mode);
}

int VectorListEdit::blockCount() const {
  fillDocument();
  return QPlainTextEdit::blockCount();
}

void VectorListEdit::ensureCursorVisible() {
  fillDocument();
  QPlainTextEdit::ensureCursorVisible();
}

void VectorListEdit::setPlainText(const QString& text) {
  forgetUnfilledLines();
  QPlainTextEdit::setPlainText(text);
}

void VectorListEdit::appendPlainText(const QString& text) {
  fillDocument();
  QPlainTextEdit::appendPlainText(text);
}

void VectorListEdit::insertPlainText(const QString& text) {
  fillDocument();
  QPlainTextEdit::insertPlainText(text);
}

void VectorListEdit::clear() {
  forgetUnfilledLines();
  QPlainTextEdit::clear();
}

void VectorListEdit::selectAll() {
  fillDocument();
  QPlainTextEdit::selectAll();
}

void VectorListEdit::copy() {
  fillDocument();
  QPlainTextEdit::copy();
}

void VectorListEdit::cut() {
  fillDocument();
  QPlainTextEdit::cut();
}

void VectorListEdit::paste() {
  fillDocument();
  QPlainTextEdit::paste();
}

void VectorListEdit::undo() {
  fillDocument();
  QPlainTextEdit::undo();
}

void VectorListEdit::redo() {
  fillDocument();
  QPlainTextEdit::redo();
}

void fillVectorListDocument(QPlainTextEdit& list) {
  if (const auto* vectorList = qobject_cast<const VectorListEdit*>(&list))
    vectorList->fillDocument();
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
  const QTextDocument* list = QPlainTextEdit::document();
  const QTextCursor cursor = QPlainTextEdit::textCursor();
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
  const qsizetype size = QPlainTextEdit::document()->characterCount();
  constexpr qsizetype kLarge = 1 << 20;
  if (size <= 1 && lastSize_ > kLarge) releaseFreedMemory();
  lastSize_ = size;
}
