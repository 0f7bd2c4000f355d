// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/input_grid_editor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "ui/common/drawn_widget_parts.h"
#include "ui/common/utf8_text.h"

namespace {

// Draws a list of numbers as rows of grey cells and lets the mouse and the keyboard change them.
// The painted cells and the hit test both take their size from cellSide(), so a click lands on the
// cell seen there. Edits by the user go through setCell(), which repaints the cell and emits
// edited(); setInput() replaces everything without that signal. The cursor is an index into the
// values, and setInput() keeps it in range. Until setInput() is called there are no columns, so
// code that divides by their number relies on a check for empty values first.
constexpr double kLargestCell = 28;
constexpr double kSmallestCell = 3;

}  // namespace

InputGridEditor::InputGridEditor(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // No input is set yet, so the hint comes out at its lower bounds, 60 by 30.
  setMinimumSize(minimumSizeHint());
}

void InputGridEditor::setInput(const std::vector<double>& values, int columns, double top) {
  values_ = values;
  columns_ = std::max(columns, 1);
  // The comparison turns away NaN as well as 0 and negative levels, and isfinite() turns away
  // infinity. Later divisions by top_ rely on this.
  top_ = top > 0 && std::isfinite(top) ? top : 1;
  // The cursor stays where it was if the new input still has that cell. For an empty input it
  // becomes 0, which is then no valid index.
  cursor_ = std::clamp(cursor_, 0, std::max(static_cast<int>(values_.size()) - 1, 0));
  describeCursor();
  updateGeometry();
  update();
}

// Rounds up, so that a short last row counts: 10 values in 4 columns make (10 + 3) / 4 = 3 rows.
int InputGridEditor::rows() const {
  return columns_ == 0 ? 0 : (static_cast<int>(values_.size()) + columns_ - 1) / columns_;
}

double InputGridEditor::cellSide() const {
  if (values_.empty()) return kLargestCell;
  // One pixel is left free on each side: 28 columns in a width of 142 get 140 / 28 = 5 pixels
  // each. The tighter direction decides, so the cells stay square.
  const double across = (width() - 2.0) / columns_;
  const double down = (height() - 2.0) / std::max(rows(), 1);
  return std::clamp(std::min(across, down), 1.0, kLargestCell);
}

// Needs columns_ above 0. The rectangle is widened to whole pixels, so with a fractional side
// neighbours may overlap by a pixel but leave no gap.
QRect InputGridEditor::cellRect(int cell) const {
  const double side = cellSide();
  const int row = cell / columns_;
  const int column = cell % columns_;
  const QPointF corner(1 + column * side, 1 + row * side);
  return QRectF(corner, QSizeF(side, side)).toAlignedRect();
}

int InputGridEditor::cellAt(QPoint point) const {
  if (values_.empty()) return -1;
  const double side = cellSide();
  // Rounded down and not towards 0: a point at x = 0 with side 5 gives -0.2, which has to become
  // column -1 and not column 0.
  const int column = static_cast<int>(std::floor((point.x() - 1) / side));
  const int row = static_cast<int>(std::floor((point.y() - 1) / side));
  if (column < 0 || column >= columns_ || row < 0) return -1;
  const int cell = row * columns_ + column;
  // This also catches points below the grid and the empty places of a short last row.
  return cell < static_cast<int>(values_.size()) ? cell : -1;
}

QSize InputGridEditor::sizeHint() const {
  const int side = static_cast<int>(kLargestCell);
  return {std::clamp(columns_ * side + 2, 60, 300), std::clamp(rows() * side + 2, 30, 300)};
}

QSize InputGridEditor::minimumSizeHint() const {
  const int side = static_cast<int>(kSmallestCell);
  return {std::clamp(columns_ * side + 2, 60, 200), std::clamp(rows() * side + 2, 30, 200)};
}

void InputGridEditor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  const QColor ink = palette().color(QPalette::Text);
  const QColor paper = palette().color(QPalette::Base);
  for (int cell = 0; cell < static_cast<int>(values_.size()); ++cell) {
    // Values below 0 are drawn as 0 and values above the top level as the top level; the stored
    // numbers stay as they are.
    const double share = std::clamp(values_[static_cast<std::size_t>(cell)] / top_, 0.0, 1.0);
    const QColor grey = QColor::fromRgbF(
        static_cast<float>(paper.redF() + (ink.redF() - paper.redF()) * share),
        static_cast<float>(paper.greenF() + (ink.greenF() - paper.greenF()) * share),
        static_cast<float>(paper.blueF() + (ink.blueF() - paper.blueF()) * share));
    painter.fillRect(cellRect(cell), grey);
  }
  painter.setPen(palette().color(QPalette::Mid));
  // On cells smaller than 6 pixels the lines would take up too much of the greys.
  if (cellSide() >= 6)
    for (int cell = 0; cell < static_cast<int>(values_.size()); ++cell)
      painter.drawRect(cellRect(cell).adjusted(0, 0, -1, -1));
  if (keyboardFocus_ && !values_.empty()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(cellRect(cursor_).adjusted(1, 1, -1, -1));
  }
}

// An unchanged value returns early, so a drag that lingers on a cell emits edited() once.
void InputGridEditor::setCell(int cell, double value) {
  if (cell < 0 || cell >= static_cast<int>(values_.size())) return;
  double& held = values_[static_cast<std::size_t>(cell)];
  if (held == value) return;
  held = value;
  describeCursor();
  // The two extra pixels take in the cursor's frame and the rounding of the cell's edges.
  update(cellRect(cell).adjusted(-2, -2, 2, 2));
  emit edited();
}

void InputGridEditor::mousePressEvent(QMouseEvent* event) {
  const int cell = cellAt(event->position().toPoint());
  if (cell < 0 || event->button() != Qt::LeftButton) return;
  // Set before setCell(), which describes the cell under the cursor.
  cursor_ = cell;
  // A cell at exactly half the top level still goes to the top. The value is kept so that a drag
  // paints it on and does not toggle each cell.
  dragValue_ = values_[static_cast<std::size_t>(cell)] > top_ / 2 ? 0 : top_;
  setCell(cell, dragValue_);
  // setCell() repaints just its own cell; the frame at the cursor's old place has to go too.
  update();
}

void InputGridEditor::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const int cell = cellAt(event->position().toPoint());
  if (cell >= 0) setCell(cell, dragValue_);
}

void InputGridEditor::keyPressEvent(QKeyEvent* event) {
  // The cases below divide by columns_ and read the cursor's value, so an empty input leaves here.
  if (values_.empty()) return QWidget::keyPressEvent(event);
  const int count = static_cast<int>(values_.size());
  int next = cursor_;
  switch (event->key()) {
    case Qt::Key_Left:
      // Left and Right stop at the row's ends and do not wrap; Right also stops at the last value
      // of a short row.
      next = cursor_ % columns_ > 0 ? cursor_ - 1 : cursor_;
      break;
    case Qt::Key_Right:
      next = cursor_ % columns_ < columns_ - 1 && cursor_ + 1 < count ? cursor_ + 1 : cursor_;
      break;
    case Qt::Key_Up:
      next = cursor_ >= columns_ ? cursor_ - columns_ : cursor_;
      break;
    case Qt::Key_Down:
      // Down stays put when the short last row lacks that column: with 10 values in 4 columns,
      // cell 7 would lead to 11.
      next = cursor_ + columns_ < count ? cursor_ + columns_ : cursor_;
      break;
    case Qt::Key_Space:
      setCell(cursor_, values_[static_cast<std::size_t>(cursor_)] > top_ / 2 ? 0 : top_);
      return;
    default:
      if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) {
        // The level as its number text reads back, so that the input copied to a list of
        // numbers is the one answered here.
        const double level = top_ * (event->key() - Qt::Key_0) / 9;
        setCell(cursor_, perceptron::numberFromText(perceptron::generalText(level)));
        return;
      }
      return QWidget::keyPressEvent(event);
  }
  if (next != cursor_) {
    cursor_ = next;
    describeCursor();
    update();
  }
}

void InputGridEditor::focusInEvent(QFocusEvent* event) {
  // The cursor's frame is shown after focus came by keyboard, not after a click.
  keyboardFocus_ = focusCameFromKeyboard(*event);
  update();
  QWidget::focusInEvent(event);
}

void InputGridEditor::focusOutEvent(QFocusEvent* event) {
  keyboardFocus_ = false;
  update();
  QWidget::focusOutEvent(event);
}

void InputGridEditor::describeCursor() {
  if (values_.empty()) {
    setAccessibleDescription(QString());
    return;
  }
  // What the cursor is on, for a screen reader.
  setAccessibleDescription(
      tr("Стрелки — по клеткам, пробел — закрасить или стереть, цифры 0…9 — "
         "уровень. Строка %1, столбец %2: %3")
          .arg(cursor_ / columns_ + 1)
          .arg(cursor_ % columns_ + 1)
          .arg(fromUtf8(perceptron::generalText(values_[static_cast<std::size_t>(cursor_)]))));
}
