// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plane of a perceptron's two inputs: each point coloured by the neuron that wins there (or
// by one neuron's output), each neuron's boundary as a line in its colour, the examples as
// points in the colours of their classes with a ring round those the perceptron answers
// wrongly, axes with ticks and a legend. Hovering tells a point's coordinates and answer; the
// arrow keys walk a cursor over the examples, which a screen reader hears. Every colour is the
// core's answer for the point a pixel stands for, as Compute would give it.

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/decision_plane.h"
#include "core/neuron_rule.h"
#include "core/perceptron_state.h"
#include "ui/charts/picture_source.h"

class QPainter;

class DecisionPlane : public QWidget, public PictureSource {
  Q_OBJECT

 public:
  explicit DecisionPlane(QWidget* parent = nullptr);
  ~DecisionPlane() override;

  // The perceptron drawn: its first two axons are x and y; a third axon, if any, is the bias
  // (input 1). The weights are read where they stand (rows from 1, as the perceptron holds
  // them); nullptr, or a size it cannot show, draws the examples alone.
  void setPerceptron(const perceptron::WeightMatrix* weights, int neurons, int axons,
                     const perceptron::NeuronRule& rule);
  // 2, or 3 with the last a bias axon.
  static bool canShow(int axons) { return perceptron::PlaneLayer::fits(axons); }
  // The examples drawn as points coloured by class (labels 0..N-1; none: all alike, nothing
  // marked), misclassified ones ringed; empty: none. The plane's range: over the examples
  // (with a margin), or -1..1 without any.
  void setExamples(std::vector<std::array<double, 2>> inputs, std::vector<int> labels);
  // The names of the classes, for the legend and the descriptions; empty: by their numbers.
  void setClassNames(std::vector<std::string> names);
  // nullopt: by the winning neuron; else that neuron's output (from 0).
  void setColouring(std::optional<int> neuron);
  std::optional<int> colouring() const { return colouring_; }
  // The weights changed in place.
  void refresh();

  // What is drawn, for the owner and the tests.
  bool hasPerceptron() const { return layer_.has_value(); }
  int neuronCount() const { return layer_ ? layer_->neuronCount() : 0; }
  perceptron::PlaneRect range() const { return range_; }
  QRectF plotRect() const;
  QPointF positionOf(perceptron::PlanePoint point) const;
  perceptron::PlanePoint pointAt(QPointF position) const;
  std::optional<int> winnerAt(perceptron::PlanePoint point) const;
  std::optional<double> outputAt(int neuron, perceptron::PlanePoint point) const;
  int exampleCount() const { return static_cast<int>(inputs_.size()); }
  // Where the examples' points and the boundaries' pieces are drawn, in the widget.
  std::vector<QPointF> examplePositions() const;
  std::vector<std::array<QPointF, 2>> boundaryLines() const;
  // The examples the perceptron gives another class than their own, or no answer at all.
  std::vector<int> misclassified() const;
  // A neuron's (and its class's) colour as lines and points are drawn in it, and its region's
  // light tint, on the palette in force.
  QColor neuronColour(int neuron) const;
  QColor regionColour(int neuron) const;
  // The colour that one neuron's output `value` is drawn in while the plane is coloured by it.
  QColor outputColour(double value) const;
  // The range of outputs the colour scale spans while coloured by one neuron.
  std::optional<std::array<double, 2>> outputScale() const;

  // The text the tooltip shows at a position in the plot: the point's inputs and answer, and
  // the example there, if any; empty outside the plot.
  QString toolTipAt(QPointF position) const;
  // The example's inputs, class and answer in one sentence.
  QString exampleText(int index) const;
  // The keyboard cursor over the examples: the arrow keys, Home and End move it while the plane
  // has focus; its example's text is the plane's value for a screen reader. None before the
  // first key and after the examples change.
  std::optional<int> cursorIndex() const { return cursor_; }
  void setCursorIndex(std::optional<int> index);
  QString cursorText() const;
  // One sentence that sums the plane up for a screen reader.
  QString summary() const;

  QString pictureTitle() const override;
  QSize pictureSize() const override { return size(); }
  const QPaintDevice& shownOn() const override { return *this; }
  // Laid out for `size` as the widget would be at that size; the plane's colours are computed
  // for the pixels of the painter's device.
  void paintPicture(QPainter& painter, const QSize& size) const override;

  QSize sizeHint() const override { return {380, 340}; }
  QSize minimumSizeHint() const override { return {240, 220}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Registers the interface that screen readers ask for (decision_plane_accessible.cpp); only
  // the first call does anything.
  static void installAccessibleInterface();
  struct Layout;

  const Layout& layout() const;
  std::unique_ptr<Layout> layOut(const QSize& size) const;
  // Everything drawn anew; `sameLayout` keeps the layout, which only the weights' changes in
  // the plane coloured by the winner leave as it was.
  void invalidate(bool sameLayout = false);
  // What the frame round the plot is drawn from; none where it changes with the weights (the
  // plane coloured by one neuron's output, whose scale the legend gives).
  struct FrameKey {
    QSize size;
    qreal ratio = 1;
    QString font;
    qint64 palette = 0;
    char separator = '.';
    perceptron::PlaneRect range;
    bool layer = false;
    int neurons = 0;
    int classes = 0;
    bool operator==(const FrameKey&) const = default;
  };
  std::optional<FrameKey> frameKey(qreal ratio) const;
  bool dark() const;
  QColor readable(const QColor& colour) const;
  QString classCaption(int neuron) const;
  QImage field(const Layout& layout, double ratio) const;
  void paintLegend(QPainter& painter, const Layout& layout) const;
  void paintAxes(QPainter& painter, const Layout& layout) const;
  // What lies round the plot (the background, the legend and the axes), and the plot itself.
  void paintFrame(QPainter& painter, const Layout& layout) const;
  void paintPlot(QPainter& painter, const Layout& layout, double ratio) const;
  std::vector<int> drawnBoundaries() const;
  void paintBoundaries(QPainter& painter, const Layout& layout) const;
  void paintExamples(QPainter& painter, const Layout& layout) const;
  void announce();

  const perceptron::WeightMatrix* weights_ = nullptr;
  int axons_ = 0;
  std::optional<perceptron::PlaneLayer> layer_;
  std::vector<std::array<double, 2>> inputs_;
  std::vector<int> labels_;
  std::vector<std::string> classNames_;
  perceptron::PlaneRect range_;
  std::optional<int> colouring_;
  std::optional<int> cursor_;
  bool keyboardFocus_ = false;
  bool announcePending_ = false;

  // The plane's pixels are shared out among threads kept from one picture to the next, which
  // a picture a few milliseconds long would spend a good part of starting.
  mutable perceptron::WorkerPool pool_;
  mutable std::unique_ptr<Layout> layout_;
  // The whole picture as last drawn, for the cursor's and the focus frame's repaints, and the
  // frame round the plot, which a training's epochs leave as it is.
  mutable QPixmap cache_;
  mutable bool cacheStale_ = true;
  mutable QPixmap frame_;
  mutable std::optional<FrameKey> frameKey_;
  mutable std::optional<std::vector<int>> misclassified_;
  mutable std::optional<std::array<double, 2>> outputScale_;
};
