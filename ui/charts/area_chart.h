// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A chart of filled area series over whole-number x values, drawn by the widget itself: title,
// legend, axes with titles, translucent areas down to zero with solid outlines, and a value mark
// at every point where it fits. The x range zooms and pans; the picture can be exported.
// It knows nothing of what the series mean: its owner names them.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "ui/charts/chart_scale.h"
#include "ui/charts/picture_source.h"

class QAction;
class QPaintDevice;
class QPainter;

struct ChartMark {
  int series;  // 1..seriesCount()
  int index;   // the point's place in its series
  QRectF rect;
  QString text;
};

class AreaChart : public QWidget, public PictureSource {
  Q_OBJECT

 public:
  explicit AreaChart(QWidget* parent = nullptr);
  ~AreaChart() override;

  void setTitle(const QString& title);
  QString title() const { return title_; }
  void setAxisTitles(const QString& x, const QString& y);
  QString xAxisTitle() const { return xTitle_; }
  QString yAxisTitle() const { return yTitle_; }

  // Series are numbered from 1 in the order added; the legend lists them in that order.
  int addSeries(const QString& name, const QColor& colour);
  int seriesCount() const { return static_cast<int>(series_.size()); }
  QString seriesName(int series) const;
  QColor seriesColour(int series) const;
  QList<QPointF> points(int series) const;
  QList<QColor> pointColours(int series) const;
  // Replaces the points of a series at once; x values ascend. Shows the whole x range again.
  void setSeries(int series, const QList<QPointF>& points, const QList<QColor>& colours);

  // The x range shown, and the whole one (half a step beyond the first and last point).
  ValueRange xRange() const { return view_; }
  ValueRange fullXRange() const;
  ValueRange yRange() const;
  bool isZoomed() const { return view_ != fullXRange(); }
  // Shows [from, to] within the whole range, at least two steps wide.
  void showXRange(double from, double to);
  // factor < 1 zooms in; `anchor` is the x value that stays where it is.
  void zoomBy(double factor, double anchor);
  void zoomIn();
  void zoomOut();
  void resetZoom();

  // What is drawn, for the owner and the tests.
  QRectF plotRect() const;
  QList<double> xTicks() const;
  QList<double> yTicks() const;
  QList<ChartMark> shownMarks() const;
  QList<QRectF> legendRects() const;  // one per series, swatch and text

  // The point index nearest to a position in the plot (same index in every series), if any.
  std::optional<int> pointIndexAt(QPointF position) const;
  // The x axis title and the point's x, then every series' name and value as number text,
  // one per line.
  QString pointText(int index) const;
  // The text the tooltip shows at a position: empty where all marks of the point are drawn.
  QString toolTipAt(QPointF position) const;

  // The keyboard cursor: Left, Right, Home and End move it from point to point while the chart
  // has focus; it is drawn as the pointer's guide line, and its point's text is shown as a
  // tooltip and read by screen readers as the chart's value. None before the first key and
  // after the series change.
  std::optional<int> cursorIndex() const { return cursor_; }
  void setCursorIndex(std::optional<int> index);
  // The cursor's point text, empty without a cursor.
  QString cursorText() const;
  // One sentence that sums the chart up for a screen reader; the owner knows what to say.
  virtual QString summary() const { return title_; }

  // The colours painted for a series' outline and for a mark, which on a dark palette are the
  // readable variants of the given ones.
  QColor shownSeriesColour(int series) const;
  QColor shownMarkColour(const ChartMark& mark) const;

  // The chart as shown, without the pointer's guide line, at the screen's resolution.
  QImage picture() const;

  QString pictureTitle() const override { return title_; }
  QSize pictureSize() const override { return size(); }
  const QPaintDevice& shownOn() const override { return *this; }
  // Laid out for `size` as the widget would be at that size.
  void paintPicture(QPainter& painter, const QSize& size) const override;

  // Lays out and paints everything again, as after a change of the decimal separator.
  void redraw() { invalidate(); }

  // The actions the context menu offers.
  void setContextActions(const QList<QAction*>& actions) { contextActions_ = actions; }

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
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Registers the interface that screen readers ask for (area_chart_accessible.cpp); only the first
  // call does anything.
  static void installAccessibleInterface();
  struct Series {
    QString name;
    QColor colour;
    QList<QPointF> points;
    QList<QColor> pointColours;
  };
  struct Layout;

  // The layout at the widget's size, kept until something changes.
  const Layout& layout() const;
  std::unique_ptr<Layout> layOut(const QSize& size) const;
  void layOutHeader(Layout& layout) const;
  void layOutAxes(Layout& layout) const;
  void layOutMarks(Layout& layout) const;
  void invalidate();
  void setView(ValueRange view);
  double xAt(double pixel) const;
  void setGuide(std::optional<int> index);
  void paintSeries(QPainter& painter, const Layout& layout) const;
  QColor readable(const QColor& colour) const;
  int pointCount() const;
  void showCursorTip();

  QString title_;
  QString xTitle_;
  QString yTitle_;
  QList<Series> series_;
  ValueRange view_;
  QList<QAction*> contextActions_;

  mutable std::unique_ptr<Layout> layout_;
  mutable QPixmap cache_;

  std::optional<int> guide_;
  std::optional<int> cursor_;
  // Focus came from the keyboard, so the focus frame is drawn; a click leaves the picture as
  // it was.
  bool keyboardFocus_ = false;
  bool summaryChangePending_ = false;
  enum class Drag { None, Pan, Band };
  Drag drag_ = Drag::None;
  QPointF dragStart_;
  QPointF dragNow_;
  ValueRange dragView_;
};
