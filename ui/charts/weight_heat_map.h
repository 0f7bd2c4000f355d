// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The weights as a heat map: one cell per weight, neurons down and axons across, in the
// diverging colours of weight_colours.h on a scale symmetric around 0, with a legend of the
// scale's values and the neuron and axon numbers that fit. Zooms and pans, shows a cell's
// weight as a tooltip, and has a keyboard cursor that a screen reader follows. It reads the
// owner's matrix and keeps only the cells' colours, one pixel a weight.
//
// Mouse: the wheel zooms around the pointer, dragging pans, a click chooses a cell and a
// double click shows the whole matrix again. Keys: the arrows move the cursor a cell, Home and
// End to the row's first and last axon, Ctrl+Home and Ctrl+End to the first and last cell,
// Page Up and Page Down a page of rows; Enter chooses the cursor's cell; + and - zoom, 0 shows
// the whole matrix again.

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

#include "core/perceptron_state.h"
#include "core/weight_scale.h"
#include "ui/charts/chart_scale.h"
#include "ui/charts/picture_source.h"
#include "ui/charts/weight_colours.h"

class QPaintDevice;
class QPainter;

class WeightHeatMap : public QWidget, public PictureSource {
  Q_OBJECT

 public:
  explicit WeightHeatMap(QWidget* parent = nullptr);
  ~WeightHeatMap() override;

  // Shows rows 1..neurons, columns 1..axons of `weights`, which stays the owner's; the last
  // column holds a bias axon when lastAxonIsBias (it is drawn, but left out of the scale).
  // Shows the whole matrix; the cursor stays where it is if the new matrix has its cell.
  void setWeights(const perceptron::WeightMatrix* weights, int neurons, int axons,
                  bool lastAxonIsBias);
  int neurons() const { return neurons_; }
  int axons() const { return axons_; }
  bool lastAxonIsBias() const { return lastAxonIsBias_; }

  // 100: the largest |w|; 0 .. 100.
  void setScalePercentile(double percentile);
  double scalePercentile() const { return percentile_; }
  // The scale's end as drawn: weights from -scaleLimit() to scaleLimit() take the colours
  // between the two ends, larger ones the ends' colours.
  double scaleLimit() const { return limit_; }

  // The weights changed in place, any of them: the scale and every cell again.
  void refresh();
  // One weight changed: its cell again, on the scale as it was, so that editing a cell does
  // not recolour the others; refresh() brings the scale up to date.
  void refreshCell(int neuron, int axon);
  // Lays out and paints again, as after a change of the decimal separator.
  void redraw() { invalidate(); }

  // The cells shown, in cell units: cell k spans k - 0.5 .. k + 0.5, so the whole matrix is
  // 0.5 .. axons + 0.5 across and 0.5 .. neurons + 0.5 down.
  ValueRange shownAxons() const { return viewX_; }
  ValueRange shownNeurons() const { return viewY_; }
  bool isZoomed() const;
  // factor < 1 zooms in; `anchor` (x an axon, y a neuron, in cell units) stays where it is.
  // Never closer than two cells a side, never beyond the matrix.
  void zoomBy(double factor, QPointF anchor);
  void zoomIn();
  void zoomOut();
  // The whole matrix again (a double click, or the key 0).
  void resetView();

  // What is drawn, for the owner and the tests.
  QRectF plotRect() const;
  // Where a cell is drawn on the widget; empty outside the matrix.
  QRectF cellRect(int neuron, int axon) const;
  // The cell at a position on the widget: x the axon, y the neuron.
  std::optional<QPoint> cellAt(QPointF position) const;
  QList<int> neuronTicks() const;
  QList<int> axonTicks() const;
  // The legend's values as drawn, from the most negative, and where their texts stand.
  QStringList legendTexts() const;
  QList<QRectF> legendTextRects() const;
  // The colours the cells and the texts are painted in, for the palette in force.
  const WeightColours& colours() const { return colours_; }
  QColor textColour() const;
  QColor backgroundColour() const;

  // "Нейрон 3, аксон 17: -0,25"; the bias axon says so.
  QString cellText(int neuron, int axon) const;
  // The text the tooltip shows at a position: the cell's text, empty outside the cells.
  QString toolTipAt(QPointF position) const;

  // The keyboard cursor, x the axon and y the neuron from 1: none until the first key, which
  // puts it on the first cell shown, or a click. It is drawn as a frame round its cell, and its
  // text is the accessible value.
  std::optional<QPoint> cursorCell() const { return cursor_; }
  // Outside the matrix: no cursor.
  void setCursorCell(int neuron, int axon);
  void clearCursor();
  QString cursorText() const;
  // One sentence for a screen reader: the counts and the scale.
  QString summary() const;

  // The picture as shown, without the pointer's and the cursor's marks.
  QImage picture() const;

  QString pictureTitle() const override;
  QSize pictureSize() const override { return size(); }
  const QPaintDevice& shownOn() const override { return *this; }
  // Laid out for `size` as the widget would be at that size, the same cells shown.
  void paintPicture(QPainter& painter, const QSize& size) const override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // A click on a cell, or Enter on the cursor.
  void cellChosen(int neuron, int axon);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Registers the interface that screen readers ask for (weight_heat_map_accessible.cpp); only
  // the first call does anything.
  static void installAccessibleInterface();
  struct Layout;

  const Layout& layout() const;
  std::unique_ptr<Layout> layOut(const QSize& size) const;
  void layOutLegend(Layout& layout) const;
  void invalidate();
  void setView(ValueRange x, ValueRange y);
  ValueRange fullX() const { return {0.5, axons_ + 0.5}; }
  ValueRange fullY() const { return {0.5, neurons_ + 0.5}; }
  QPointF cellPointAt(const Layout& layout, QPointF position) const;
  QRectF cellRectIn(const Layout& layout, int neuron, int axon) const;
  bool followsPalette();
  void recolour();
  QRgb cellColour(double weight) const;
  void paintCells(QPainter& painter, const Layout& layout) const;
  void paintMark(QPainter& painter, const QRectF& cell, bool strong) const;
  void moveCursor(int neuron, int axon);
  void showCursorTip();
  void setHover(std::optional<QPoint> cell);

  const perceptron::WeightMatrix* weights_ = nullptr;
  int neurons_ = 0;
  int axons_ = 0;
  bool lastAxonIsBias_ = false;
  double percentile_ = perceptron::kDefaultScalePercentile;
  double limit_ = 0;
  WeightColours colours_;
  // One pixel a cell, axons across and neurons down, in the colours of the scale.
  QImage cells_;
  // The legend's bar: the colours from one end to the other, one pixel a step.
  QImage legendBar_;

  ValueRange viewX_{0.5, 0.5};
  ValueRange viewY_{0.5, 0.5};

  mutable std::unique_ptr<Layout> layout_;
  mutable QPixmap cache_;

  std::optional<QPoint> cursor_;
  std::optional<QPoint> hover_;
  // Focus came from the keyboard, so the focus frame is drawn.
  bool keyboardFocus_ = false;
  bool dragging_ = false;
  bool dragMoved_ = false;
  QPointF dragStart_;
  ValueRange dragViewX_;
  ValueRange dragViewY_;
};
