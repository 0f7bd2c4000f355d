// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A read-mostly text view for very large texts: the synapse map (1000 lines of 25,000
// characters) and whole perceptron files (a million lines). The lines live in one buffer with
// an index of line ends and only the visible part is painted, which keeps setting and
// repainting fast where a QPlainTextEdit needs seconds and hundreds of megabytes.

#include <QAbstractScrollArea>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/generated_lines.h"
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
  // Shows lines written as they are painted or read, in place of the lines held; every reading
  // above sees the same text as setLines of all of them would give.
  void setGeneratedLines(std::shared_ptr<const perceptron::GeneratedLines> lines);

  // The whole text, lines joined by '\n'.
  QString toPlainText() const;
  bool hasSelection() const;
  QString selectedText() const;

  // The line the keyboard is on: Up and Down move it, Enter acts on it as a double click does,
  // and screen readers read it. The first line after the text changes.
  int currentLine() const { return currentLine_; }
  void setCurrentLine(int index);
  QString currentLineText() const { return lineText(currentLine_); }
  // The whole of line `index`, however long.
  QString lineText(int index) const;
  // Where line `index` starts in toPlainText(), in UTF-16 units.
  qsizetype lineOffset(int index) const;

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
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Registers the interface that screen readers ask for (text_view_accessible.cpp); only the first
  // call does anything.
  static void installAccessibleInterface();
  void updateScrollBars();
  // Appends only mark the scroll ranges stale; they are brought up to date once per batch.
  void scheduleScrollBarUpdate();
  void updateStaleScrollBars();
  int visibleLines() const;
  int lineHeight() const;
  void updateFontMetrics();
  // Records a line that may be the new longest one.
  void noteLine(int index, std::string_view text);
  // The text the view holds changed: drops the selection and refreshes ranges and pixels.
  void contentChanged();
  qreal textAreaWidth() const;
  // How many characters at the end of the longest line fit into `width` pixels.
  int tailFitColumns(qreal width);
  qreal asciiWidth(unsigned char c) const;
  // The part of `text` from character `column` on that can show within `width` pixels.
  std::string_view visiblePiece(std::string_view text, int column, qreal width) const;

  // Keeps the current line within the lines shown after a scroll.
  void keepCurrentLineInView();
  void announceCurrentLine();

  // Line `index` of whichever text is shown; a generated line stays valid until the next call.
  std::string_view lineAt(int index) const;
  int shownLines() const;
  std::size_t shownCharacterBytes() const;
  // Makes generated lines held ones, before a change to them.
  void holdGeneratedLines();
  // Resets the longest line and the view for a new text.
  void takeNewText();

  perceptron::LineBuffer lines_;
  std::shared_ptr<const perceptron::GeneratedLines> generated_;
  mutable std::string generatedLine_;
  mutable int generatedIndex_ = -1;
  int currentLine_ = 0;
  // The current line is framed only while the keyboard is in use, so a click changes nothing
  // in the picture.
  bool keyboardFocus_ = false;
  // Line starts in UTF-16 units, built when a screen reader first asks; -1 entries mean stale.
  mutable std::vector<qsizetype> lineOffsets_;
  int longestLine_ = 0;  // in characters, for the horizontal scroll range
  int longestLineIndex_ = 0;
  bool allSelected_ = false;

  int lineHeight_ = 1;
  int ascent_ = 0;
  // Advances of the ASCII characters, which make up nearly all of the text; other characters
  // are taken as narrow as the narrowest of these, so a piece is never cut too short.
  static constexpr qreal kNotMeasured = -1;
  mutable std::array<qreal, 128> asciiWidths_{};
  qreal narrowestWidth_ = 1;
  qreal averageWidth_ = 1;
  qreal lineEndWidth_ = 1;

  bool scrollBarsStale_ = false;
  qreal tailFitWidth_ = -1;  // the width tailFit_ was measured for; -1 when stale
  int tailFit_ = 0;
};
