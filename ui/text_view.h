#pragma once

// A read-mostly text view for very large texts: the synapse map (1000 lines of 25,000
// characters) and whole perceptron files (a million lines). The lines live in one buffer with
// an index of line ends and only the visible part is painted, which keeps setting and
// repainting fast where a QPlainTextEdit needs seconds and hundreds of megabytes.

#include <QAbstractScrollArea>

#include "core/line_buffer.h"
#include "core/ports.h"

class TextView : public QAbstractScrollArea, public perceptron::TextList {
  Q_OBJECT

 public:
  explicit TextView(QWidget* parent = nullptr);

  // TextList: texts are UTF-8.
  int lineCount() const override;
  std::string line(int index) const override;
  void clear() override;
  void append(std::string_view text) override;
  perceptron::LineBuffer lines() const override;
  void setLines(perceptron::LineBuffer lines) override;

  // The whole text, lines joined by '\n'.
  QString toPlainText() const;
  bool hasSelection() const;
  QString selectedText() const;

 public slots:
  void selectAll();
  void copy() const;

 signals:
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void updateScrollBars();
  int lineHeight() const;

  perceptron::LineBuffer lines_;
  int longestLine_ = 0;  // in characters, for the horizontal scroll range
  bool allSelected_ = false;
};
