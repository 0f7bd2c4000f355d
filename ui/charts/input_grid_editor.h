// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An input drawn on its grid, and drawn anew by hand: each cell a grey from white (0) to black
// (the top level), row after row as the inputs go. A click sets a cell to the top level or back
// to 0, and a drag carries that value over the cells it crosses; on the keyboard the arrows
// move the cursor, Space sets its cell as a click does, and a digit 0 … 9 sets it to that many
// ninths of the top level.

#include <QWidget>

#include <vector>

class InputGridEditor : public QWidget {
  Q_OBJECT

 public:
  explicit InputGridEditor(QWidget* parent = nullptr);

  // `values` row after row, `columns` to a row; `top` the level drawn black (1 when not above
  // 0).
  void setInput(const std::vector<double>& values, int columns, double top);
  const std::vector<double>& values() const { return values_; }
  int columns() const { return columns_; }
  int rows() const;
  int cursor() const { return cursor_; }
  // The cell at a point of the widget, or -1 outside the grid.
  int cellAt(QPoint point) const;
  QRect cellRect(int cell) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The user changed a cell.
  void edited();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void setCell(int cell, double value);
  void describeCursor();
  double cellSide() const;

  std::vector<double> values_;
  int columns_ = 0;
  double top_ = 1;
  int cursor_ = 0;
  double dragValue_ = 0;
  bool keyboardFocus_ = false;
};
