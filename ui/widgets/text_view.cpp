// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/text_view.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>
#include <cstddef>
#include <optional>

#include "ui/common/drawn_widget_parts.h"
#include "ui/common/memory_release.h"
#include "ui/common/utf8_text.h"

namespace {

// The same inner margin as QPlainTextEdit's document, so the view sits well beside the other
// lists of the window.
constexpr int kMargin = 4;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t continuationBytes(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += isContinuationByte(c) ? 1 : 0;
  return count;
}

int characterCount(std::string_view text) {
  return static_cast<int>(text.size() - continuationBytes(text));
}

// Byte offset of character `count`, or the size of the text when it has fewer characters.
// Skips in chunks, so mostly-ASCII lines cost a counting pass instead of a decoding loop.
std::size_t offsetOfCharacter(std::string_view text, std::size_t count) {
  std::size_t offset = 0;
  while (count > 0 && offset < text.size()) {
    const std::string_view chunk = text.substr(offset, count);
    count -= chunk.size() - continuationBytes(chunk);
    offset += chunk.size();
  }
  while (offset < text.size() && isContinuationByte(text[offset])) ++offset;
  return offset;
}

// Worth handing back to the system once freed.
constexpr std::size_t kMuch = 1 << 20;

bool holdsMuch(const perceptron::LineBuffer& lines,
               const std::shared_ptr<const perceptron::GeneratedLines>& generated) {
  if (generated != nullptr && generated->memoryBytes() > kMuch) return true;
  return lines.characterCount() + static_cast<std::size_t>(lines.size()) * sizeof(std::size_t) >
         kMuch;
}

}  // namespace

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent) {
  installAccessibleInterface();
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  updateFontMetrics();
  updateScrollBars();
}

int TextView::lineCount() const { return shownLines(); }

int TextView::shownLines() const {
  return generated_ != nullptr ? generated_->size() : lines_.size();
}

std::string_view TextView::lineAt(int index) const {
  if (generated_ == nullptr) return lines_[index];
  if (generatedIndex_ != index) {
    generated_->write(index, generatedLine_);
    generatedIndex_ = index;
  }
  return generatedLine_;
}

std::size_t TextView::shownCharacterBytes() const {
  return generated_ != nullptr ? generated_->characterBytes() : lines_.characterCount();
}

void TextView::holdGeneratedLines() {
  if (generated_ == nullptr) return;
  lines_ = lines();
  generated_.reset();
  generatedIndex_ = -1;
  std::string().swap(generatedLine_);
}

std::string TextView::line(int index) const {
  if (index < 0 || index >= shownLines()) return {};
  const std::string_view text = lineAt(index);
  // A line of n bytes has at most n characters, so short lines need no counting.
  if (text.size() <= static_cast<std::size_t>(kMaxLineLength)) return std::string(text);
  return std::string(text.substr(0, offsetOfCharacter(text, kMaxLineLength)));
}

void TextView::clear() {
  const bool large = holdsMuch(lines_, generated_);
  lines_.clear();
  generated_.reset();
  generatedIndex_ = -1;
  std::string().swap(generatedLine_);
  if (large) releaseFreedMemory();
  longestLine_ = 0;
  longestLineIndex_ = 0;
  contentChanged();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

void TextView::append(std::string_view text) {
  if (generated_ != nullptr) holdGeneratedLines();
  lines_.append(text);
  noteLine(lines_.size() - 1, text);
  lineOffsets_.clear();
  const bool wasSelected = allSelected_;
  allSelected_ = false;
  scheduleScrollBarUpdate();
  // Only a line that lands in view, or a selection to take down, needs a repaint.
  if (wasSelected || lines_.size() - 1 - verticalScrollBar()->value() <= visibleLines())
    viewport()->update();
}

void TextView::scheduleScrollBarUpdate() {
  if (scrollBarsStale_) return;
  scrollBarsStale_ = true;
  QMetaObject::invokeMethod(this, &TextView::updateStaleScrollBars, Qt::QueuedConnection);
}

void TextView::updateStaleScrollBars() {
  if (scrollBarsStale_) updateScrollBars();
}

perceptron::LineBuffer TextView::lines() const {
  if (generated_ == nullptr) return lines_;
  perceptron::LineBuffer all;
  const int count = generated_->size();
  all.reserve(static_cast<std::size_t>(count), generated_->characterBytes());
  std::string line;
  for (int k = 0; k < count; ++k) {
    generated_->write(k, line);
    all.append(line);
  }
  return all;
}

void TextView::setGeneratedLines(std::shared_ptr<const perceptron::GeneratedLines> lines) {
  if (lines == nullptr) {
    setLines({});
    return;
  }
  const bool large = holdsMuch(lines_, generated_);
  lines_.clear();
  generated_ = std::move(lines);
  generatedIndex_ = -1;
  std::string().swap(generatedLine_);
  if (large) releaseFreedMemory();
  longestLine_ = 0;
  longestLineIndex_ = 0;
  // Only a line with more bytes than the longest so far is written, to count its characters.
  const int count = generated_->size();
  for (int k = 0; k < count; ++k)
    if (generated_->lineBytes(k) > static_cast<std::size_t>(longestLine_)) noteLine(k, lineAt(k));
  takeNewText();
}

void TextView::setLines(perceptron::LineBuffer lines) {
  const bool large = holdsMuch(lines_, generated_);
  lines_ = std::move(lines);
  generated_.reset();
  generatedIndex_ = -1;
  std::string().swap(generatedLine_);
  if (large) releaseFreedMemory();
  longestLine_ = 0;
  longestLineIndex_ = 0;
  // A file's million lines are measured in the index where their line ends are all alike; only
  // a line longer than the longest so far is read, to count its characters.
  const std::optional<std::size_t> endBytes = lines_.uniformLineEndBytes();
  const int count = lines_.size();
  for (int k = 0; k < count; ++k) {
    if (endBytes && k + 1 < count &&
        lines_.lineSpan(k) - *endBytes <= static_cast<std::size_t>(longestLine_))
      continue;
    // Checked here too, so that the common line that is no longer costs no call.
    const std::string_view text = lines_[k];
    if (text.size() > static_cast<std::size_t>(longestLine_)) noteLine(k, text);
  }
  takeNewText();
}

void TextView::takeNewText() {
  contentChanged();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

void TextView::noteLine(int index, std::string_view text) {
  // Characters never outnumber bytes: only a line with more bytes than the record can beat it.
  if (text.size() <= static_cast<std::size_t>(longestLine_)) return;
  const int characters = characterCount(text);
  if (characters > longestLine_) {
    longestLine_ = characters;
    longestLineIndex_ = index;
    tailFitWidth_ = -1;
  }
}

void TextView::contentChanged() {
  allSelected_ = false;
  currentLine_ = 0;
  lineOffsets_.clear();
  updateScrollBars();
  viewport()->update();
}

QString TextView::toPlainText() const {
  std::string joined;
  joined.reserve(shownCharacterBytes() + static_cast<std::size_t>(shownLines()));
  for (int k = 0; k < shownLines(); ++k) {
    if (k > 0) joined += '\n';
    joined += lineAt(k);
  }
  return fromUtf8(joined);
}

bool TextView::hasSelection() const {
  // Selecting a single empty line selects nothing; two empty lines still hold a line end.
  return allSelected_ && (shownLines() > 1 || shownCharacterBytes() > 0);
}

QString TextView::selectedText() const { return hasSelection() ? toPlainText() : QString(); }

void TextView::selectAll() {
  allSelected_ = true;
  viewport()->update();
}

void TextView::copy() const {
  if (!hasSelection()) return;
  QGuiApplication::clipboard()->setText(selectedText());
}

void TextView::setCurrentLine(int index) {
  index = std::clamp(index, 0, std::max(0, shownLines() - 1));
  QScrollBar* vertical = verticalScrollBar();
  if (index < vertical->value()) vertical->setValue(index);
  if (index >= vertical->value() + visibleLines()) vertical->setValue(index - visibleLines() + 1);
  if (index == currentLine_) return;
  currentLine_ = index;
  viewport()->update();
  announceCurrentLine();
}

QString TextView::lineText(int index) const {
  return index >= 0 && index < shownLines() ? fromUtf8(lineAt(index)) : QString();
}

qsizetype TextView::lineOffset(int index) const {
  const int count = shownLines();
  if (lineOffsets_.size() != static_cast<std::size_t>(count) + 1) {
    lineOffsets_.assign(static_cast<std::size_t>(count) + 1, 0);
    qsizetype offset = 0;
    for (int k = 0; k < count; ++k) {
      lineOffsets_[k] = offset;
      offset += fromUtf8(lineAt(k)).size() + 1;
    }
    lineOffsets_[count] = offset;
  }
  return lineOffsets_[std::clamp<std::size_t>(index, 0, lineOffsets_.size() - 1)];
}

void TextView::keepCurrentLineInView() {
  const int first = verticalScrollBar()->value();
  // The line shown only in part at the bottom counts as in view: a click may have put it there.
  const int last = std::min(shownLines() - 1, first + visibleLines());
  const int kept = std::clamp(currentLine_, first, std::max(first, last));
  // The view stays where the scroll put it.
  if (kept == currentLine_) return;
  currentLine_ = kept;
  viewport()->update();
  announceCurrentLine();
}

void TextView::announceCurrentLine() {
  if (!QAccessible::isActive()) return;
  QAccessibleTextCursorEvent moved(this, static_cast<int>(lineOffset(currentLine_)));
  QAccessible::updateAccessibility(&moved);
  QAccessibleValueChangeEvent changed(this, currentLineText());
  QAccessible::updateAccessibility(&changed);
}

int TextView::lineHeight() const { return lineHeight_; }

void TextView::updateFontMetrics() {
  const QFontMetricsF metrics(font());
  lineHeight_ = std::max(1, qCeil(metrics.lineSpacing()));
  ascent_ = qCeil(metrics.ascent());
  narrowestWidth_ = metrics.horizontalAdvance(QLatin1Char('0'));
  // A control character has no glyph in any font, and asking for one searches every fallback
  // font the system has, so those are measured only when a line holds one.
  asciiWidths_.fill(kNotMeasured);
  for (int c = ' '; c < 127; ++c) {
    asciiWidths_[c] = metrics.horizontalAdvance(QLatin1Char(static_cast<char>(c)));
    if (c > ' ') narrowestWidth_ = std::min(narrowestWidth_, asciiWidths_[c]);
  }
  narrowestWidth_ = std::max<qreal>(1, narrowestWidth_);
  averageWidth_ = std::max<qreal>(1, metrics.averageCharWidth());
  lineEndWidth_ = std::max<qreal>(1, asciiWidths_[' ']);
  tailFitWidth_ = -1;
}

qreal TextView::textAreaWidth() const { return std::max(0, viewport()->width() - 2 * kMargin); }

int TextView::tailFitColumns(qreal width) {
  if (tailFitWidth_ == width) return tailFit_;
  tailFitWidth_ = width;
  tailFit_ = 0;
  if (longestLine_ == 0) return 0;

  // Only the characters that could possibly fit are converted and measured.
  const std::string_view text = lineAt(longestLineIndex_);
  const int most = static_cast<int>(std::min<qreal>(longestLine_, width / narrowestWidth_ + 2));
  std::size_t begin = text.size();
  for (int n = 0; n < most && begin > 0;) {
    --begin;
    if (!isContinuationByte(text[begin])) ++n;
  }
  const QString tail = fromUtf8(text.substr(begin));
  const QFontMetricsF metrics(font());
  qreal x = 0;
  for (qsizetype i = tail.size(); i > 0;) {
    const qsizetype length =
        i >= 2 && tail[i - 1].isLowSurrogate() && tail[i - 2].isHighSurrogate() ? 2 : 1;
    x += metrics.horizontalAdvance(tail.mid(i - length, length));
    if (x > width) break;
    i -= length;
    ++tailFit_;
  }
  return tailFit_;
}

int TextView::visibleLines() const {
  return std::max(1, (viewport()->height() - kMargin) / lineHeight_);
}

void TextView::updateScrollBars() {
  scrollBarsStale_ = false;
  const int pageLines = visibleLines();
  QScrollBar* vertical = verticalScrollBar();
  vertical->setRange(0, std::max(0, shownLines() - pageLines));
  vertical->setSingleStep(1);
  vertical->setPageStep(pageLines);

  // Horizontal scrolling goes by characters: at the far end the longest line ends in view.
  const qreal width = textAreaWidth();
  QScrollBar* horizontal = horizontalScrollBar();
  horizontal->setRange(0, std::max(0, longestLine_ - tailFitColumns(width)));
  horizontal->setSingleStep(1);
  horizontal->setPageStep(std::max(1, static_cast<int>(width / averageWidth_)));
}

qreal TextView::asciiWidth(unsigned char c) const {
  if (asciiWidths_[c] == kNotMeasured)
    asciiWidths_[c] = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(static_cast<char>(c)));
  return asciiWidths_[c];
}

std::string_view TextView::visiblePiece(std::string_view text, int column, qreal width) const {
  const std::size_t begin = offsetOfCharacter(text, static_cast<std::size_t>(column));
  std::size_t end = begin;
  qreal x = 0;
  // Two characters to spare make up for kerning and for a glyph cut by the edge.
  int spare = 2;
  while (end < text.size() && spare > 0) {
    const auto c = static_cast<unsigned char>(text[end]);
    x += c < 0x80 ? asciiWidth(c) : narrowestWidth_;
    ++end;
    while (end < text.size() && isContinuationByte(text[end])) ++end;
    if (x > width) --spare;
  }
  return text.substr(begin, end - begin);
}

void TextView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setFont(font());
  const QPalette& palette = viewport()->palette();
  const QRect area = event->rect();
  const int first = verticalScrollBar()->value();
  const int column = horizontalScrollBar()->value();
  const qreal width = std::max(0, area.right() + 1 - kMargin);
  const QFontMetricsF metrics(font());

  for (int row = std::max(0, (area.top() - kMargin) / lineHeight_);; ++row) {
    const int index = first + row;
    const int top = kMargin + row * lineHeight_;
    if (index >= shownLines() || top > area.bottom()) break;
    const std::string_view text = lineAt(index);
    const std::string_view piece = visiblePiece(text, column, width);
    const QString shown = fromUtf8(piece);
    if (allSelected_) {
      // The line end of every line but the last is part of the selection, as in a text edit.
      const bool showsLineEnd =
          piece.data() + piece.size() == text.data() + text.size() && index + 1 < shownLines();
      const qreal extent = metrics.horizontalAdvance(shown) + (showsLineEnd ? lineEndWidth_ : 0);
      painter.fillRect(QRectF(kMargin, top, extent, lineHeight_),
                       palette.color(QPalette::Highlight));
      painter.setPen(palette.color(QPalette::HighlightedText));
    } else {
      painter.setPen(palette.color(QPalette::Text));
    }
    painter.drawText(QPointF(kMargin, top + ascent_), shown);
    if (index == currentLine_ && keyboardFocus_ && hasFocus()) {
      painter.save();
      painter.setPen(QPen(palette.color(QPalette::Highlight), 1, Qt::DotLine));
      painter.drawRect(QRect(1, top, viewport()->width() - 3, lineHeight_ - 1));
      painter.restore();
    }
  }
}

void TextView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void TextView::keyPressEvent(QKeyEvent* event) {
  updateStaleScrollBars();
  if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
    return;
  }
  if (event->matches(QKeySequence::Copy)) {
    copy();
    return;
  }
  QScrollBar* vertical = verticalScrollBar();
  QScrollBar* horizontal = horizontalScrollBar();
  const bool control = event->modifiers().testFlag(Qt::ControlModifier);
  keyboardFocus_ = true;
  // After the wheel or the scroll bar, the arrows go on from a line in view.
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) keepCurrentLineInView();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit doubleClicked();
      break;
    case Qt::Key_Up:
      setCurrentLine(currentLine_ - 1);
      break;
    case Qt::Key_Down:
      setCurrentLine(currentLine_ + 1);
      break;
    case Qt::Key_Left:
      horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Right:
      horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_PageUp:
      vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
      break;
    case Qt::Key_PageDown:
      vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
      break;
    case Qt::Key_Home:
      if (control) vertical->triggerAction(QAbstractSlider::SliderToMinimum);
      horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
      break;
    case Qt::Key_End:
      if (control) {
        // The end of the text is the end of its last line.
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
        const int lastLine = shownLines() == 0 ? 0 : characterCount(lineAt(shownLines() - 1));
        horizontal->setValue(lastLine - tailFitColumns(textAreaWidth()));
      } else {
        horizontal->triggerAction(QAbstractSlider::SliderToMaximum);
      }
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
      if (control) setCurrentLine(event->key() == Qt::Key_Home ? 0 : shownLines() - 1);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      keepCurrentLineInView();
      break;
    default:
      break;
  }
  viewport()->update();
  event->accept();
}

void TextView::focusInEvent(QFocusEvent* event) {
  keyboardFocus_ = focusCameFromKeyboard(*event);
  viewport()->update();
  QAbstractScrollArea::focusInEvent(event);
}

void TextView::focusOutEvent(QFocusEvent* event) {
  keyboardFocus_ = false;
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(event);
}

void TextView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  keyboardFocus_ = false;
  // A click puts the caret on a line, which in a text edit ends the selection.
  const int clicked = verticalScrollBar()->value() +
                      std::max(0, static_cast<int>(event->position().y()) - kMargin) / lineHeight_;
  // Without scrolling: a click on the half-shown last line leaves the view where it is.
  if (clicked < shownLines() && clicked != currentLine_) {
    currentLine_ = clicked;
    announceCurrentLine();
  }
  if (allSelected_) {
    allSelected_ = false;
    viewport()->update();
  }
  event->accept();
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    event->accept();
  else
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    emit doubleClicked();
    event->accept();
    return;
  }
  QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void TextView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    updateFontMetrics();
    updateScrollBars();
    viewport()->update();
  } else if (event->type() == QEvent::PaletteChange) {
    viewport()->update();
  }
}
