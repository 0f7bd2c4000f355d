// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every neuron's weights as a small picture on the input grid, all in one colour scale, side by
// side in rows that fill the widget's width, each with its number or name under it and its bias
// axon's weight as a cell of its own beside it. A click, or Enter on the keyboard cursor,
// enlarges a picture beside the others; a second click or Escape goes back.
//
// Neurons are numbered from 1. The widget reads the weights it is given whenever it paints
// after a change; its owner keeps them and calls refresh() when they change in place.

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "core/input_grid.h"
#include "core/perceptron_state.h"
#include "core/weight_scale.h"
#include "ui/charts/picture_source.h"

class QPaintDevice;
class QPainter;

class NeuronPictures : public QWidget, public PictureSource {
  Q_OBJECT

 public:
  explicit NeuronPictures(QWidget* parent = nullptr);
  ~NeuronPictures() override;

  // Rows 1..neurons, columns 1..axons of `weights`, which the owner keeps; null shows nothing.
  // While the grid does not fit the axon count, the guessed grid takes its place (one row of
  // all the axons when there is no guess).
  void setWeights(const perceptron::WeightMatrix* weights, int neurons, int axons);
  // The grid must fit the axon count (inputGridMismatch); one that does not shows no pictures.
  void setGrid(const perceptron::InputGrid& grid);
  perceptron::InputGrid grid() const { return grid_; }
  // The scale reaches this percentile of |w| over all the pictures' weights, the bias axon left
  // out, as weightScaleLimit.
  void setScalePercentile(double percentile);
  double scalePercentile() const { return percentile_; }
  // Each picture on a scale of its own neuron's weights, so that a neuron with small weights
  // shows its pattern as well; by default all share one scale and can be compared.
  void setScalePerNeuron(bool own);
  bool scalePerNeuron() const { return perNeuron_; }
  // The |w| at which the colours reach their ends: that of all pictures, or of one with its
  // own scale.
  double scaleLimit(int neuron = 0) const;
  // Captions instead of numbers, neuron 1 first; neurons past the list's end keep their number.
  void setNeuronNames(const QStringList& names);
  // The weights changed in place.
  void refresh();
  int neuronCount() const { return neurons_; }

  std::optional<int> enlargedNeuron() const { return enlarged_; }
  void setEnlargedNeuron(std::optional<int> neuron);

  // The keyboard cursor: arrows, Home and End move it from picture to picture, and while a
  // picture is enlarged the enlarged one follows it. Screen readers read it as the value.
  std::optional<int> cursorNeuron() const { return cursor_; }
  void setCursorNeuron(std::optional<int> neuron);

  // Where things are drawn at the widget's size, for the owner and the tests: a picture's
  // cells, its bias cell (empty without a bias axon), its caption; the enlarged picture's
  // (empty when none is).
  int picturesPerRow() const;
  QRect pictureRect(int neuron) const;
  QRect biasRect(int neuron) const;
  QRect captionRect(int neuron) const;
  QRect enlargedPictureRect() const;
  QRect enlargedBiasRect() const;
  QRect enlargedCaptionRect() const;
  // The neuron whose picture or caption, small or enlarged, lies at `position`.
  std::optional<int> neuronAt(QPoint position) const;

  // "3", or its name.
  QString caption(int neuron) const;
  // "Нейрон 3", or "Нейрон 3: А" with a name: the tooltip and the enlarged picture's caption.
  QString neuronText(int neuron) const;
  // "Нейрон 3 из 10", empty without a cursor.
  QString cursorText() const;
  // One sentence on what is shown, for a screen reader.
  QString summary() const;
  // The colours are those of a dark palette.
  bool darkColours() const;

  QString pictureTitle() const override;
  QSize pictureSize() const override { return size(); }
  const QPaintDevice& shownOn() const override { return *this; }
  // Laid out for `size` as the widget would be at that size.
  void paintPicture(QPainter& painter, const QSize& size) const override;

  // The height that shows every picture at the smallest size they take, for a scroll area.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The user enlarged a neuron's picture, by a click or by Enter.
  void neuronChosen(int neuron);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Registers the interface that screen readers ask for (neuron_pictures_accessible.cpp); only
  // the first call does anything.
  static void installAccessibleInterface();

  struct Layout;
  // Each neuron's cells as one pixel each, neuron after neuron down one image, and its bias
  // axon's colour; built when something changed and a picture is wanted.
  struct Pictures {
    bool built = false;
    bool dark = false;
    double limit = 0;
    std::vector<double> limits;  // each neuron's own, with a scale per neuron
    QImage cells;
    std::vector<QRgb> bias;
  };

  // Each neuron's caption laid out once for the font, and its width.
  struct Captions {
    bool built = false;
    std::vector<QStaticText> texts;
    std::vector<int> widths;
    int widest = 0;
  };
  // What a change leaves stale; the painted picture always is.
  enum Stale { kPainting = 0, kCells = 1, kLayout = 2, kCaptions = 4 | kLayout };

  bool gridFits() const;
  bool showsPictures() const { return gridFits() && neurons_ > 0; }
  const Pictures& pictures() const;
  const Captions& captions() const;
  const Layout& layout() const;
  // `cell` 0 fits the pictures to the size's height; otherwise that cell side, and the
  // size's height is not looked at.
  std::unique_ptr<Layout> layOut(const QSize& size, int cell = 0) const;
  void invalidate(int stale);
  void enlarge(std::optional<int> neuron, bool chosen);
  void moveCursor(int to);
  void paintCells(QPainter& painter, const Pictures& pictures, const QRect& target, int neuron,
                  bool asRects) const;

  const perceptron::WeightMatrix* weights_ = nullptr;
  int neurons_ = 0;
  int axons_ = 0;
  perceptron::InputGrid grid_;
  double percentile_ = perceptron::kDefaultScalePercentile;
  bool perNeuron_ = false;
  QStringList names_;
  std::optional<int> enlarged_;
  std::optional<int> cursor_;
  std::optional<int> pressed_;

  mutable Pictures pictures_;
  mutable Captions captions_;
  mutable std::unique_ptr<Layout> layout_;
  mutable QPixmap cache_;
};
