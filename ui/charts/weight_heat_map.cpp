// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/weight_heat_map.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "ui/charts/picture_export.h"
#include "ui/common/drawn_widget_parts.h"
#include "ui/common/readable_colour.h"
#include "ui/common/utf8_text.h"

namespace {

// Draws a weight matrix as coloured cells with numbered axes and a legend, and lets the user zoom,
// drag and walk through it. The weights become one pixel each in cells_, which painting scales up
// to the plot. Changes to weights, view, font or size drop layout_ and cache_, and both are
// rebuilt when next needed. The pointer's and the cursor's frames are painted over the cached
// picture, so moving them redraws no cells. Cells count from 1 and are held as points with the
// axon in x and the neuron in y.
constexpr char kName[] = QT_TRANSLATE_NOOP("WeightHeatMap", "Тепловая карта весов");
constexpr char kAxonTitle[] = QT_TRANSLATE_NOOP("WeightHeatMap", "Аксон");
constexpr char kNeuronTitle[] = QT_TRANSLATE_NOOP("WeightHeatMap", "Нейрон");
constexpr char kCellText[] = QT_TRANSLATE_NOOP("WeightHeatMap", "Нейрон %1, аксон %2: %3");
constexpr char kBiasCellText[] =
    QT_TRANSLATE_NOOP("WeightHeatMap", "Нейрон %1, аксон %2 (вход смещения): %3");
constexpr char kNoWeights[] = QT_TRANSLATE_NOOP("WeightHeatMap", "Весов нет.");
constexpr char kSummary[] =
    QT_TRANSLATE_NOOP("WeightHeatMap", "Нейронов: %1, аксонов: %2. Шкала весов от %3 до %4.");
constexpr char kBiasSummary[] =
    QT_TRANSLATE_NOOP("WeightHeatMap", " Последний аксон — вход смещения.");

// One step in leaves 0.8 of the shown span; a step out multiplies by 1 / 0.8 = 1.25, which undoes
// it.
constexpr double kZoomStep = 0.8;
// The smallest span a view can have, in cells; a matrix with fewer cells that way is shown whole.
constexpr double kMinimumCells = 2;
// Cells at least this many pixels a side get lines between them and the pointer's frame.
constexpr double kGridCell = 8;
constexpr double kHoverCell = 4;

QString uiText(const char* source) { return WeightHeatMap::tr(source); }
QString numberText(double value) { return fromUtf8(perceptron::generalText(value)); }
QString wholeText(int value) { return fromUtf8(perceptron::integerText(value)); }

// Limits the span first, around the wanted centre, then moves the range inside `full`. With full
// 0.5 to 10.5, a wanted 8.5 to 12.5 keeps its span of 4 and becomes 6.5 to 10.5. The inner minimum
// keeps the lower bound of the clamp from exceeding the upper one when the matrix is a single cell
// wide.
ValueRange clampedRange(ValueRange wanted, ValueRange full) {
  const double span = std::clamp(wanted.span(), std::min(kMinimumCells, full.span()), full.span());
  const double from =
      std::clamp(wanted.min + (wanted.span() - span) / 2, full.min, full.max - span);
  return {from, from + span};
}

// Scales the span while the anchor keeps its relative place. With view 0.5 to 10.5, factor 0.8 and
// anchor 3, the share is 0.25 and the new span 8, so the result is 1 to 9, where 3 is again a
// quarter of the way in. The result may reach past `full`; setView corrects that.
ValueRange zoomedRange(ValueRange view, ValueRange full, double factor, double anchor) {
  const double share = view.span() > 0 ? (anchor - view.min) / view.span() : 0.5;
  // Limited here as well as in clampedRange, so that the anchor stays put at the limit.
  const double span =
      std::clamp(view.span() * factor, std::min(kMinimumCells, full.span()), full.span());
  const double start = anchor - share * span;
  return {start, start + span};
}

// The smallest shift of `view` that shows the cell at `centre` whole.
ValueRange showing(ValueRange view, double centre) {
  // A view of 3.5 to 8.5 asked for cell 10 moves by 2 to 5.5 to 10.5; a cell already shown whole
  // leaves the shift at 0.
  double shift = 0;
  if (centre - 0.5 < view.min)
    shift = centre - 0.5 - view.min;
  else if (centre + 0.5 > view.max)
    shift = centre + 0.5 - view.max;
  return {view.min + shift, view.max + shift};
}

}  // namespace

// Positions for one picture size, worked out once by layOut and then only read. It carries copies
// of the view's ranges, so a picture of another size can be painted without touching the widget's
// own layout. legendTexts, legendShades and legendRects run in parallel, one entry per legend
// value.
struct WeightHeatMap::Layout {
  QRectF whole;
  QFont font;
  double line = 0;
  double tick = 0;
  QRectF plot;
  ValueRange x;
  ValueRange y;
  QList<int> axonTicks;
  QList<int> neuronTicks;
  QRectF axonTitleRect;
  QPointF neuronTitleCentre;
  double neuronLabelRight = 0;
  QRectF bar;
  QStringList legendTexts;
  QList<double> legendShades;
  QList<QRectF> legendRects;

  // The conversions between pixels and cells divide by these spans and sides, so callers check
  // this before relying on them.
  bool hasCells() const {
    return plot.width() > 0 && plot.height() > 0 && x.span() > 0 && y.span() > 0;
  }
  // Whole numbers are cell centres and halves are edges. With the plot starting at 100, 400 wide
  // and showing 0.5 to 10.5, axon 1 is centred at 120 and reaches from 100 to 140.
  double px(double axon) const { return plot.left() + (axon - x.min) / x.span() * plot.width(); }
  double py(double neuron) const {
    return plot.top() + (neuron - y.min) / y.span() * plot.height();
  }
};

WeightHeatMap::WeightHeatMap(QWidget* parent) : QWidget(parent) {
  // Before the name is set, which already asks for the map's accessible interface.
  installAccessibleInterface();
  setAccessibleName(uiText(kName));
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt reports moves only while a button is down, and the frame under the
  // pointer would not follow it.
  setMouseTracking(true);
  // Qt then does not clear the widget before painting, which holds because paintPicture fills the
  // whole area with the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Builds the colour table and the legend's strip for the first time; its result does not matter
  // while there are no cells to recolour.
  followsPalette();
}

WeightHeatMap::~WeightHeatMap() = default;

QString WeightHeatMap::pictureTitle() const { return uiText(kName); }

void WeightHeatMap::setWeights(const perceptron::WeightMatrix* weights, int neurons, int axons,
                               bool lastAxonIsBias) {
  weights_ = weights;
  // Null weights count as an empty matrix, so the loops and range checks that guard weights_ never
  // reach the pointer.
  neurons_ = weights ? std::clamp(neurons, 0, perceptron::kMaxNeurons) : 0;
  axons_ = weights ? std::clamp(axons, 0, perceptron::kMaxAxons) : 0;
  lastAxonIsBias_ = lastAxonIsBias;
  // One pixel per weight, axons across and neurons down; an image that already has the right size
  // is reused.
  if (neurons_ == 0 || axons_ == 0)
    cells_ = QImage();
  else if (cells_.size() != QSize(axons_, neurons_))
    cells_ = QImage(axons_, neurons_, QImage::Format_RGB32);
  viewX_ = fullX();
  viewY_ = fullY();
  hover_.reset();
  // The cursor survives new weights if its cell still exists. This comes after the new counts are
  // stored, since they decide that.
  if (cursor_ && (cursor_->x() > axons_ || cursor_->y() > neurons_)) clearCursor();
  refresh();
  QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

void WeightHeatMap::setScalePercentile(double percentile) {
  percentile_ = std::clamp(percentile, 0.0, 100.0);
  refresh();
  QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

void WeightHeatMap::refresh() {
  // The limit has to be known before recolouring, because cellColour scales each weight by it.
  limit_ = perceptron::weightScaleLimit({weights_, neurons_, axons_, lastAxonIsBias_}, percentile_);
  recolour();
  invalidate();
}

void WeightHeatMap::refreshCell(int neuron, int axon) {
  if (neuron < 1 || neuron > neurons_ || axon < 1 || axon > axons_) return;
  // The cell is coloured on the present scale: limit_ is not worked out again here, so the other
  // cells and the legend stay valid. refresh() is the call that moves the scale.
  cells_.setPixel(axon - 1, neuron - 1, cellColour((*weights_)(neuron, axon)));
  // Only the painted picture is stale; the layout does not depend on a single weight while the
  // limit stays.
  cache_ = QPixmap();
  update();
  // The cursor's text contains the weight, so a screen reader has to hear of a change under the
  // cursor. An empty cursor compares unequal to any cell.
  if (cursor_ == QPoint(axon, neuron)) {
    QAccessibleValueChangeEvent changed(this, cursorText());
    QAccessible::updateAccessibility(&changed);
  }
}

QRgb WeightHeatMap::cellColour(double weight) const {
  // NaN gets the neutral colour here, before it could reach the table lookup, where it has no
  // valid index.
  return std::isnan(weight) ? colours_.at(0) : colours_.at(perceptron::weightShade(weight, limit_));
}

void WeightHeatMap::recolour() {
  for (int neuron = 1; neuron <= neurons_; ++neuron) {
    // row() takes the neuron's number from 1, but the pointer it returns starts at the first axon,
    // so index 0 is axon 1, matching pixel 0 of the scan line. The cast relies on Format_RGB32
    // storing 32 bits a pixel.
    const double* weights = weights_->row(neuron);
    auto* pixels = reinterpret_cast<QRgb*>(cells_.scanLine(neuron - 1));
    for (int axon = 0; axon < axons_; ++axon) pixels[axon] = cellColour(weights[axon]);
  }
}

// The cells' colours follow the palette: light ends on a dark background.
bool WeightHeatMap::followsPalette() {
  const bool dark =
      isDarkBackground(palette().color(QPalette::Base), palette().color(QPalette::Text));
  // A null strip marks the first call. Later the table is rebuilt only when the background turns
  // from light to dark or back, and the return value tells the caller whether the cells need new
  // colours.
  if (!legendBar_.isNull() && dark == colours_.dark()) return false;
  colours_ = WeightColours(dark);
  // One pixel for each of the table's 2 × 255 + 1 = 511 colours: step 0 is shade -1, step 255 is 0
  // and step 510 is 1.
  legendBar_ = QImage(2 * WeightColours::kSteps + 1, 1, QImage::Format_RGB32);
  for (int step = 0; step <= 2 * WeightColours::kSteps; ++step)
    legendBar_.setPixel(
        step, 0,
        colours_.at(static_cast<double>(step - WeightColours::kSteps) / WeightColours::kSteps));
  return true;
}

QColor WeightHeatMap::backgroundColour() const { return palette().color(QPalette::Base); }

// The palette's text colour, or black or white where a palette leaves it too faint.
QColor WeightHeatMap::textColour() const {
  const QColor background = backgroundColour();
  const QColor text = palette().color(QPalette::Text);
  if (contrastRatio(text, background) >= kReadableContrast) return text;
  return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
             ? QColor(Qt::black)
             : QColor(Qt::white);
}

bool WeightHeatMap::isZoomed() const { return viewX_ != fullX() || viewY_ != fullY(); }

// Zooming, dragging and cursor moves all change the view through here, so it stays inside the
// matrix whatever they ask for. A request that changes nothing after clamping, such as dragging on
// at the edge, keeps the cached picture.
void WeightHeatMap::setView(ValueRange x, ValueRange y) {
  const ValueRange clampedX = clampedRange(x, fullX());
  const ValueRange clampedY = clampedRange(y, fullY());
  if (clampedX == viewX_ && clampedY == viewY_) return;
  viewX_ = clampedX;
  viewY_ = clampedY;
  invalidate();
}

// The anchor is in cell units, as cellPointAt gives it, not in pixels.
void WeightHeatMap::zoomBy(double factor, QPointF anchor) {
  setView(zoomedRange(viewX_, fullX(), factor, anchor.x()),
          zoomedRange(viewY_, fullY(), factor, anchor.y()));
}

void WeightHeatMap::zoomIn() {
  zoomBy(kZoomStep, QPointF((viewX_.min + viewX_.max) / 2, (viewY_.min + viewY_.max) / 2));
}

void WeightHeatMap::zoomOut() {
  zoomBy(1 / kZoomStep, QPointF((viewX_.min + viewX_.max) / 2, (viewY_.min + viewY_.max) / 2));
}

void WeightHeatMap::resetView() { setView(fullX(), fullY()); }

void WeightHeatMap::invalidate() {
  // References handed out by layout() end here, so a caller must take what it needs from one
  // before it changes the view.
  layout_.reset();
  cache_ = QPixmap();
  update();
}

const WeightHeatMap::Layout& WeightHeatMap::layout() const {
  // Several changes in a row cost one layout, made when a position or a paint first asks for it.
  if (!layout_) layout_ = layOut(size());
  return *layout_;
}

// Every length follows the font, so that a larger font or a finer screen keeps the proportions.
// Across: the neurons' title and numbers, the cells, half the widest axon number; down: the
// axons' title and numbers, the cells, the legend's bar and its values.
std::unique_ptr<WeightHeatMap::Layout> WeightHeatMap::layOut(const QSize& size) const {
  auto laidOut = std::make_unique<Layout>();
  Layout& l = *laidOut;
  l.whole = QRectF(QPointF(0, 0), QSizeF(size));
  l.font = font();
  const QFontMetricsF metrics(l.font);
  l.line = metrics.height();
  l.tick = std::ceil(l.line / 4);
  const double margin = std::ceil(l.line / 4);
  const double neuronWidth = metrics.horizontalAdvance(wholeText(std::max(1, neurons_)));
  const double axonWidth = metrics.horizontalAdvance(wholeText(std::max(1, axons_)));
  const double barHeight = std::round(l.line * 0.7);

  const double left = std::round(margin + l.line + l.tick + neuronWidth + l.tick);
  const double right = size.width() - margin - std::ceil(axonWidth / 2);
  const double top = std::round(margin + 2 * l.line + l.tick);
  // Half a line below the cells keeps the last neuron's number off the legend.
  const double bottom =
      std::round(size.height() - margin - l.line - l.tick - barHeight - 0.75 * l.line);
  // In a widget too small for its margins the plot shrinks to nothing instead of turning inside
  // out, and hasCells() then reports no cells.
  l.plot = QRectF(QPointF(left, top), QPointF(std::max(left, right), std::max(top, bottom)));
  l.x = viewX_;
  l.y = viewY_;
  l.axonTitleRect = QRectF(l.plot.left(), margin, l.plot.width(), l.line);
  l.neuronTitleCentre = QPointF(margin + l.line / 2, l.plot.center().y());
  l.neuronLabelRight = l.plot.left() - l.tick - 1;
  if (l.hasCells()) {
    // Each number gets its widest text plus two digits of space: a plot 400 wide with 40 per
    // number passes 10 as the tick count.
    const double axonRoom = axonWidth + metrics.horizontalAdvance(QStringLiteral("00"));
    for (double tick :
         wholeNumberTicks(l.x, std::max(1, static_cast<int>(l.plot.width() / axonRoom))))
      l.axonTicks.append(static_cast<int>(tick));
    for (double tick :
         wholeNumberTicks(l.y, std::max(1, static_cast<int>(l.plot.height() / (l.line * 1.25)))))
      l.neuronTicks.append(static_cast<int>(tick));
  }
  const double barTop = std::round(size.height() - margin - l.line - l.tick - barHeight);
  l.bar = QRectF(l.plot.left(), barTop, l.plot.width(), barHeight);
  layOutLegend(l);
  return laidOut;
}

// The scale's ends and 0 under the bar, and its halves where they have room; with nothing to
// scale, 0 alone.
void WeightHeatMap::layOutLegend(Layout& l) const {
  const QFontMetricsF metrics(l.font);
  const double gap = metrics.horizontalAdvance(QStringLiteral("00"));
  const double margin = std::ceil(l.line / 4);
  struct Value {
    double shade;
    QString text;
  };
  // The values that have to be shown; the halves are tried only after these have their places.
  QList<Value> essential;
  if (limit_ > 0)
    essential = {{-1, numberText(-limit_)}, {0, numberText(0)}, {1, numberText(limit_)}};
  else
    essential = {{0, numberText(0)}};
  double needed = 0;
  for (const Value& value : essential) needed += metrics.horizontalAdvance(value.text) + gap;
  // A narrow map lends the legend its whole width.
  if (l.bar.width() < needed)
    l.bar =
        QRectF(margin, l.bar.top(), std::max(0.0, l.whole.width() - 2 * margin), l.bar.height());

  const double textTop = l.bar.bottom() + l.tick;
  // Centres a text under its shade, then pushes it inward so that the end values do not run off
  // the picture. On a bar from 100 to 300, shade -0.5 lies at 150. It reads l.bar by reference, so
  // the bar's final width must be settled before the first call.
  const auto placed = [&](const Value& value) {
    const double width = metrics.horizontalAdvance(value.text);
    const double at = l.bar.left() + (value.shade + 1) / 2 * l.bar.width();
    const double from = std::clamp(at - width / 2, margin, l.whole.width() - margin - width);
    return QRectF(from, textTop, width, l.line);
  };
  QList<Value> values = essential;
  QList<QRectF> rects;
  for (const Value& value : essential) rects.append(placed(value));
  if (limit_ > 0) {
    for (const Value& half :
         {Value{-0.5, numberText(-limit_ / 2)}, Value{0.5, numberText(limit_ / 2)}}) {
      const QRectF rect = placed(half);
      // The gap on both sides keeps a half from standing so close to a neighbour that the two read
      // as one number.
      const QRectF spaced = rect.adjusted(-gap, 0, gap, 0);
      if (std::any_of(rects.cbegin(), rects.cend(),
                      [&](const QRectF& other) { return other.intersects(spaced); }))
        continue;
      // Keeps the values in order from left to right: the negative half goes after the first
      // value, the positive one before the last. That works whether or not the negative half found
      // room, and both lists take the same index so that they stay in step.
      const qsizetype at = half.shade < 0 ? 1 : values.size() - 1;
      values.insert(at, half);
      rects.insert(at, rect);
    }
  }
  for (qsizetype i = 0; i < values.size(); ++i) {
    l.legendShades.append(values[i].shade);
    l.legendTexts.append(values[i].text);
  }
  l.legendRects = rects;
}

QRectF WeightHeatMap::plotRect() const { return layout().plot; }
QList<int> WeightHeatMap::neuronTicks() const { return layout().neuronTicks; }
QList<int> WeightHeatMap::axonTicks() const { return layout().axonTicks; }
QStringList WeightHeatMap::legendTexts() const { return layout().legendTexts; }
QList<QRectF> WeightHeatMap::legendTextRects() const { return layout().legendRects; }

// The inverse of px and py, from pixels to cell units; it divides by the plot's sides, so the
// layout must have cells.
QPointF WeightHeatMap::cellPointAt(const Layout& l, QPointF position) const {
  return {l.x.min + (position.x() - l.plot.left()) / l.plot.width() * l.x.span(),
          l.y.min + (position.y() - l.plot.top()) / l.plot.height() * l.y.span()};
}

std::optional<QPoint> WeightHeatMap::cellAt(QPointF position) const {
  const Layout& l = layout();
  if (!l.hasCells() || !l.plot.contains(position)) return std::nullopt;
  const QPointF at = cellPointAt(l, position);
  // A cell reaches half a unit either side of its number, so 2.7 rounds to 3. The plot's far edge
  // counts as inside: with 10 axons it gives 10.5, which would round to 11, and the clamp brings
  // it back to 10.
  return QPoint(std::clamp(static_cast<int>(std::floor(at.x() + 0.5)), 1, axons_),
                std::clamp(static_cast<int>(std::floor(at.y() + 0.5)), 1, neurons_));
}

QRectF WeightHeatMap::cellRectIn(const Layout& l, int neuron, int axon) const {
  // The rectangle is not cut to the plot, so a cell that is scrolled out of view lies partly or
  // wholly outside it; a number outside the matrix gives an empty rectangle.
  if (!l.hasCells() || neuron < 1 || neuron > neurons_ || axon < 1 || axon > axons_) return {};
  return QRectF(QPointF(l.px(axon - 0.5), l.py(neuron - 0.5)),
                QPointF(l.px(axon + 0.5), l.py(neuron + 0.5)));
}

QRectF WeightHeatMap::cellRect(int neuron, int axon) const {
  return cellRectIn(layout(), neuron, axon);
}

QString WeightHeatMap::cellText(int neuron, int axon) const {
  if (neuron < 1 || neuron > neurons_ || axon < 1 || axon > axons_) return {};
  const bool bias = lastAxonIsBias_ && axon == axons_;
  return uiText(bias ? kBiasCellText : kCellText)
      .arg(wholeText(neuron), wholeText(axon), numberText((*weights_)(neuron, axon)));
}

QString WeightHeatMap::toolTipAt(QPointF position) const {
  const std::optional<QPoint> cell = cellAt(position);
  return cell ? cellText(cell->y(), cell->x()) : QString();
}

QString WeightHeatMap::cursorText() const {
  return cursor_ ? cellText(cursor_->y(), cursor_->x()) : QString();
}

QString WeightHeatMap::summary() const {
  if (neurons_ == 0 || axons_ == 0) return uiText(kNoWeights);
  QString sentence = uiText(kSummary).arg(wholeText(neurons_), wholeText(axons_),
                                          numberText(-limit_), numberText(limit_));
  if (lastAxonIsBias_) sentence += uiText(kBiasSummary);
  return sentence;
}

void WeightHeatMap::setCursorCell(int neuron, int axon) {
  if (neuron < 1 || neuron > neurons_ || axon < 1 || axon > axons_) {
    clearCursor();
    return;
  }
  cursor_ = QPoint(axon, neuron);
  // A cursor that leaves the cells shown takes them along.
  setView(showing(viewX_, axon), showing(viewY_, neuron));
  // setView repaints only when the view moves, so the cursor's new frame needs its own update.
  update();
  QAccessibleValueChangeEvent changed(this, cursorText());
  QAccessible::updateAccessibility(&changed);
}

void WeightHeatMap::clearCursor() {
  if (!cursor_) return;
  cursor_.reset();
  QToolTip::hideText();
  update();
  // The cursor is already reset, so the text sent is empty and the reader learns that there is no
  // value any more.
  QAccessibleValueChangeEvent changed(this, cursorText());
  QAccessible::updateAccessibility(&changed);
}

void WeightHeatMap::moveCursor(int neuron, int axon) {
  keyboardFocus_ = true;
  // An arrow pressed at the edge stays on the last cell. The matrix must not be empty, since a
  // clamp from 1 to 0 is undefined; keyPressEvent checks this first.
  setCursorCell(std::clamp(neuron, 1, neurons_), std::clamp(axon, 1, axons_));
  showCursorTip();
}

void WeightHeatMap::showCursorTip() {
  if (!cursor_) return;
  // Asked for after the cursor has moved, so the tip lands below the cell where the scrolled view
  // now shows it.
  const QRectF cell = cellRect(cursor_->y(), cursor_->x());
  const QPoint at(static_cast<int>(std::round(cell.center().x())),
                  static_cast<int>(std::round(cell.bottom())));
  QToolTip::showText(mapToGlobal(at), cursorText(), this);
}

void WeightHeatMap::setHover(std::optional<QPoint> cell) {
  // Moves within one cell end here and cause no repaint.
  if (cell == hover_) return;
  hover_ = cell;
  update();
}

// The visible part of the cell image scaled without smoothing, so that every cell keeps its
// own colour. Devices that are no raster (an SVG) get the cells as pixels of the picture's
// size, which a viewer shows without blurring them into each other.
void WeightHeatMap::paintCells(QPainter& painter, const Layout& l) const {
  if (!l.hasCells() || cells_.isNull()) return;
  // Cell 1 covers 0.5 to 1.5 in view units but 0 to 1 in the image, hence the half subtracted: a
  // view of 2.5 to 6.5 takes four pixels starting at 2.
  const QRectF source(l.x.min - 0.5, l.y.min - 0.5, l.x.span(), l.y.span());
  painter.save();
  painter.setClipRect(l.plot);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster) {
    painter.drawImage(l.plot, cells_, source);
  } else {
    constexpr int kSharpness = 2;
    // Twice the plot's size, so that cell edges stay crisp when the picture is enlarged.
    QImage flat(l.plot.size().toSize() * kSharpness, QImage::Format_RGB32);
    QPainter flatPainter(&flat);
    flatPainter.drawImage(QRectF(QPointF(0, 0), QSizeF(flat.size())), cells_, source);
    // Painting on the image has to end before the image is drawn onto the other painter.
    flatPainter.end();
    painter.drawImage(l.plot, flat);
  }
  const double cellWidth = l.plot.width() / l.x.span();
  const double cellHeight = l.plot.height() / l.y.span();
  if (cellWidth >= kGridCell && cellHeight >= kGridCell) {
    QColor grid = backgroundColour();
    grid.setAlpha(140);
    painter.setPen(QPen(grid, 0));
    // Each line stands on its cell's left edge. The added half puts a one-pixel line on the middle
    // of a pixel instead of across two.
    for (int axon = static_cast<int>(std::ceil(l.x.min)); axon <= l.x.max; ++axon) {
      const double x = std::round(l.px(axon - 0.5)) + 0.5;
      painter.drawLine(QPointF(x, l.plot.top()), QPointF(x, l.plot.bottom()));
    }
    for (int neuron = static_cast<int>(std::ceil(l.y.min)); neuron <= l.y.max; ++neuron) {
      const double y = std::round(l.py(neuron - 0.5)) + 0.5;
      painter.drawLine(QPointF(l.plot.left(), y), QPointF(l.plot.right(), y));
    }
  }
  painter.restore();
}

void WeightHeatMap::paintPicture(QPainter& painter, const QSize& size) const {
  std::unique_ptr<Layout> other;
  // Another size gets a layout of its own for this call; the widget's layout stays as it is on
  // screen.
  if (size != this->size()) other = layOut(size);
  const Layout& l = other ? *other : layout();
  const QColor text = textColour();
  painter.fillRect(l.whole, backgroundColour());
  painter.setFont(l.font);
  painter.setPen(text);

  painter.drawText(l.axonTitleRect, Qt::AlignHCenter | Qt::AlignTop, uiText(kAxonTitle));
  painter.save();
  // After the quarter turn the text runs upwards, so its rectangle is as wide as the plot is high
  // and is centred on the moved origin.
  painter.translate(l.neuronTitleCentre);
  painter.rotate(-90);
  painter.drawText(QRectF(-l.plot.height() / 2, -l.line / 2, l.plot.height(), l.line),
                   Qt::AlignCenter, uiText(kNeuronTitle));
  painter.restore();

  const QFontMetricsF metrics(l.font);
  painter.setPen(QPen(text, 0));
  for (int axon : l.axonTicks) {
    const double x = std::round(l.px(axon)) + 0.5;
    painter.drawLine(QPointF(x, l.plot.top() - l.tick), QPointF(x, l.plot.top()));
    const QString label = wholeText(axon);
    const double width = metrics.horizontalAdvance(label) + 2;
    painter.drawText(QRectF(x - width / 2, l.plot.top() - l.tick - l.line, width, l.line),
                     Qt::AlignCenter, label);
  }
  for (int neuron : l.neuronTicks) {
    const double y = std::round(l.py(neuron)) + 0.5;
    painter.drawLine(QPointF(l.plot.left() - l.tick, y), QPointF(l.plot.left(), y));
    painter.drawText(QRectF(0, y - l.line / 2, l.neuronLabelRight, l.line),
                     Qt::AlignRight | Qt::AlignVCenter, wholeText(neuron));
  }

  paintCells(painter, l);
  if (l.plot.width() > 0 && l.plot.height() > 0) {
    painter.setPen(QPen(text, 0));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel outward, so that the border runs around the outermost cells instead of over
    // them.
    painter.drawRect(l.plot.adjusted(-0.5, -0.5, 0.5, 0.5));
  }

  if (l.bar.width() > 0) {
    // Without a positive limit there is no scale to show, so the bar is plain neutral colour with
    // a single 0 below it.
    if (limit_ > 0) {
      painter.save();
      // Here smoothing is wanted: the strip's 511 colours are stretched or squeezed to the bar's
      // width as an even gradient.
      painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
      painter.drawImage(l.bar, legendBar_);
      painter.restore();
    } else {
      painter.fillRect(l.bar, QColor::fromRgb(colours_.at(0)));
    }
    painter.setPen(QPen(text, 0));
    painter.drawRect(l.bar.adjusted(-0.5, -0.5, 0.5, 0.5));
    for (qsizetype i = 0; i < l.legendTexts.size(); ++i) {
      const double x = std::round(l.bar.left() + (l.legendShades[i] + 1) / 2 * l.bar.width());
      // The tick for the right end is held one pixel inside, since the bar's right edge already
      // lies past its last pixel.
      const double tickX = std::clamp(x, l.bar.left(), l.bar.right() - 1) + 0.5;
      painter.drawLine(QPointF(tickX, l.bar.bottom()), QPointF(tickX, l.bar.bottom() + l.tick));
      painter.drawText(l.legendRects[i], Qt::AlignCenter, l.legendTexts[i]);
    }
  }
}

QImage WeightHeatMap::picture() const { return pictureImage(*this); }

// A frame round a cell, outside it so that its colour stays in view: two pixels of the text
// colour and one of the background, so that it shows beside either end of the scale. A cell
// smaller than the frame's least size gets that size.
void WeightHeatMap::paintMark(QPainter& painter, const QRectF& cell, bool strong) const {
  const double least = std::ceil(QFontMetricsF(font()).height() / (strong ? 2 : 3));
  QRectF frame = cell;
  if (frame.width() < least)
    frame.adjust(-(least - cell.width()) / 2, 0, (least - cell.width()) / 2, 0);
  if (frame.height() < least)
    frame.adjust(0, -(least - cell.height()) / 2, 0, (least - cell.height()) / 2);
  frame = QRectF(QPointF(std::round(frame.left()), std::round(frame.top())),
                 QPointF(std::round(frame.right()), std::round(frame.bottom())));
  // `out` counts the pixels outward from the cell: a ring of 1 fills the first pixel outside it, 2
  // the second and 3 the third, so the rings lie side by side.
  const auto ring = [&](double out, const QPen& pen) {
    painter.setPen(pen);
    painter.drawRect(frame.adjusted(-out + 0.5, -out + 0.5, out - 0.5, out - 0.5));
  };
  painter.setBrush(Qt::NoBrush);
  if (strong) {
    ring(1, QPen(textColour(), 1));
    ring(2, QPen(textColour(), 1));
    ring(3, QPen(backgroundColour(), 1));
  } else {
    ring(1, QPen(textColour(), 1, Qt::DotLine));
  }
}

void WeightHeatMap::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // The size is compared in device pixels, so moving to a screen with another pixel ratio also
  // renews the picture.
  if (cache_.isNull() || cache_.size() != size() * ratio) {
    cache_ = QPixmap(size() * ratio);
    cache_.setDevicePixelRatio(ratio);
    QPainter painter(&cache_);
    paintPicture(painter, size());
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, cache_);
  const Layout& l = layout();
  painter.save();
  // The cursor's outermost ring lies 3 pixels outside its cell, so a cell at the plot's edge still
  // shows its whole frame unless it was widened. Frames of cells scrolled out of view are cut off.
  painter.setClipRect(l.plot.adjusted(-3, -3, 3, 3));
  // The cursor's own cell does not get the pointer's frame as well, and during a drag the
  // pointer's frame is left out.
  if (hover_ && !dragging_ && hover_ != cursor_) {
    const QRectF cell = cellRectIn(l, hover_->y(), hover_->x());
    if (cell.width() >= kHoverCell && cell.height() >= kHoverCell) paintMark(painter, cell, false);
  }
  if (cursor_) paintMark(painter, cellRectIn(l, cursor_->y(), cursor_->x()), true);
  painter.restore();
  // A focus that came by mouse shows no frame; moving the cursor by key turns it on.
  if (keyboardFocus_ && hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

void WeightHeatMap::resizeEvent(QResizeEvent* event) {
  invalidate();
  QWidget::resizeEvent(event);
}

void WeightHeatMap::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::PaletteChange:
      // The cells need new colours only when the background changes sides, but text and background
      // are part of the cached picture, so that is dropped either way.
      if (followsPalette()) recolour();
      invalidate();
      break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
      invalidate();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

bool WeightHeatMap::event(QEvent* event) {
  if (answerToolTip(*this, event, [this](QPoint at) { return toolTipAt(at); })) return true;
  return QWidget::event(event);
}

void WeightHeatMap::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one notch of an ordinary wheel. Finer devices send less: 60 is half a notch
  // and zooms by 0.8 to the power 0.5, about 0.89.
  const double notches = event->angleDelta().y() / 120.0;
  const Layout& l = layout();
  if (notches == 0 || !l.hasCells()) {
    event->ignore();
    return;
  }
  // Over the numbers or the legend, the nearest point of the plot serves as the anchor.
  const QPointF pointer(std::clamp(event->position().x(), l.plot.left(), l.plot.right()),
                        std::clamp(event->position().y(), l.plot.top(), l.plot.bottom()));
  zoomBy(std::pow(kZoomStep, notches), cellPointAt(l, pointer));
  event->accept();
}

void WeightHeatMap::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !cellAt(event->position())) {
    QWidget::mousePressEvent(event);
    return;
  }
  dragging_ = true;
  dragMoved_ = false;
  dragStart_ = event->position();
  // The view as it was at the press; each move is measured from it, so clamping at an edge and
  // rounding do not add up during the drag.
  dragViewX_ = viewX_;
  dragViewY_ = viewY_;
  update();
}

void WeightHeatMap::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    setHover(cellAt(event->position()));
    return;
  }
  const QPointF moved = dragStart_ - event->position();
  // Small tremors still count as a click until the pointer has gone the platform's drag distance;
  // after that the drag goes on even if the pointer returns.
  if (!dragMoved_ && moved.manhattanLength() < QApplication::startDragDistance()) return;
  if (!dragMoved_) setCursor(Qt::ClosedHandCursor);
  dragMoved_ = true;
  const Layout& l = layout();
  // Pulling 40 pixels to the left on a plot 400 wide that shows 10 axons moves the view one axon
  // to the right, so the cells follow the pointer.
  const double shiftX = moved.x() / l.plot.width() * dragViewX_.span();
  const double shiftY = moved.y() / l.plot.height() * dragViewY_.span();
  setView({dragViewX_.min + shiftX, dragViewX_.max + shiftX},
          {dragViewY_.min + shiftY, dragViewY_.max + shiftY});
}

void WeightHeatMap::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  dragging_ = false;
  unsetCursor();
  update();
  if (dragMoved_) return;
  // The cell under the press is the one chosen, even if the pointer slipped onto its neighbour
  // before the release. The cursor moves first, so slots of cellChosen already see it there.
  if (const std::optional<QPoint> cell = cellAt(dragStart_)) {
    setCursorCell(cell->y(), cell->x());
    emit cellChosen(cell->y(), cell->x());
  }
}

void WeightHeatMap::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Qt sends this in place of the second press, so no drag begins. The first click of the pair
    // has already placed the cursor and emitted cellChosen.
    resetView();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

void WeightHeatMap::leaveEvent(QEvent* event) {
  setHover(std::nullopt);
  QWidget::leaveEvent(event);
}

void WeightHeatMap::keyPressEvent(QKeyEvent* event) {
  const bool control = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus shares its key with the equals sign, so zooming in works without
    // Shift.
    case Qt::Key_Equal:
      zoomIn();
      return;
    case Qt::Key_Minus:
      zoomOut();
      return;
    case Qt::Key_0:
      resetView();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Leaving the switch hands the key to QWidget, which lets it travel on to the parent.
      if (!cursor_) break;
      emit cellChosen(cursor_->y(), cursor_->x());
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      if (neurons_ == 0 || axons_ == 0) break;
      if (!cursor_) {
        // The first key puts the cursor on the first cell shown.
        moveCursor(static_cast<int>(std::ceil(viewY_.min)),
                   static_cast<int>(std::ceil(viewX_.min)));
        return;
      }
      const int neuron = cursor_->y(), axon = cursor_->x();
      // A page is one row less than the whole rows shown, so that a row stays in sight as a guide:
      // a view of 10 rows moves by 9, and a very small one still by 1.
      const int page = std::max(1, static_cast<int>(std::floor(viewY_.span())) - 1);
      switch (event->key()) {
        case Qt::Key_Left:
          moveCursor(neuron, axon - 1);
          break;
        case Qt::Key_Right:
          moveCursor(neuron, axon + 1);
          break;
        case Qt::Key_Up:
          moveCursor(neuron - 1, axon);
          break;
        case Qt::Key_Down:
          moveCursor(neuron + 1, axon);
          break;
        case Qt::Key_Home:
          moveCursor(control ? 1 : neuron, 1);
          break;
        case Qt::Key_End:
          moveCursor(control ? neurons_ : neuron, axons_);
          break;
        case Qt::Key_PageUp:
          // Going past the first or last neuron is fine here, because moveCursor clamps the
          // target.
          moveCursor(neuron - page, axon);
          break;
        default:
          moveCursor(neuron + page, axon);
      }
      return;
    }
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void WeightHeatMap::focusInEvent(QFocusEvent* event) {
  keyboardFocus_ = focusCameFromKeyboard(*event);
  update();
  QWidget::focusInEvent(event);
}

void WeightHeatMap::focusOutEvent(QFocusEvent* event) {
  keyboardFocus_ = false;
  update();
  QWidget::focusOutEvent(event);
}

QSize WeightHeatMap::sizeHint() const {
  const double line = QFontMetricsF(font()).height();
  return QSize(static_cast<int>(std::ceil(line * 30)), static_cast<int>(std::ceil(line * 22)));
}

QSize WeightHeatMap::minimumSizeHint() const {
  const double line = QFontMetricsF(font()).height();
  return QSize(static_cast<int>(std::ceil(line * 12)), static_cast<int>(std::ceil(line * 9)));
}
