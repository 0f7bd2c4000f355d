// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/neuron_pictures.h"

#include <QAccessible>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollArea>
#include <QSizePolicy>
#include <QStaticText>

#include <algorithm>
#include <utility>

#include "core/number_text.h"
#include "ui/charts/weight_colours.h"
#include "ui/common/drawn_widget_parts.h"
#include "ui/common/readable_colour.h"
#include "ui/common/utf8_text.h"

namespace {

// Shows the weights of each neuron as a small coloured picture with a caption, arranged in rows,
// with one neuron enlarged on the left if wanted. Pixels, captions, layout and the finished
// drawing are each cached; the setters and events drop what has become stale through invalidate(),
// and the const getters rebuild it at the next use. A paint takes the layout, the pixels and the
// captions, draws them into a pixmap, and puts the cursor's frame on top. Mouse and keys end in
// setCursorNeuron() and enlarge(). Neurons are numbered from 1, while the lists are indexed from
// 0.
constexpr char kTitle[] = QT_TRANSLATE_NOOP("NeuronPictures", "Веса нейронов");
// These literals are merely marked for the translation tools. NeuronPictures::tr() looks them up
// at use, so the context given here has to stay the class's name.
constexpr char kNeuron[] = QT_TRANSLATE_NOOP("NeuronPictures", "Нейрон %1");
constexpr char kNamedNeuron[] = QT_TRANSLATE_NOOP("NeuronPictures", "Нейрон %1: %2");
constexpr char kNeuronOf[] = QT_TRANSLATE_NOOP("NeuronPictures", "Нейрон %1 из %2");
constexpr char kNamedNeuronOf[] = QT_TRANSLATE_NOOP("NeuronPictures", "Нейрон %1 из %2: %3");
constexpr char kEnlargedMark[] = QT_TRANSLATE_NOOP("NeuronPictures", ", увеличен");
constexpr char kSummary[] =
    QT_TRANSLATE_NOOP("NeuronPictures", "Нейронов: %1, картинки весов на сетке %2 × %3.");
constexpr char kSummaryWithBias[] = QT_TRANSLATE_NOOP(
    "NeuronPictures", "Нейронов: %1, картинки весов на сетке %2 × %3 и вес входа смещения рядом.");
constexpr char kSummaryEnlarged[] = QT_TRANSLATE_NOOP("NeuronPictures", " Увеличен нейрон %1.");
constexpr char kSummaryKeys[] = QT_TRANSLATE_NOOP(
    "NeuronPictures",
    " Стрелки выбирают нейрон, Enter увеличивает его картинку, Escape возвращает.");
constexpr char kNoNeurons[] = QT_TRANSLATE_NOOP("NeuronPictures", "Нейронов нет");
constexpr char kNoAxons[] = QT_TRANSLATE_NOOP("NeuronPictures", "Аксонов нет");
constexpr char kGridDoesNotFit[] =
    QT_TRANSLATE_NOOP("NeuronPictures", "Сетка не подходит к числу аксонов");

// A picture's longer side between these many lines of text: large enough to make out a shape,
// small enough for many side by side. The enlarged one reaches kEnlargedLines.
constexpr int kLargestPictureLines = 6;
// With a text line of 16 pixels the longer side lies between 32 and 96 pixels, as far as whole
// pixels per cell allow.
constexpr int kSmallestPictureLines = 2;
constexpr int kEnlargedLines = 18;
// A caption of more than this many digits' width is cut short.
constexpr int kCaptionDigits = 5;

QString numberText(int value) { return fromUtf8(perceptron::integerText(value)); }

// Sizes that grow with the font, so that the pictures keep their proportions at 144 dpi.
struct Spacing {
  int line;
  int margin;
  int gapX;
  int gapY;
  int captionGap;
  int biasGap;
  int captionRoom;

  // The lower bounds keep the gaps visible with a tiny font. A line of 16 pixels gives a margin of
  // 4, gaps of 8 and 5, a caption gap of 2 and a bias gap of 3.
  explicit Spacing(const QFont& font) {
    const QFontMetrics metrics(font);
    line = metrics.height();
    margin = std::max(3, line / 4);
    gapX = std::max(4, line / 2);
    gapY = std::max(3, line / 3);
    captionGap = std::max(2, line / 8);
    biasGap = std::max(3, line / 5);
    captionRoom = metrics.horizontalAdvance(QString(kCaptionDigits, u'0'));
  }
};

// A share of 0 gives `from` and 1 gives `to`; each colour channel is blended linearly.
QColor mixed(const QColor& from, const QColor& to, double share) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

}  // namespace

// The result of layOut() for one size, in the coordinates of the drawing. Pictures sit in equal
// slots, so positions are computed from a neuron's number and not stored. The functions here check
// no range: their callers pass 1 to neurons_. The big rectangles stay empty while nothing is
// enlarged.
struct NeuronPictures::Layout {
  QSize whole;
  int cell = 0;
  QSize picture;
  int biasSide = 0;  // 0 without a bias axon
  int biasGap = 0;
  int blockWidth = 0;
  int contentWidth = 0;
  // The content together with the gaps to its right and below, which is the step from one picture
  // to the next.
  QSize slot;
  QPoint origin;
  int perRow = 1;
  int captionTop = 0;  // below a slot's top
  int captionHeight = 0;
  int contentHeight = 0;

  int bigCell = 0;
  QRect bigPicture;
  QRect bigBias;
  QRect bigCaption;

  // With 4 pictures a row, neuron 6 has index 5 and so lies in column 1 of row 1, both counted
  // from 0.
  QPoint slotAt(int neuron) const {
    const int index = neuron - 1;
    return origin + QPoint(index % perRow * slot.width(), index / perRow * slot.height());
  }
  QRect pictureAt(int neuron) const {
    // When the caption is wider than the picture and its bias cell, the two are centred above it.
    return {slotAt(neuron) + QPoint((contentWidth - blockWidth) / 2, 0), picture};
  }
  QRect biasAt(int neuron) const {
    if (biasSide == 0) return {};
    const QRect cells = pictureAt(neuron);
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. The bias cell ends
    // level with the picture's lower edge.
    return {cells.right() + 1 + biasGap, cells.bottom() + 1 - biasSide, biasSide, biasSide};
  }
  QRect captionAt(int neuron) const {
    return {slotAt(neuron) + QPoint(0, captionTop), QSize(contentWidth, captionHeight)};
  }
  // The slot without its gaps: the picture, its bias cell and its caption.
  QRect contentAt(int neuron) const {
    return {slotAt(neuron), QSize(contentWidth, captionTop + captionHeight)};
  }
};

NeuronPictures::NeuronPictures(QWidget* parent) : QWidget(parent) {
  // Before the name is set, which already asks for the widget's accessible interface.
  installAccessibleInterface();
  setAccessibleName(NeuronPictures::tr(kTitle));
  setFocusPolicy(Qt::StrongFocus);
  // Tells Qt not to erase the background first. This holds because the cached pixmap is as large
  // as the widget and paintPicture() fills it entirely.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The height needed depends on how many pictures fit in a row, so layouts are told to ask
  // heightForWidth().
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Defined here, where Layout is complete: the unique_ptr holding it could not delete an incomplete
// type.
NeuronPictures::~NeuronPictures() = default;

// Keeps the pointer and not a copy, so the matrix has to live until it is replaced or set to null.
// Null counts as no neurons.
void NeuronPictures::setWeights(const perceptron::WeightMatrix* weights, int neurons, int axons) {
  weights_ = weights;
  neurons_ = weights ? std::clamp(neurons, 0, perceptron::kMaxNeurons) : 0;
  axons_ = std::clamp(axons, 0, perceptron::kMaxAxons);
  // A grid that still matches the number of axons is kept, so a choice made with setGrid()
  // survives new weights of the same shape. Otherwise a grid is guessed, or failing that the axons
  // are put in a single line.
  if (!gridFits() && axons_ > 0)
    grid_ = perceptron::guessInputGrid(axons_).value_or(perceptron::InputGrid{axons_, 1, false});
  // An enlarged neuron or a cursor past the new count would index beyond the rebuilt lists.
  if (enlarged_ && *enlarged_ > neurons_) enlarged_.reset();
  if (cursor_ && *cursor_ > neurons_) cursor_.reset();
  invalidate(kCells | kCaptions);
  updateGeometry();
}

// A grid that does not match the axons is stored all the same; gridFits() then reports it and
// summary() says so.
void NeuronPictures::setGrid(const perceptron::InputGrid& grid) {
  if (grid == grid_) return;
  grid_ = grid;
  invalidate(kCells | kLayout);
  updateGeometry();
}

void NeuronPictures::setScalePercentile(double percentile) {
  if (percentile == percentile_) return;
  percentile_ = percentile;
  invalidate(kCells);
}

void NeuronPictures::setScalePerNeuron(bool own) {
  if (own == perNeuron_) return;
  perNeuron_ = own;
  invalidate(kCells);
}

// Returns the limit the colours were really scaled by, building the pictures if need be. A neuron
// out of range gets the common limit, and without pictures the answer is 0.
double NeuronPictures::scaleLimit(int neuron) const {
  if (!showsPictures()) return 0;
  const Pictures& p = pictures();
  if (perNeuron_ && neuron >= 1 && neuron <= static_cast<int>(p.limits.size()))
    return p.limits[static_cast<std::size_t>(neuron - 1)];
  return p.limit;
}

// The list may be shorter than the number of neurons: a missing or empty name falls back to the
// number. Names change the widest caption, and with it possibly the size of the slots.
void NeuronPictures::setNeuronNames(const QStringList& names) {
  names_ = names;
  invalidate(kCaptions);
  updateGeometry();
}

// To be called after the weights were changed in place: the pointer is the same, so nothing here
// would notice. Captions and positions stay valid.
void NeuronPictures::refresh() { invalidate(kCells); }

bool NeuronPictures::gridFits() const {
  return weights_ && grid_.columns > 0 && grid_.rows > 0 && grid_.axons() == axons_;
}

// Only marks things as stale; the getters do the work at the next use, so several setters in a row
// cost one rebuild. The finished drawing is dropped whatever the reason, since it depends on all
// the rest.
void NeuronPictures::invalidate(int stale) {
  if (stale & kCells) pictures_.built = false;
  // Compared as a whole, so that a call passing merely some of the bits of kCaptions does not cost
  // a new layout of the texts.
  if ((stale & kCaptions) == kCaptions) captions_.built = false;
  if (stale & kLayout) layout_.reset();
  cache_ = QPixmap();
  update();
}

bool NeuronPictures::darkColours() const {
  return isDarkBackground(palette().color(QPalette::Base), palette().color(QPalette::Text));
}

// Builds the colours of all neurons at once and keeps them until the weights, the grid or the
// scale change. The dark flag is checked on each call, so a switch between light and dark needs no
// flag of its own. Needs a grid that fits, since the rows are read by its size.
const NeuronPictures::Pictures& NeuronPictures::pictures() const {
  const bool dark = darkColours();
  if (pictures_.built && pictures_.dark == dark) return pictures_;
  Pictures& p = pictures_;
  p.built = true;
  p.dark = dark;
  const int columns = grid_.columns, rows = grid_.rows;
  p.limit = perceptron::weightScaleLimit({weights_, neurons_, axons_, grid_.biasAxon}, percentile_);
  p.limits.clear();
  p.cells = QImage(columns, rows * neurons_, QImage::Format_RGB32);
  p.bias.assign(static_cast<std::size_t>(neurons_), 0);
  const WeightColours colours(dark);
  for (int neuron = 1; neuron <= neurons_; ++neuron) {
    const double* weights = weights_->row(neuron);
    double limit = p.limit;
    // With a scale of its own, each neuron's limit comes from its row alone. The limits are added
    // in the neurons' order, so scaleLimit() can index them by number.
    if (perNeuron_) {
      limit =
          perceptron::weightScaleLimit({weights_, 1, axons_, grid_.biasAxon, neuron}, percentile_);
      p.limits.push_back(limit);
    }
    for (int y = 0; y < rows; ++y) {
      auto* line = reinterpret_cast<QRgb*>(p.cells.scanLine((neuron - 1) * rows + y));
      for (int x = 0; x < columns; ++x)
        line[x] = colours.at(perceptron::weightShade(weights[y * columns + x], limit));
    }
    // The bias weight comes after those of the grid: with 28 × 28 cells it has index 784.
    if (grid_.biasAxon)
      p.bias[static_cast<std::size_t>(neuron - 1)] =
          colours.at(perceptron::weightShade(weights[columns * rows], limit));
  }
  return p;
}

// Lays out and measures each caption once. The widest decides the width of the slots, so layOut()
// depends on this cache and has to be redone when it changes.
const NeuronPictures::Captions& NeuronPictures::captions() const {
  if (captions_.built) return captions_;
  Captions& c = captions_;
  c.built = true;
  c.texts.clear();
  c.widths.clear();
  c.widest = 0;
  const QFontMetrics metrics(font());
  for (int neuron = 1; neuron <= neurons_; ++neuron) {
    QStaticText text(caption(neuron));
    // Without this, a name containing something like a tag could be taken for rich text.
    text.setTextFormat(Qt::PlainText);
    // Prepared for the widget's font, the one paintPicture() sets; with another font Qt would lay
    // the text out again.
    text.prepare(QTransform(), font());
    c.widths.push_back(metrics.horizontalAdvance(text.text()));
    c.widest = std::max(c.widest, c.widths.back());
    c.texts.push_back(std::move(text));
  }
  return c;
}

// Holds for the widget's present size and does not compare it, so resizeEvent() has to drop it.
const NeuronPictures::Layout& NeuronPictures::layout() const {
  if (!layout_) layout_ = layOut(size());
  return *layout_;
}

// With `cell` 0 it looks for the largest cell with which all pictures fit the height. With a
// `cell` above 0 it takes that size, brought into the permitted range, and the height is a result
// and no limit; the size hints use this. Without pictures the result keeps its defaults.
std::unique_ptr<NeuronPictures::Layout> NeuronPictures::layOut(const QSize& size, int cell) const {
  auto laidOut = std::make_unique<Layout>();
  Layout& l = *laidOut;
  l.whole = size;
  if (!showsPictures()) return laidOut;
  const Spacing s(font());
  const QFontMetrics metrics(font());
  const int columns = grid_.columns, rows = grid_.rows;
  const int longer = std::max(columns, rows);
  // For a 28 × 28 grid and a line of 16 pixels this is 96 / 28 = 3, and the smallest cell is 32 /
  // 28 = 1. A grid of more than 96 cells a side still gets one pixel a cell.
  const int largestCell = std::max(1, kLargestPictureLines * s.line / longer);
  const int smallestCell = std::clamp(kSmallestPictureLines * s.line / longer, 1, largestCell);

  const int widestCaption = captions().widest;

  // The enlarged picture on the left, as large as the widget's half and height allow.
  int left = s.margin;
  if (enlarged_) {
    const int bias = grid_.biasAxon ? 1 : 0;
    int roomWidth = std::min(kEnlargedLines * s.line, size.width() / 2 - s.margin);
    int roomHeight = kEnlargedLines * s.line;
    // With a given cell size the height is what the caller wants to learn, so it must not shrink
    // the enlarged picture.
    if (cell == 0)
      roomHeight = std::min(roomHeight, size.height() - 2 * s.margin - s.captionGap - s.line);
    roomWidth -= bias * s.biasGap;
    // The bias cell counts as one more column. With 288 pixels each way, 28 × 28 cells and a bias
    // gap of 3, the width gives 285 / 29 = 9 and the height 288 / 28 = 10, so the cell is 9. The
    // lower bound of 1 also covers a size with no room.
    l.bigCell = std::max(1, std::min(roomWidth / (columns + bias), roomHeight / rows));
    l.bigPicture = QRect(s.margin, s.margin, columns * l.bigCell, rows * l.bigCell);
    if (bias)
      l.bigBias = QRect(l.bigPicture.right() + 1 + s.biasGap, l.bigPicture.bottom() + 1 - l.bigCell,
                        l.bigCell, l.bigCell);
    const int blockRight = bias ? l.bigBias.right() : l.bigPicture.right();
    // A long name is cut short rather than pushing the others away.
    const int captionWidth =
        std::clamp(metrics.horizontalAdvance(neuronText(*enlarged_)), blockRight + 1 - s.margin,
                   std::max(blockRight + 1 - s.margin, roomWidth));
    l.bigCaption = QRect(s.margin, l.bigPicture.bottom() + 1 + s.captionGap, captionWidth, s.line);
    // The small pictures start to the right of the enlarged block or its caption, whichever
    // reaches further.
    left = std::max(blockRight, l.bigCaption.right()) + 1 + 2 * s.gapX;
  }

  // Fills in everything that follows from the side of a cell. It may run several times, each run
  // overwriting the last.
  const auto arrange = [&](int side) {
    l.cell = side;
    l.picture = QSize(columns * side, rows * side);
    // A bias cell as small as a one-pixel weight would be lost, so it gets at least a third of a
    // text line, but no more than the picture's height. With a line of 16 and cells of 1 pixel it
    // is 5 pixels.
    l.biasSide = grid_.biasAxon ? std::min(l.picture.height(), std::max(side, s.line / 3)) : 0;
    l.biasGap = s.biasGap;
    l.blockWidth = l.picture.width() + (l.biasSide ? s.biasGap + l.biasSide : 0);
    // A caption may widen the slot up to captionRoom, and no further. With a block of 30, a widest
    // caption of 70 and room for 45 the result is 45; with a widest caption of 20 it stays 30.
    l.contentWidth =
        std::max(l.blockWidth, std::min(widestCaption, std::max(l.blockWidth, s.captionRoom)));
    l.captionTop = l.picture.height() + s.captionGap;
    l.captionHeight = s.line;
    l.slot = QSize(l.contentWidth + s.gapX, l.captionTop + l.captionHeight + s.gapY);
    l.origin = QPoint(left, s.margin);
    // The last picture in a row needs no gap after it, so one gap is added to the width. With a
    // width of 800, margins of 4, a gap of 8 and slots of 36 this gives 800 / 36 = 22.
    l.perRow = std::max(1, (size.width() - left - s.margin + s.gapX) / l.slot.width());
    const int rowsOfPictures = (neurons_ + l.perRow - 1) / l.perRow;
    // The last row has no gap below it either, hence the gapY taken off.
    l.contentHeight = 2 * s.margin + rowsOfPictures * l.slot.height() - s.gapY;
    // The enlarged picture may reach lower than the rows beside it.
    if (enlarged_)
      l.contentHeight = std::max(l.contentHeight, l.bigCaption.bottom() + 1 + s.margin);
  };
  if (cell > 0) {
    arrange(std::clamp(cell, smallestCell, largestCell));
    return laidOut;
  }
  // Larger cells are tried first, so the first that fits is the best. The range is a handful of
  // pixels, so trying each is cheap.
  for (int side = largestCell; side >= smallestCell; --side) {
    arrange(side);
    if (l.contentHeight <= size.height()) return laidOut;
  }
  // Even the smallest cells do not fit: that last arrangement stands, taller than the widget, and
  // the pictures below the edge are cut off unless the widget is made higher.
  return laidOut;
}

int NeuronPictures::picturesPerRow() const { return showsPictures() ? layout().perRow : 0; }

// A number out of range gives an empty rectangle, as it does for the bias cell and the caption
// below.
QRect NeuronPictures::pictureRect(int neuron) const {
  if (!showsPictures() || neuron < 1 || neuron > neurons_) return {};
  return layout().pictureAt(neuron);
}

QRect NeuronPictures::biasRect(int neuron) const {
  if (!showsPictures() || neuron < 1 || neuron > neurons_) return {};
  return layout().biasAt(neuron);
}

QRect NeuronPictures::captionRect(int neuron) const {
  if (!showsPictures() || neuron < 1 || neuron > neurons_) return {};
  return layout().captionAt(neuron);
}

QRect NeuronPictures::enlargedPictureRect() const { return layout().bigPicture; }
QRect NeuronPictures::enlargedBiasRect() const { return layout().bigBias; }
QRect NeuronPictures::enlargedCaptionRect() const { return layout().bigCaption; }

// Turns a point into a slot by division and then checks that it lies on the slot's content, so the
// gaps belong to no neuron. The enlarged picture answers for its neuron too.
std::optional<int> NeuronPictures::neuronAt(QPoint position) const {
  if (!showsPictures()) return std::nullopt;
  const Layout& l = layout();
  if (enlarged_ && (l.bigPicture.contains(position) || l.bigBias.contains(position) ||
                    l.bigCaption.contains(position)))
    return enlarged_;
  const QPoint from = position - l.origin;
  // Integer division rounds towards 0, so a point just left of or above the first slot would
  // otherwise count as inside it.
  if (from.x() < 0 || from.y() < 0) return std::nullopt;
  const int column = from.x() / l.slot.width();
  const int row = from.y() / l.slot.height();
  // The space left over at the right of a row would otherwise lead to a neuron of the next row.
  if (column >= l.perRow) return std::nullopt;
  const int neuron = row * l.perRow + column + 1;
  // The number is checked before contentAt(), since the last row may have empty places.
  if (neuron > neurons_ || !l.contentAt(neuron).contains(position)) return std::nullopt;
  return neuron;
}

QString NeuronPictures::caption(int neuron) const {
  if (neuron >= 1 && neuron <= names_.size() && !names_[neuron - 1].isEmpty())
    return names_[neuron - 1];
  return numberText(neuron);
}

QString NeuronPictures::neuronText(int neuron) const {
  if (neuron >= 1 && neuron <= names_.size() && !names_[neuron - 1].isEmpty())
    return NeuronPictures::tr(kNamedNeuron).arg(numberText(neuron), names_[neuron - 1]);
  return NeuronPictures::tr(kNeuron).arg(numberText(neuron));
}

// The position among all neurons, the name if there is one, and whether the neuron is enlarged. It
// is sent as the accessible value when the cursor moves, and again when the enlargement changes.
QString NeuronPictures::cursorText() const {
  if (!cursor_) return {};
  const int neuron = *cursor_;
  QString text = neuron <= names_.size() && !names_[neuron - 1].isEmpty()
                     ? NeuronPictures::tr(kNamedNeuronOf)
                           .arg(numberText(neuron), numberText(neurons_), names_[neuron - 1])
                     : NeuronPictures::tr(kNeuronOf).arg(numberText(neuron), numberText(neurons_));
  if (enlarged_ == cursor_) text += NeuronPictures::tr(kEnlargedMark);
  return text;
}

// Describes the whole widget, and is also the text painted in place of the pictures. The checks go
// from the most basic lack to the least, so the first one that applies is named.
QString NeuronPictures::summary() const {
  if (neurons_ == 0 || !weights_) return NeuronPictures::tr(kNoNeurons);
  if (axons_ == 0) return NeuronPictures::tr(kNoAxons);
  if (!gridFits()) return NeuronPictures::tr(kGridDoesNotFit);
  QString text = NeuronPictures::tr(grid_.biasAxon ? kSummaryWithBias : kSummary)
                     .arg(numberText(neurons_), numberText(grid_.columns), numberText(grid_.rows));
  if (enlarged_) text += NeuronPictures::tr(kSummaryEnlarged).arg(numberText(*enlarged_));
  return text + NeuronPictures::tr(kSummaryKeys);
}

QString NeuronPictures::pictureTitle() const { return NeuronPictures::tr(kTitle); }

int NeuronPictures::heightForWidth(int width) const {
  if (!showsPictures()) return Spacing(font()).line * 2;
  // A cell of 1 is raised to the smallest size permitted, so this is the least height at which all
  // pictures show. The 0 is not used as a limit.
  return layOut(QSize(width, 0), 1)->contentHeight;
}

QSize NeuronPictures::sizeHint() const {
  const Spacing s(font());
  if (!showsPictures()) return {20 * s.line, 4 * s.line};
  // Ten pictures a row at their largest.
  const int largest =
      std::max(1, kLargestPictureLines * s.line / std::max(grid_.columns, grid_.rows));
  // Done in two steps: a first layout tells how wide a slot is, and from it follows the width for
  // up to ten pictures. A second layout at that width gives the height.
  const auto one = layOut(QSize(0, 0), largest);
  const int width =
      one->origin.x() + std::min(neurons_, 10) * one->slot.width() - s.gapX + s.margin;
  return {width, layOut(QSize(width, 0), largest)->contentHeight};
}

QSize NeuronPictures::minimumSizeHint() const {
  const Spacing s(font());
  if (!showsPictures()) return {4 * s.line, 2 * s.line};
  // Room for a single picture at its smallest, with its caption.
  const auto one = layOut(QSize(0, 0), 1);
  return {one->origin.x() + one->contentWidth + s.margin,
          s.margin * 2 + one->captionTop + one->captionHeight};
}

void NeuronPictures::paintCells(QPainter& painter, const Pictures& p, const QRect& target,
                                int neuron, bool asRects) const {
  // The part of the stacked image that belongs to this neuron.
  const QRect source(0, (neuron - 1) * grid_.rows, grid_.columns, grid_.rows);
  if (!asRects) {
    // One pixel a cell, enlarged without smoothing, so that every cell keeps its colour.
    painter.drawImage(target, p.cells, source);
    return;
  }
  // A vector picture gets a square a cell: a viewer would smooth an image.
  const double w = static_cast<double>(target.width()) / grid_.columns;
  const double h = static_cast<double>(target.height()) / grid_.rows;
  for (int y = 0; y < grid_.rows; ++y)
    for (int x = 0; x < grid_.columns; ++x)
      painter.fillRect(QRectF(target.left() + x * w, target.top() + y * h, w, h),
                       QColor::fromRgb(p.cells.pixel(x, source.top() + y)));
}

// Draws everything but the cursor, for the widget or for any other painter and size. It ends early
// with summary() when there are no pictures to show.
void NeuronPictures::paintPicture(QPainter& painter, const QSize& size) const {
  std::unique_ptr<Layout> other;
  // Another size gets a layout of its own, so that drawing elsewhere does not disturb the cached
  // one that mouse hits rely on.
  if (size != this->size()) other = layOut(size);
  const Layout& l = other ? *other : layout();
  const QPalette& colours = palette();
  const QColor background = colours.color(QPalette::Base);
  const QColor text = colours.color(QPalette::Text);
  painter.fillRect(QRect(QPoint(0, 0), size), background);
  painter.setFont(font());
  if (!showsPictures()) {
    painter.setPen(text);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, summary());
    return;
  }
  const Pictures& p = pictures();
  const QFontMetrics metrics(font());
  // An engine other than the raster one is taken for a vector target.
  const bool asRects =
      painter.paintEngine() && painter.paintEngine()->type() != QPaintEngine::Raster;
  // A frame that parts a picture of weights near 0 from a background of the same shade.
  const QColor frame = mixed(background, text, 0.4);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::Antialiasing, false);

  // Fills a slightly larger rectangle, whose middle the picture then covers. It therefore has to
  // come before the cells are painted.
  const auto framed = [&](const QRect& r, const QColor& colour, int width) {
    painter.fillRect(r.adjusted(-width, -width, width, width), colour);
  };
  for (int neuron = 1; neuron <= neurons_; ++neuron) {
    const QRect cells = l.pictureAt(neuron);
    // Neurons go row by row downwards, so the first one below the edge ends the loop.
    if (cells.top() >= size.height()) break;
    // The small picture of the enlarged neuron is marked by a thicker frame in the text's colour.
    // With nothing enlarged the empty optional equals no number.
    if (neuron == enlarged_)
      framed(cells, text, 2);
    else
      framed(cells, frame, 1);
    paintCells(painter, p, cells, neuron, asRects);
    if (l.biasSide) {
      const QRect bias = l.biasAt(neuron);
      framed(bias, frame, 1);
      painter.fillRect(bias, QColor::fromRgb(p.bias[static_cast<std::size_t>(neuron - 1)]));
    }
  }

  painter.setPen(text);
  const Captions& c = captions();
  for (int neuron = 1; neuron <= neurons_; ++neuron) {
    const QRect box = l.captionAt(neuron);
    if (box.top() >= size.height()) break;
    const auto index = static_cast<std::size_t>(neuron - 1);
    if (c.widths[index] <= box.width()) {
      // Laid out once: a thousand captions laid out at every paint would cost more than all
      // the pictures.
      painter.drawStaticText(box.left() + (box.width() - c.widths[index]) / 2, box.top(),
                             c.texts[index]);
    } else {
      // A caption too wide for its box is cut anew at each drawing, as the prepared text holds it
      // in full.
      const QString shown = metrics.elidedText(caption(neuron), Qt::ElideRight, box.width());
      painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, shown);
    }
  }

  if (enlarged_) {
    framed(l.bigPicture, frame, 1);
    paintCells(painter, p, l.bigPicture, *enlarged_, asRects);
    if (!l.bigBias.isEmpty()) {
      framed(l.bigBias, frame, 1);
      painter.fillRect(l.bigBias,
                       QColor::fromRgb(p.bias[static_cast<std::size_t>(*enlarged_ - 1)]));
    }
    painter.setPen(text);
    painter.drawText(
        l.bigCaption, Qt::AlignLeft | Qt::AlignTop,
        metrics.elidedText(neuronText(*enlarged_), Qt::ElideRight, l.bigCaption.width()));
  }
}

// The pictures are drawn once into a pixmap and then copied, so a repaint for a moved cursor or a
// change of focus costs little.
void NeuronPictures::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // The pixmap is in device pixels: 400 × 300 at a ratio of 1.5 needs 600 × 450. A move to a
  // screen with another ratio is noticed here.
  if (cache_.isNull() || cache_.size() != size() * ratio) {
    cache_ = QPixmap(size() * ratio);
    // Set before the painter is opened, so that paintPicture() can work in the widget's own
    // coordinates.
    cache_.setDevicePixelRatio(ratio);
    QPainter painter(&cache_);
    paintPicture(painter, size());
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, cache_);
  // The frame is kept out of the pixmap, which is why setCursorNeuron() and the focus events call
  // update() and not invalidate().
  if (cursor_ && hasFocus() && showsPictures()) {
    const Layout& l = layout();
    const QRect around = l.contentAt(*cursor_);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(around).adjusted(-2, -2, 2, 2));
  }
}

void NeuronPictures::resizeEvent(QResizeEvent* event) {
  invalidate(kLayout);
  QWidget::resizeEvent(event);
}

void NeuronPictures::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
      // The sizes and gaps come from the font, so captions and hints are worked out again.
      invalidate(kCaptions);
      updateGeometry();
      break;
    case QEvent::PaletteChange:
      // New colours move nothing. Should the palette turn from light to dark, pictures() notices
      // that by itself.
      invalidate(kPainting);
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

bool NeuronPictures::event(QEvent* event) {
  const auto tip = [this](QPoint at) {
    const auto neuron = neuronAt(at);
    return neuron ? neuronText(*neuron) : QString();
  };
  if (answerToolTip(*this, event, tip)) return true;
  return QWidget::event(event);
}

// For the program's own use: it does not emit neuronChosen(), so a listener that sets the neuron
// in reply starts no loop.
void NeuronPictures::setEnlargedNeuron(std::optional<int> neuron) { enlarge(neuron, false); }

// Number out of range means none. `chosen` tells a choice by the user from a change by the
// program.
void NeuronPictures::enlarge(std::optional<int> neuron, bool chosen) {
  if (neuron && (*neuron < 1 || *neuron > neurons_)) neuron.reset();
  if (neuron != enlarged_) {
    enlarged_ = neuron;
    invalidate(kLayout);
    updateGeometry();
    // Both summary() and cursorText() mention the enlarged neuron, so assistive tools are told of
    // the description and, with a cursor, of the value.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    if (cursor_) {
      QAccessibleValueChangeEvent changed(this, cursorText());
      QAccessible::updateAccessibility(&changed);
    }
  }
  // Outside the check for a change: choosing the neuron already enlarged is still reported. Going
  // back to none is not.
  if (neuron && chosen) emit neuronChosen(*neuron);
}

void NeuronPictures::setCursorNeuron(std::optional<int> neuron) {
  if (neuron && (*neuron < 1 || *neuron > neurons_)) neuron.reset();
  if (neuron == cursor_) return;
  cursor_ = neuron;
  update();
  QAccessibleValueChangeEvent changed(this, cursorText());
  QAccessible::updateAccessibility(&changed);
}

// Needs at least one neuron, since std::clamp() is undefined for an upper bound below the lower.
// Callers may pass a number just outside the range, such as 0 for Left on neuron 1.
void NeuronPictures::moveCursor(int to) {
  to = std::clamp(to, 1, neurons_);
  // Flipping through the neurons large: the enlarged picture follows the cursor.
  if (enlarged_) enlarge(to, true);
  setCursorNeuron(to);
  // In a scroll area, the cursor's picture scrolls into view.
  auto* area =
      parentWidget() ? qobject_cast<QScrollArea*>(parentWidget()->parentWidget()) : nullptr;
  // The widget in a QScrollArea is a child of its viewport, so the area is the parent's parent.
  // The comparison makes sure that this widget is the one being scrolled.
  if (area && area->widget() == this) {
    const QRect shown = layout().contentAt(to);
    const int margin = Spacing(font()).margin;
    // The margins are half the content's size, so the whole picture with its caption comes into
    // view and not just its centre.
    area->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + margin,
                        shown.height() / 2 + margin);
  }
}

// Only remembers the neuron; the choice is made on release, so the user can still move away to
// cancel.
void NeuronPictures::mousePressEvent(QMouseEvent* event) {
  // Clears what an earlier press may have left, for other buttons too.
  pressed_.reset();
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  pressed_ = neuronAt(event->position().toPoint());
}

void NeuronPictures::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const std::optional<int> released = neuronAt(event->position().toPoint());
  // Taken and cleared in one step, so that one press leads to one choice at most.
  const std::optional<int> neuron = std::exchange(pressed_, std::nullopt);
  // The neurons are compared, not the places: pressing on the small picture and releasing on the
  // enlarged one of the same neuron counts as a click.
  if (released != neuron) return;
  // The enlarged picture, large or small, goes back.
  if (neuron == enlarged_) {
    enlarge(std::nullopt, false);
    return;
  }
  setCursorNeuron(neuron);
  enlarge(neuron, true);
}

void NeuronPictures::keyPressEvent(QKeyEvent* event) {
  if (!showsPictures()) {
    QWidget::keyPressEvent(event);
    return;
  }
  // The starting point is the cursor, else the enlarged neuron, else 0 for none. From 0, each
  // arrow goes to neuron 1.
  const int from = cursor_.value_or(enlarged_.value_or(0));
  const int perRow = layout().perRow;
  switch (event->key()) {
    case Qt::Key_Left:
      moveCursor(from == 0 ? 1 : from - 1);
      return;
    case Qt::Key_Right:
      moveCursor(from == 0 ? 1 : from + 1);
      return;
    case Qt::Key_Up:
      // Up stays put in the first row: with 4 a row, neuron 3 would lead to -1. Down likewise
      // stays where the row below has no picture in that column.
      moveCursor(from == 0 ? 1 : from - perRow > 0 ? from - perRow : from);
      return;
    case Qt::Key_Down:
      moveCursor(from == 0 ? 1 : from + perRow <= neurons_ ? from + perRow : from);
      return;
    case Qt::Key_Home:
      moveCursor(1);
      return;
    case Qt::Key_End:
      moveCursor(neurons_);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Without a cursor the first Enter merely places one; the next one acts on it.
      if (!cursor_) {
        moveCursor(from == 0 ? 1 : from);
        return;
      }
      // Enter toggles: on the enlarged neuron it goes back to none, for which enlarge() emits
      // nothing.
      enlarge(enlarged_ == cursor_ ? std::nullopt : cursor_, true);
      return;
    case Qt::Key_Escape:
      // Escape is used up only while something is enlarged. Otherwise it goes on to the base
      // class, so that a surrounding dialog can still react to it.
      if (enlarged_) {
        enlarge(std::nullopt, false);
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void NeuronPictures::focusInEvent(QFocusEvent* event) {
  // The cursor's frame is drawn only with focus, so gaining it needs a repaint, as does losing it
  // below. The cached drawing stays valid.
  update();
  QWidget::focusInEvent(event);
}

void NeuronPictures::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}
