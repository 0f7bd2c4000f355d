// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/decision_plane.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/transfer.h"
#include "ui/charts/chart_scale.h"
#include "ui/charts/weight_colours.h"
#include "ui/common/class_captions.h"
#include "ui/common/drawn_widget_parts.h"
#include "ui/common/readable_colour.h"
#include "ui/common/utf8_text.h"
#include "core/vector_state.h"

namespace {

// Draws the plane of two inputs, colouring the plot's pixels by the winning neuron or by one
// neuron's output, with boundary lines and example points on top. The setters store their data,
// then call invalidate() and announce(); nothing is laid out or painted until a paint or a query
// needs it. Layout turns input values into widget coordinates and serves painting, tooltips and
// the keyboard cursor alike. Layout, output scale and the list of wrong answers are remembered
// between calls, so code that changes the layer, the examples or the colouring has to pass through
// invalidate() to drop them.
constexpr char kTitle[] = QT_TRANSLATE_NOOP("DecisionPlane", "Плоскость решения");
constexpr char kFirstInput[] = QT_TRANSLATE_NOOP("DecisionPlane", "Вход 1");
constexpr char kSecondInput[] = QT_TRANSLATE_NOOP("DecisionPlane", "Вход 2");
// The neuron and example numbers put into these texts are indices plus one, so neuron 0 reads as
// 1.
constexpr char kNeuron[] = QT_TRANSLATE_NOOP("DecisionPlane", "Нейрон %1");
constexpr char kNeuronOfClass[] = QT_TRANSLATE_NOOP("DecisionPlane", "Нейрон %1 (класс %2)");
constexpr char kWrongAnswer[] = QT_TRANSLATE_NOOP("DecisionPlane", "неверный ответ");
constexpr char kMoreNeurons[] = QT_TRANSLATE_NOOP("DecisionPlane", "… всего нейронов: %1");
constexpr char kOutputOf[] = QT_TRANSLATE_NOOP("DecisionPlane", "Выход нейрона %1:");
constexpr char kInputsAt[] = QT_TRANSLATE_NOOP("DecisionPlane", "Вход 1: %1, вход 2: %2");
constexpr char kWinnerAt[] = QT_TRANSLATE_NOOP("DecisionPlane", "Побеждает нейрон %1");
constexpr char kOutputAt[] = QT_TRANSLATE_NOOP("DecisionPlane", "Выход нейрона %1: %2");
constexpr char kNoAnswer[] =
    QT_TRANSLATE_NOOP("DecisionPlane", "Ответа нет: сумма вне диапазона чисел");
constexpr char kExample[] =
    QT_TRANSLATE_NOOP("DecisionPlane", "Пример %1 из %2: вход 1 — %3, вход 2 — %4");
constexpr char kExampleClass[] =
    QT_TRANSLATE_NOOP("DecisionPlane", "; класс %1, ответ перцептрона — %2");
constexpr char kExampleNoAnswer[] = QT_TRANSLATE_NOOP("DecisionPlane", "; класс %1, ответа нет");
constexpr char kWrong[] = QT_TRANSLATE_NOOP("DecisionPlane", ", неверно");
constexpr char kSummaryWinner[] =
    QT_TRANSLATE_NOOP("DecisionPlane", "Цвет точки — победивший нейрон из %1");
constexpr char kSummaryOutput[] =
    QT_TRANSLATE_NOOP("DecisionPlane", "Цвет точки — выход нейрона %1 из %2");
constexpr char kSummaryNoWeights[] = QT_TRANSLATE_NOOP("DecisionPlane", "Весов пока нет");
constexpr char kSummaryExamples[] =
    QT_TRANSLATE_NOOP("DecisionPlane", "; примеров: %1, неверных ответов: %2");
constexpr char kSummaryUnlabelled[] = QT_TRANSLATE_NOOP("DecisionPlane", "; примеров: %1");
constexpr char kSummaryEnd[] =
    QT_TRANSLATE_NOOP("DecisionPlane", ". Стрелки переходят от примера к примеру.");

constexpr double kMargin = 4;
constexpr double kTickLength = 3;

// A qualitative palette that readers with red–green colour blindness tell apart (Okabe and
// Ito), blue and orange first, for the two classes of most sets.
const QColor kClassColours[] = {
    QColor(0x00, 0x72, 0xB2), QColor(0xE6, 0x9F, 0x00), QColor(0x00, 0x9E, 0x73),
    QColor(0xCC, 0x79, 0xA7), QColor(0xD5, 0x5E, 0x00), QColor(0x56, 0xB4, 0xE9),
    QColor(0x8C, 0x6D, 0x1F), QColor(0x6A, 0x3D, 0x9A),
};

// Blends channel by channel: share 0 gives `base`, share 1 gives `colour`. A channel of 255 mixed
// towards 0 with a share of 0.22 becomes 255 - 56.1 = 198.9, rounded to 199. The result is opaque,
// as the alpha of both colours is ignored.
QColor mixed(const QColor& base, const QColor& colour, double share) {
  const auto mix = [share](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * share));
  };
  return QColor(mix(base.red(), colour.red()), mix(base.green(), colour.green()),
                mix(base.blue(), colour.blue()));
}

// A coordinate or an output with about four significant digits of the span it lies in, so that
// a pixel's coordinates read as 0,4375 rather than as fifteen digits.
QString shortNumber(double value, double span) {
  // A span that is zero, negative or not finite gives no unit to round to, so the value is then
  // written as it came.
  if (std::isfinite(value) && span > 0 && std::isfinite(span)) {
    // The unit lies three decimal places below the span's leading digit. A span of 2 gives 10^(0 -
    // 3) = 0.001, so 0.43752 becomes 0.438; a span of 0.5 gives 10^(-1 - 3) = 0.0001 and the same
    // value becomes 0.4375.
    const double unit = std::pow(10.0, std::floor(std::log10(span)) - 3);
    const double rounded = std::round(value / unit) * unit;
    // With extreme spans the unit can reach zero or the product overflow; the unrounded value is
    // kept then. A rounded -0 becomes 0, so that no minus sign shows before it.
    if (std::isfinite(rounded)) value = rounded == 0 ? 0.0 : rounded;
  }
  return fromUtf8(perceptron::generalText(value));
}

QString numberText(double value) { return fromUtf8(perceptron::generalText(value)); }

}  // namespace

// The geometry of the picture at one size, in device-independent coordinates. layOut() fills it in
// one go and the paint methods just read it, so a picture of another size can be painted from a
// second Layout without touching the widget's own.
struct DecisionPlane::Layout {
  QRectF whole;
  QFont font;
  // The font's line height, from which the dot, the pen and most distances are derived.
  double line = 0;
  double dot = 3;  // an example's radius
  double pen = 1.5;
  // Legend entries: swatch and text, or the colour scale's bar and its two ends.
  struct Entry {
    QRectF swatch;
    QRectF text;
    QString caption;
    // Zero and above is the neuron's index, or the class's where there are no weights; -2 marks
    // the entry that states the number of neurons and has no swatch drawn.
    int neuron;  // -1: the wrong answers' ring
  };
  std::vector<Entry> legend;
  QRectF scaleBar;
  QRectF scaleLow;
  QRectF scaleHigh;
  // Empty unless one neuron's output colours the plane; paintLegend() takes a non-empty caption as
  // the sign that the scale is to be drawn.
  QString scaleCaption;
  QRectF scaleCaptionRect;
  QRect plot;  // whole pixels, so that the plane's pixels fall on the screen's
  QList<double> xTicks;
  QList<double> yTicks;
  QRectF xTitle;
  QPointF yTitleCentre;
  // The right edge of the y tick labels, which are aligned to it and end just short of the tick
  // marks.
  double yLabelRight = 0;
  // The range_ in force when the layout was made. px() and py() divide by its width and height, so
  // neither may be zero.
  perceptron::PlaneRect range;

  // Maps the range's left edge to the plot's left and its right edge to one pixel past the last
  // column. With a range from 0 to 2 and a plot 200 wide that starts at 50, x = 0.5 lands at 50 +
  // 0.25 * 200 = 100.
  double px(double x) const {
    return plot.left() + (x - range.left) / range.width() * plot.width();
  }
  // Input values grow upwards while widget coordinates grow downwards, hence the distance from the
  // top. With a range from -1 to 1 and a plot 100 high that starts at 20, y = 0.5 lands at 20 +
  // 0.25 * 100 = 45.
  double py(double y) const {
    return plot.top() + (range.top - y) / range.height() * plot.height();
  }
};

DecisionPlane::DecisionPlane(QWidget* parent) : QWidget(parent) {
  installAccessibleInterface();
  setAccessibleName(DecisionPlane::tr(kTitle));
  // Focus by Tab as well as by click, as keyPressEvent() needs focus to move among the examples.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Qt no longer clears the background before a paint, so paintEvent() has to cover the whole
  // widget; the fill in paintFrame() sees to that.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here because Layout is complete only in this file, and destroying a std::unique_ptr to
// it needs the complete type.
DecisionPlane::~DecisionPlane() = default;

void DecisionPlane::setPerceptron(const perceptron::WeightMatrix* weights, int neurons, int axons,
                                  const perceptron::NeuronRule& rule) {
  // Compared before the members are overwritten below. The count is limited to kMaxNeurons just as
  // it is when the layer is built; otherwise a larger count would look like a new shape at each
  // call.
  const bool sameShape = layer_ && weights == weights_ && axons == axons_ &&
                         std::min(neurons, perceptron::kMaxNeurons) == layer_->neuronCount();
  weights_ = weights;
  axons_ = axons;
  layer_.reset();
  // Null weights, an axon count the plane can't show or a layer without neurons leave layer_
  // empty. The rest of the class then shows the axes and examples without regions, boundaries or
  // wrong answers.
  if (weights != nullptr && canShow(axons) && neurons > 0)
    layer_.emplace(
        perceptron::WeightRows{weights->row(1), static_cast<std::size_t>(perceptron::kMaxAxons),
                               std::min(neurons, perceptron::kMaxNeurons), axons},
        rule);
  // The chosen neuron may be gone from a smaller layer; the colouring then falls back to the
  // winners.
  if (colouring_ && *colouring_ >= neuronCount()) colouring_.reset();
  // The same shape keeps the layout, but only when colouring by winners: the output scale's two
  // end numbers are part of the legend, and their widths change with the weights.
  invalidate(sameShape && layer_ && !colouring_);
  announce();
}

void DecisionPlane::setExamples(std::vector<std::array<double, 2>> inputs,
                                std::vector<int> labels) {
  inputs_ = std::move(inputs);
  // Labels are used only when there is one for each example. On a mismatch they are dropped
  // together, and the examples count as unlabelled instead of some having a class and others none.
  // The sizes are compared after the move, so inputs_ is the one to ask.
  labels_ = labels.size() == inputs_.size() ? std::move(labels) : std::vector<int>{};
  std::vector<perceptron::PlanePoint> points;
  points.reserve(inputs_.size());
  for (const auto& input : inputs_) points.push_back({input[0], input[1]});
  // The new range moves the ticks and label widths too, so the layout can't be kept below.
  range_ = perceptron::planeRangeOf(points);
  // An index into the former examples may lie beyond the new ones, and paintEvent() uses the
  // cursor without checking it again.
  cursor_.reset();
  invalidate();
  announce();
}

void DecisionPlane::setClassNames(std::vector<std::string> names) {
  if (names == classNames_) return;
  classNames_ = std::move(names);
  invalidate();
  announce();
}

// An index outside the layer is treated like no index and selects colouring by winners, so a set
// colouring_ refers to an existing neuron of the layer.
void DecisionPlane::setColouring(std::optional<int> neuron) {
  if (neuron && (*neuron < 0 || *neuron >= neuronCount())) neuron.reset();
  colouring_ = neuron;
  invalidate();
  announce();
}

// For weights that changed while the layer's shape stayed. As in setPerceptron(), the layout
// survives only without an output scale.
void DecisionPlane::refresh() {
  invalidate(layer_ && !colouring_);
  announce();
}

// Drops what was derived from the layer, the examples and the palette. Pass true only where the
// font, the range and the legend's texts are unchanged, since the old layout is then used as it
// stands. Qt merges repeated update() calls, so several changes in a row cost one paint.
void DecisionPlane::invalidate(bool sameLayout) {
  if (!sameLayout) layout_.reset();
  cacheStale_ = true;
  misclassified_.reset();
  outputScale_.reset();
  update();
}

// The description changes with the weights; a reader that shows it asks again, once for all
// the epochs of a training that pass before the window's events run.
void DecisionPlane::announce() {
  // One queued call is enough for any number of changes before it runs: after ten calls in one
  // turn of the event loop, nine return here.
  if (announcePending_) return;
  announcePending_ = true;
  // With `this` as the context object Qt discards the queued call if the widget is destroyed
  // first, so the lambda can't run on a dead widget.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the event goes out, so that a change made in answer to it queues a new
        // announcement.
        announcePending_ = false;
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
      },
      Qt::QueuedConnection);
}

bool DecisionPlane::dark() const {
  return isDarkBackground(palette().color(QPalette::Base), palette().color(QPalette::Text));
}

QColor DecisionPlane::readable(const QColor& colour) const {
  return readableColour(colour, palette().color(QPalette::Base), palette().color(QPalette::Text));
}

// The eight colours repeat, so neuron 9 shares the colour of neuron 1. The second remainder keeps
// a negative number inside the table: -1 gives (-1 + 8) % 8 = 7.
QColor DecisionPlane::neuronColour(int neuron) const {
  constexpr int count = static_cast<int>(std::size(kClassColours));
  return readable(kClassColours[((neuron % count) + count) % count]);
}

QColor DecisionPlane::regionColour(int neuron) const {
  // Light tints on a light palette, deep ones on a dark palette: the points and lines drawn in
  // the full colours stand out on both.
  return mixed(palette().color(QPalette::Base), neuronColour(neuron), dark() ? 0.2 : 0.22);
}

std::optional<std::array<double, 2>> DecisionPlane::outputScale() const {
  if (!layer_ || !colouring_) return std::nullopt;
  if (outputScale_) return outputScale_;
  // Around the middle of the function's targets, where a step crosses, so that the neutral
  // colour is the boundary; as far out as the outputs over the plane reach.
  const perceptron::TargetLevels levels = perceptron::targetLevelsFor(layer_->rule().sFunction);
  const double middle = (levels.high + levels.low) / 2;
  // Sampled on a grid that reaches the plane's edges: its cells' centres stand on them.
  constexpr int kSamples = 65;
  // Half a cell is added on each side. For a width of 2 that is 2 / 128 = 0.015625, which makes 65
  // cells of 0.03125, and the centres of the first and last fall exactly on the range's edges.
  const double dx = range_.width() / (2 * (kSamples - 1));
  const double dy = range_.height() / (2 * (kSamples - 1));
  const perceptron::PlaneRect samples{range_.left - dx, range_.right + dx, range_.bottom - dy,
                                      range_.top + dy};
  double reach = 0;
  for (const double value : layer_->outputs(*colouring_, samples, kSamples, kSamples, 1))
    if (std::isfinite(value)) reach = std::max(reach, std::fabs(value - middle));
  // An output equal to the middle everywhere gives a reach of 0, and callers divide by half the
  // span; a reach of 1 keeps that division defined.
  if (!(reach > 0) || !std::isfinite(reach)) reach = 1;
  outputScale_ = std::array<double, 2>{middle - reach, middle + reach};
  return outputScale_;
}

// Brings the value to the range of -1 to 1 over the scale: on a scale from -0.2 to 1.2, half the
// span is 0.7, and 0.85 becomes (0.85 - 0.5) / 0.7 = 0.5. Without a scale or a finite value the
// palette's Mid colour stands for no answer.
QColor DecisionPlane::outputColour(double value) const {
  const auto scale = outputScale();
  if (!scale || !std::isfinite(value)) return palette().color(QPalette::Mid);
  const double half = ((*scale)[1] - (*scale)[0]) / 2;
  return WeightColours(dark()).colourAt((value - ((*scale)[0] + half)) / half);
}

// The class name joins the neuron's number only when the examples carry labels. This member hides
// the free function of the same name, which is why calls to that one are written with `::`.
QString DecisionPlane::classCaption(int neuron) const {
  return labels_.empty() ? DecisionPlane::tr(kNeuron).arg(neuron + 1)
                         : DecisionPlane::tr(kNeuronOfClass)
                               .arg(neuron + 1)
                               .arg(className(classNames_, neuron));
}

// paintEvent() compares this key with that of the last painted frame to decide whether the legend
// and axes can be reused. There is no key when one neuron's output gives the colours, because the
// legend then holds numbers that move with the weights.
std::optional<DecisionPlane::FrameKey> DecisionPlane::frameKey(qreal ratio) const {
  if (colouring_) return std::nullopt;
  int classes = 0;
  // The highest label plus one, not the number of different labels: 0 and 2 give 3. The key holds
  // -1 for unlabelled examples.
  for (const int label : labels_) classes = std::max(classes, label + 1);
  return FrameKey{size(),
                  ratio,
                  font().key(),
                  palette().cacheKey(),
                  perceptron::decimalSeparator(),
                  range_,
                  layer_.has_value(),
                  neuronCount(),
                  labels_.empty() ? -1 : classes};
}

// Built on first use for the widget's present size. The reference lasts until invalidate() or a
// resize drops the layout, so don't hold on to it across a setter.
const DecisionPlane::Layout& DecisionPlane::layout() const {
  if (!layout_) layout_ = layOut(size());
  return *layout_;
}

// The steps depend on each other in this order: the legend's lines set the plot's top, the plot's
// height sets the y ticks, their widest label sets the plot's left edge, and the width that
// remains sets the x ticks.
std::unique_ptr<DecisionPlane::Layout> DecisionPlane::layOut(const QSize& size) const {
  auto laidOut = std::make_unique<Layout>();
  Layout& l = *laidOut;
  l.whole = QRectF(QPointF(0, 0), QSizeF(size));
  l.font = font();
  l.range = range_;
  const QFontMetricsF metrics(l.font);
  l.line = metrics.height();
  // Sizes follow the font, so that a screen of 144 dpi gets them as large as its text.
  l.dot = std::max(3.0, std::round(l.line * 0.28));
  // A line height of 16 gives a pen of 2; below 12 the minimum of 1.5 holds.
  l.pen = std::max(1.5, l.line / 8);

  // The legend: entries one after the other, as many lines as they need up to three.
  const double swatch = std::round(metrics.ascent() * 0.9);
  const double gap = metrics.horizontalAdvance(QStringLiteral("   "));
  const double right = l.whole.width() - kMargin;
  double x = kMargin, y = kMargin;
  int lines = 1;
  // Appends one entry at x, y and moves them on. It returns false, adding nothing, when the entry
  // would need a fourth line. An entry too wide for a whole line is still placed when it stands
  // first on it, as a new line would give it no more room.
  const auto place = [&](const QString& caption, int neuron) {
    // The wrong answers' ring is drawn as large as round a point.
    const double side =
        neuron == -1 ? std::max(swatch, std::ceil(3.8 * l.dot + l.pen + 2)) : swatch;
    const double width = side + 4 + metrics.horizontalAdvance(caption);
    if (x > kMargin && x + width > right) {
      if (lines == 3) return false;
      ++lines;
      x = kMargin;
      y += l.line + 2;
    }
    l.legend.push_back({QRectF(x, y + std::round((l.line - swatch) / 2), side, swatch),
                        QRectF(x + side + 4, y, width - side - 4, l.line), caption, neuron});
    x += width + gap;
    return true;
  };
  if (layer_ && colouring_) {
    l.scaleCaption = DecisionPlane::tr(kOutputOf).arg(*colouring_ + 1);
    const double captionWidth = metrics.horizontalAdvance(l.scaleCaption);
    l.scaleCaptionRect = QRectF(x, y, captionWidth, l.line);
    // Has a value here, since outputScale() is empty only without a layer or a chosen neuron, and
    // both were just tested.
    const auto scale = outputScale();
    const QString low = shortNumber((*scale)[0], (*scale)[1] - (*scale)[0]);
    const QString high = shortNumber((*scale)[1], (*scale)[1] - (*scale)[0]);
    double at = x + captionWidth + 6;
    l.scaleLow = QRectF(at, y, metrics.horizontalAdvance(low), l.line);
    at = l.scaleLow.right() + 4;
    // The bar gets what the line leaves after the high end's number and 150 kept free, between 40
    // and eight line heights. With the right edge at 600, the bar starting at 200, a number 20
    // wide and a line height of 16, 226 is left and the limit of 128 applies.
    const double barWidth =
        std::clamp(right - at - metrics.horizontalAdvance(high) - 4 - 150, 40.0, 8 * l.line);
    l.scaleBar = QRectF(at, y + std::round((l.line - swatch) / 2), barWidth, swatch);
    l.scaleHigh = QRectF(l.scaleBar.right() + 4, y, metrics.horizontalAdvance(high), l.line);
    // Moves past the scale, so that the entry for wrong answers can follow on the same line.
    x = l.scaleHigh.right() + gap;
  } else if (layer_) {
    const int n = neuronCount();
    for (int i = 0; i < n; ++i) {
      // The entry that says how many there are takes the place of those that do not fit.
      if (!place(classCaption(i), i)) {
        // place() fails only on a full third line, so at least three entries exist and two remain
        // after this one goes. The last of those is then turned into the count, which stands for
        // itself, the removed entry and those not tried.
        l.legend.pop_back();
        l.legend.back().caption = DecisionPlane::tr(kMoreNeurons).arg(n);
        l.legend.back().text.setWidth(metrics.horizontalAdvance(l.legend.back().caption));
        l.legend.back().neuron = -2;
        break;
      }
    }
  } else if (!labels_.empty()) {
    // Without weights the legend explains the points' colours, so its entries are classes taken
    // from the labels. It stops at eight, after which the colours would repeat.
    int classes = 0;
    for (const int label : labels_) classes = std::max(classes, label + 1);
    for (int i = 0; i < std::min(classes, 8); ++i) place(::classCaption(classNames_, i), i);
  }
  // The result is ignored on purpose: when three lines are full, the legend goes without this
  // entry.
  if (layer_ && !labels_.empty()) place(DecisionPlane::tr(kWrongAnswer), -1);
  const double legendBottom = l.legend.empty() && l.scaleCaption.isEmpty() ? kMargin : y + l.line;

  const double plotTop = std::round(legendBottom + l.line / 2 + 2);
  // Leaves room below the plot for the tick marks, a line of tick labels and a line for the axis
  // title.
  const double plotBottom = std::round(l.whole.height() - kMargin - 2 * l.line - kTickLength);
  // One tick for 1.8 line heights: a plot 300 high with a line of 16 has room for 300 / 28.8, so
  // 10 ticks. At least two are asked for even when the space is too small.
  const int yRoom = std::max(2, static_cast<int>((plotBottom - plotTop) / (l.line * 1.8)));
  l.yTicks = niceTicks({range_.bottom, range_.top}, yRoom);
  double labelWidth = 0;
  for (const double tick : l.yTicks)
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(numberText(tick)));
  // From the left: the margin, the rotated title's line, the widest tick label and the tick mark,
  // with small gaps between them.
  const double plotLeft = std::round(kMargin + l.line + 2 + labelWidth + kTickLength + 2);
  // Labels are centred under their ticks, so half a typical label is kept free for a tick at the
  // plot's right edge.
  const double plotRight =
      std::round(l.whole.width() - kMargin - metrics.horizontalAdvance(QStringLiteral("00,0")) / 2);
  // A QRect made from two points includes both corners, hence the -1: edges at 50 and 250 give a
  // width of 200.
  l.plot = QRect(QPoint(static_cast<int>(plotLeft), static_cast<int>(plotTop)),
                 QPoint(static_cast<int>(plotRight) - 1, static_cast<int>(plotBottom) - 1));
  // In a very small window the margins leave nothing, or less than nothing. A plot of 2 by 2 keeps
  // the divisions by its width and height in pointAt() defined and the field's image non-empty.
  if (l.plot.width() < 2 || l.plot.height() < 2)
    l.plot = QRect(static_cast<int>(plotLeft), static_cast<int>(plotTop), 2, 2);
  l.yLabelRight = plotLeft - kTickLength - 2;
  double widest = 0;
  // How many ticks fit depends on the width of their labels, and the labels on the ticks. A first
  // set of up to ten gives a width to reckon with: at 34 wide, with a line of 16, a plot of 400
  // has room for 8.
  for (const double tick : niceTicks({range_.left, range_.right}, 10))
    widest = std::max(widest, metrics.horizontalAdvance(numberText(tick)));
  const int xRoom = std::max(2, static_cast<int>(l.plot.width() / (widest + l.line)));
  l.xTicks = niceTicks({range_.left, range_.right}, xRoom);
  l.xTitle = QRectF(l.plot.left(), l.whole.height() - kMargin - l.line, l.plot.width(), l.line);
  l.yTitleCentre = QPointF(kMargin + l.line / 2, l.plot.center().y());
  return laidOut;
}

QRectF DecisionPlane::plotRect() const { return layout().plot; }

QPointF DecisionPlane::positionOf(perceptron::PlanePoint point) const {
  const Layout& l = layout();
  return {l.px(point.x), l.py(point.y)};
}

// The inverse of positionOf(). Positions outside the plot give points outside the range;
// toolTipAt() tests for the plot before it asks.
perceptron::PlanePoint DecisionPlane::pointAt(QPointF position) const {
  const Layout& l = layout();
  return {range_.left + (position.x() - l.plot.left()) / l.plot.width() * range_.width(),
          range_.top - (position.y() - l.plot.top()) / l.plot.height() * range_.height()};
}

// Empty without a layer and also where the layer has no winner, so a caller that must tell the two
// apart has to look at the layer itself.
std::optional<int> DecisionPlane::winnerAt(perceptron::PlanePoint point) const {
  return layer_ ? layer_->winner(point) : std::nullopt;
}

std::optional<double> DecisionPlane::outputAt(int neuron, perceptron::PlanePoint point) const {
  if (!layer_ || neuron < 0 || neuron >= neuronCount()) return std::nullopt;
  return layer_->output(neuron, point);
}

// Indices into inputs_, in ascending order. The layer is asked once for each example and the list
// kept until invalidate(), as painting and summary() both need it.
std::vector<int> DecisionPlane::misclassified() const {
  if (!layer_ || labels_.empty()) return {};
  if (!misclassified_) {
    std::vector<int> wrong;
    for (std::size_t k = 0; k < inputs_.size(); ++k) {
      const auto answer = layer_->winner({inputs_[k][0], inputs_[k][1]});
      // An empty answer is unequal to any label, so an example without an answer counts as wrong.
      if (answer != labels_[k]) wrong.push_back(static_cast<int>(k));
    }
    misclassified_ = std::move(wrong);
  }
  return *misclassified_;
}

// The plane's colours for the plot's pixels on a device of `ratio` pixels a point: each pixel
// the colour of the answer at the point it stands for.
QImage DecisionPlane::field(const Layout& l, double ratio) const {
  // The image has one pixel for each device pixel: a plot 200 wide at a ratio of 1.5 gets 300
  // columns. Needs a layer, which paintPlot() checks before calling.
  const int columns = std::max(1, static_cast<int>(std::lround(l.plot.width() * ratio)));
  const int rows = std::max(1, static_cast<int>(std::lround(l.plot.height() * ratio)));
  QImage image(columns, rows, QImage::Format_RGB32);
  clearUpperVectorState();
  const QRgb unknown = palette().color(QPalette::Mid).rgb();
  if (colouring_) {
    const std::vector<double> outputs =
        layer_->outputs(*colouring_, range_, columns, rows, 0, &pool_);
    const auto scale = *outputScale();
    // Subtracting the middle and dividing by half the span takes the scale's ends to -1 and 1, the
    // same mapping as in outputColour(). It is written out here so that the scale isn't looked up
    // for each pixel.
    const double half = (scale[1] - scale[0]) / 2;
    const double middle = scale[0] + half;
    const WeightColours colours(dark());
    for (int row = 0; row < rows; ++row) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
      const double* values = outputs.data() + static_cast<std::size_t>(row) * columns;
      for (int column = 0; column < columns; ++column)
        line[column] =
            std::isnan(values[column]) ? unknown : colours.at((values[column] - middle) / half);
    }
  } else {
    const std::vector<int> winners = layer_->winners(range_, columns, rows, 0, &pool_);
    // One tint per neuron, mixed before the loop; regionColour() asks the palette and adjusts
    // contrast, which would be slow to repeat for each pixel.
    std::vector<QRgb> tints(static_cast<std::size_t>(neuronCount()));
    for (int i = 0; i < neuronCount(); ++i)
      tints[static_cast<std::size_t>(i)] = regionColour(i).rgb();
    for (int row = 0; row < rows; ++row) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
      const int* cells = winners.data() + static_cast<std::size_t>(row) * columns;
      // A negative cell means that no neuron won there, and it must not be used as an index into
      // the tints.
      for (int column = 0; column < columns; ++column)
        line[column] = cells[column] < 0 ? unknown : tints[static_cast<std::size_t>(cells[column])];
    }
  }
  image.setDevicePixelRatio(ratio);
  return image;
}

void DecisionPlane::paintLegend(QPainter& painter, const Layout& l) const {
  const QColor text = palette().color(QPalette::Text);
  painter.setFont(l.font);
  if (!l.scaleCaption.isEmpty()) {
    painter.setPen(text);
    painter.drawText(l.scaleCaptionRect, Qt::AlignLeft | Qt::AlignVCenter, l.scaleCaption);
    // The caption is filled in only together with a layer and a chosen neuron, so the scale exists
    // here.
    const auto scale = *outputScale();
    const double span = scale[1] - scale[0];
    painter.drawText(l.scaleLow, Qt::AlignLeft | Qt::AlignVCenter, shortNumber(scale[0], span));
    painter.drawText(l.scaleHigh, Qt::AlignLeft | Qt::AlignVCenter, shortNumber(scale[1], span));
    QLinearGradient gradient(l.scaleBar.topLeft(), l.scaleBar.topRight());
    const WeightColours colours(dark());
    // Nine stops from -1 to 1 in steps of a quarter: k = 0 gives -1, k = 4 gives 0 at the bar's
    // middle and k = 8 gives 1. Between stops the gradient blends evenly.
    for (int k = 0; k <= 8; ++k) gradient.setColorAt(k / 8.0, colours.colourAt(k / 4.0 - 1));
    painter.setPen(QPen(text, 0));
    painter.setBrush(gradient);
    painter.drawRect(l.scaleBar);
    // Otherwise the ring of the wrong answers' entry below would be filled with the gradient.
    painter.setBrush(Qt::NoBrush);
  }
  for (const Layout::Entry& entry : l.legend) {
    if (entry.neuron == -1) {
      // The ring of a wrong answer round a point.
      const QPointF centre = entry.swatch.center();
      painter.setPen(QPen(text, l.pen));
      painter.drawEllipse(centre, l.dot * 1.9, l.dot * 1.9);
      painter.setPen(QPen(text, 1));
      painter.setBrush(palette().color(QPalette::Mid));
      painter.drawEllipse(centre, l.dot, l.dot);
      painter.setBrush(Qt::NoBrush);
    } else if (entry.neuron >= 0) {
      // The region's tint with the neuron's line through it, and its class's point.
      painter.setPen(QPen(text, 0));
      // Without weights there are no regions to explain, so the swatch keeps the background and
      // shows just the class's point.
      painter.setBrush(layer_ ? regionColour(entry.neuron) : palette().color(QPalette::Base));
      painter.drawRect(entry.swatch);
      painter.setBrush(Qt::NoBrush);
      const QColor colour = neuronColour(entry.neuron);
      if (layer_) {
        painter.setPen(QPen(colour, l.pen));
        painter.drawLine(entry.swatch.bottomLeft() + QPointF(1, -1),
                         entry.swatch.topRight() + QPointF(-1, 1));
      }
      painter.setPen(QPen(text, 1));
      painter.setBrush(colour);
      painter.drawEllipse(entry.swatch.center(), l.dot * 0.8, l.dot * 0.8);
      painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(text);
    // The counting entry has no swatch, so its caption starts where the swatch would have been.
    const QRectF caption = entry.neuron == -2 ? entry.swatch.united(entry.text) : entry.text;
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, entry.caption);
  }
}

void DecisionPlane::paintAxes(QPainter& painter, const Layout& l) const {
  // Ticks outside the plot only: every pixel inside is the colour of its point's answer.
  const QColor text = palette().color(QPalette::Text);
  const QFontMetricsF metrics(l.font);
  const QRectF plot(l.plot);
  for (const double tick : l.yTicks) {
    // Rounded to a whole pixel and moved by a half, so that the hairline runs through the pixel's
    // centre and stays sharp; the x ticks below do the same.
    const double y = std::round(l.py(tick)) + 0.5;
    painter.setPen(QPen(text, 0));
    painter.drawLine(QPointF(plot.left() - kTickLength, y), QPointF(plot.left(), y));
    painter.drawText(QRectF(0, y - l.line / 2, l.yLabelRight, l.line),
                     Qt::AlignRight | Qt::AlignVCenter, numberText(tick));
  }
  const double bottom = plot.top() + plot.height();
  for (const double tick : l.xTicks) {
    const double x = std::round(l.px(tick)) + 0.5;
    painter.setPen(QPen(text, 0));
    painter.drawLine(QPointF(x, bottom), QPointF(x, bottom + kTickLength));
    const QString label = numberText(tick);
    const double w = metrics.horizontalAdvance(label);
    painter.drawText(QRectF(x - w / 2 - 1, bottom + kTickLength, w + 2, l.line), Qt::AlignCenter,
                     label);
  }
  painter.setPen(QPen(text, 0));
  painter.drawText(l.xTitle, Qt::AlignHCenter | Qt::AlignTop, DecisionPlane::tr(kFirstInput));
  // The rotation must not reach later drawing, hence the save and restore around it.
  painter.save();
  painter.translate(l.yTitleCentre);
  painter.rotate(-90);
  // After the turn the text runs upwards, so the box's width is the plot's height and its origin
  // is the title's centre.
  painter.drawText(QRectF(-plot.height() / 2, -l.line / 2, plot.height(), l.line), Qt::AlignCenter,
                   DecisionPlane::tr(kSecondInput));
  painter.restore();
}

// Coloured by one neuron, its line alone, where its colours cross the neutral middle; else
// every neuron's, up to as many as a reader can tell apart.
std::vector<int> DecisionPlane::drawnBoundaries() const {
  // Shared by paintBoundaries() and boundaryLines(), so that the lines reported are those painted.
  // At most 64 neurons get a line when colouring by winners.
  std::vector<int> neurons;
  if (!layer_) return neurons;
  if (colouring_)
    neurons.push_back(*colouring_);
  else
    for (int i = 0; i < std::min(neuronCount(), 64); ++i) neurons.push_back(i);
  return neurons;
}

std::vector<std::array<QPointF, 2>> DecisionPlane::boundaryLines() const {
  const Layout& l = layout();
  std::vector<std::array<QPointF, 2>> lines;
  for (const int i : drawnBoundaries())
    for (const perceptron::PlaneSegment& s : layer_->boundary(i, range_))
      lines.push_back(
          {QPointF(l.px(s.from.x), l.py(s.from.y)), QPointF(l.px(s.to.x), l.py(s.to.y))});
  return lines;
}

// In the order of the examples, so a position's index is also the example's index for
// exampleText() and setCursorIndex().
std::vector<QPointF> DecisionPlane::examplePositions() const {
  const Layout& l = layout();
  std::vector<QPointF> positions;
  for (const auto& input : inputs_) positions.push_back({l.px(input[0]), l.py(input[1])});
  return positions;
}

void DecisionPlane::paintBoundaries(QPainter& painter, const Layout& l) const {
  // Opaque and with flat ends: a translucent or round-ended wide stroke costs several times as
  // much to paint, and the pieces of a curve meet at small angles.
  const QColor halo = palette().color(QPalette::Base);
  const std::vector<int> neurons = drawnBoundaries();
  std::vector<std::vector<perceptron::PlaneSegment>> pieces;
  // The pieces are worked out once and drawn twice, first as the pale edge and then in colour.
  for (const int i : neurons) pieces.push_back(layer_->boundary(i, range_));
  const auto draw = [&](const std::vector<perceptron::PlaneSegment>& segments) {
    for (const perceptron::PlaneSegment& s : segments)
      painter.drawLine(QPointF(l.px(s.from.x), l.py(s.from.y)),
                       QPointF(l.px(s.to.x), l.py(s.to.y)));
  };
  // A pale edge under every line first, so that no line hides another's edge.
  painter.setPen(QPen(halo, l.pen * 2.6, Qt::SolidLine, Qt::FlatCap));
  for (const auto& segments : pieces) draw(segments);
  for (std::size_t k = 0; k < neurons.size(); ++k) {
    const QColor colour = colouring_ ? palette().color(QPalette::Text) : neuronColour(neurons[k]);
    painter.setPen(QPen(colour, l.pen, Qt::SolidLine, Qt::FlatCap));
    draw(pieces[k]);
  }
}

void DecisionPlane::paintExamples(QPainter& painter, const Layout& l) const {
  const QColor text = palette().color(QPalette::Text);
  const QColor plain = palette().color(QPalette::Mid);
  for (std::size_t k = 0; k < inputs_.size(); ++k) {
    const QPointF at(l.px(inputs_[k][0]), l.py(inputs_[k][1]));
    painter.setPen(QPen(text, 1));
    // A label is used as a neuron's index, which gives a point the colour of the region where its
    // class wins.
    painter.setBrush(labels_.empty() ? plain : neuronColour(labels_[k]));
    painter.drawEllipse(at, l.dot, l.dot);
  }
  painter.setBrush(Qt::NoBrush);
  // The rings come after the points, so that a neighbouring point can't cover them.
  const std::vector<int> wrong = misclassified();
  // Each ring on a rim of the background's colour, so that it shows on the darkest colours
  // of an output's scale as on the lightest.
  for (const bool rim : {true, false}) {
    // All rims are drawn before the first ring, so the rim of one example can't cut into the ring
    // of another. With a pen of 2 the rim is 5.2 wide and shows 1.6 on either side of the ring.
    painter.setPen(rim ? QPen(palette().color(QPalette::Base), l.pen * 2.6) : QPen(text, l.pen));
    for (const int k : wrong)
      painter.drawEllipse(QPointF(l.px(inputs_[static_cast<std::size_t>(k)][0]),
                                  l.py(inputs_[static_cast<std::size_t>(k)][1])),
                          l.dot * 1.9, l.dot * 1.9);
  }
}

// Paints the whole picture at any size straight to the painter, past the widget's cached pixmaps.
// The widget's own layout is reused when the sizes agree; otherwise a temporary one is made, and
// the widget's stays untouched.
void DecisionPlane::paintPicture(QPainter& painter, const QSize& size) const {
  std::unique_ptr<Layout> other;
  if (size != this->size()) other = layOut(size);
  const Layout& l = other ? *other : layout();
  paintFrame(painter, l);
  paintPlot(painter, l,
            painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0);
}

// The part that doesn't depend on the answers: background, legend and axes. It fills the plot's
// area too, which is what shows there when there is no layer.
void DecisionPlane::paintFrame(QPainter& painter, const Layout& l) const {
  painter.fillRect(l.whole, palette().color(QPalette::Base));
  painter.setFont(l.font);
  paintLegend(painter, l);
  paintAxes(painter, l);
}

void DecisionPlane::paintPlot(QPainter& painter, const Layout& l, double ratio) const {
  painter.setFont(l.font);
  if (layer_) painter.drawImage(QRectF(l.plot), field(l, ratio));
  // The plot's border over the edge of its pixels.
  painter.setPen(QPen(palette().color(QPalette::Text), 0));
  painter.drawRect(QRectF(l.plot).adjusted(-0.5, -0.5, 0.5, 0.5));
  // The boundaries' pieces lie within the plot: the core clips them to the plane's range.
  painter.save();
  // Smoothing is on only between save() and restore(), so that the border and the field before it
  // keep sharp pixels.
  painter.setRenderHint(QPainter::Antialiasing);
  paintBoundaries(painter, l);
  painter.restore();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Points on the plot's edge are drawn whole.
  painter.setClipRect(QRectF(l.plot).adjusted(-3 * l.dot, -3 * l.dot, 3 * l.dot, 3 * l.dot));
  paintExamples(painter, l);
  painter.restore();
}

QString DecisionPlane::pictureTitle() const { return DecisionPlane::tr(kTitle); }

// Works with two pixmaps: frame_ holds the background, legend and axes, and cache_ the finished
// picture. The cursor and the focus border are drawn straight onto the widget, so moving the
// cursor repaints neither pixmap.
void DecisionPlane::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // A new pixmap starts with undefined content, so it is marked stale at once. The size is
  // compared in device pixels, which also catches a move to a screen with another ratio.
  if (cache_.isNull() || cache_.size() != size() * ratio) {
    cache_ = QPixmap(size() * ratio);
    cache_.setDevicePixelRatio(ratio);
    cacheStale_ = true;
  }
  if (cacheStale_) {
    // A training's epochs, and a training run again on the same set, leave the frame as it was.
    const std::optional<FrameKey> key = frameKey(ratio);
    // An empty key has to force a repaint by itself: two empty keys compare equal, so a change
    // from neuron 1's output to neuron 2's would otherwise keep the old scale.
    if (!key || key != frameKey_) {
      frame_ = QPixmap(size() * ratio);
      frame_.setDevicePixelRatio(ratio);
      QPainter painter(&frame_);
      paintFrame(painter, layout());
      frameKey_ = key;
    }
    // The painter must be finished before cache_ is drawn onto the widget; the end of this block
    // sees to it. The frame covers the old picture completely, so no clearing is needed.
    QPainter painter(&cache_);
    painter.drawPixmap(0, 0, frame_);
    paintPlot(painter, layout(), ratio);
    cacheStale_ = false;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, cache_);
  const Layout& l = layout();
  if (cursor_ && hasFocus()) {
    const auto& input = inputs_[static_cast<std::size_t>(*cursor_)];
    const QPointF at(l.px(input[0]), l.py(input[1]));
    // Wider than the ring of a wrong answer, whose radius is 1.9 dots, so that both can be seen on
    // one example.
    const double half = l.dot * 2.6;
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    painter.drawRect(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half));
  }
  if (keyboardFocus_ && hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // Moved in by one, so that the pen's width of 2 lies wholly inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

// The output scale and the wrong answers don't depend on the size and are kept; just the geometry
// and the finished picture go.
void DecisionPlane::resizeEvent(QResizeEvent* event) {
  layout_.reset();
  cache_ = QPixmap();
  QWidget::resizeEvent(event);
}

void DecisionPlane::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
      // Font and palette affect the measured texts and the colours, so nothing from the former
      // look is kept.
      invalidate();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

// Takes an index from 0 and shows it from 1; an index outside the examples gives an empty text.
// The class is added only with labels, and the layer's answer only when there is a layer.
QString DecisionPlane::exampleText(int index) const {
  if (index < 0 || index >= exampleCount()) return {};
  const auto& input = inputs_[static_cast<std::size_t>(index)];
  QString text = DecisionPlane::tr(kExample)
                     .arg(index + 1)
                     .arg(exampleCount())
                     .arg(numberText(input[0]), numberText(input[1]));
  if (!labels_.empty()) {
    const int label = labels_[static_cast<std::size_t>(index)];
    if (layer_) {
      const auto answer = layer_->winner({input[0], input[1]});
      const QString name = className(classNames_, label);
      // Both names go into one arg() call, so that a class name that itself contains "%2" isn't
      // taken for a placeholder.
      text += answer ? DecisionPlane::tr(kExampleClass).arg(name, className(classNames_, *answer))
                     : DecisionPlane::tr(kExampleNoAnswer).arg(name);
      // Also true when there is no answer, which agrees with how misclassified() counts.
      if (answer != label) text += DecisionPlane::tr(kWrong);
    } else {
      text += QStringLiteral("; ") + ::classCaption(classNames_, label);
    }
  }
  return text;
}

QString DecisionPlane::toolTipAt(QPointF position) const {
  const Layout& l = layout();
  if (!QRectF(l.plot).adjusted(-1, -1, 1, 1).contains(position)) return {};
  const perceptron::PlanePoint point = pointAt(position);
  QString text = DecisionPlane::tr(kInputsAt).arg(shortNumber(point.x, range_.width()),
                                                  shortNumber(point.y, range_.height()));
  if (layer_) {
    text += u'\n';
    if (colouring_) {
      const auto output = layer_->output(*colouring_, point);
      // A span of 1 gives the output three decimals: 0.73158 reads as 0.732.
      text += output
                  ? DecisionPlane::tr(kOutputAt).arg(*colouring_ + 1).arg(shortNumber(*output, 1))
                  : DecisionPlane::tr(kNoAnswer);
    } else {
      const auto winner = layer_->winner(point);
      text += winner ? DecisionPlane::tr(kWinnerAt).arg(*winner + 1) : DecisionPlane::tr(kNoAnswer);
    }
  }
  // The example under the pointer, the nearest one when several overlap.
  std::optional<int> nearest;
  // The squared distance within which a point counts as hit, two beyond its radius. It shrinks
  // with each nearer example found.
  double best = (l.dot + 2) * (l.dot + 2);
  for (std::size_t k = 0; k < inputs_.size(); ++k) {
    const double dx = l.px(inputs_[k][0]) - position.x();
    const double dy = l.py(inputs_[k][1]) - position.y();
    // On equal distance the later example wins, which is also the one painted on top.
    if (dx * dx + dy * dy <= best) {
      best = dx * dx + dy * dy;
      nearest = static_cast<int>(k);
    }
  }
  if (nearest) text += u'\n' + exampleText(*nearest);
  return text;
}

bool DecisionPlane::event(QEvent* event) {
  if (answerToolTip(*this, event, [this](QPoint at) { return toolTipAt(at); })) return true;
  return QWidget::event(event);
}

QString DecisionPlane::cursorText() const { return cursor_ ? exampleText(*cursor_) : QString(); }

// An index outside the examples clears the cursor, which upholds the rule that a set cursor_ is
// valid for inputs_. The cursor is stored before the tooltip and the accessibility event, as both
// take their text from it.
void DecisionPlane::setCursorIndex(std::optional<int> index) {
  if (index && (*index < 0 || *index >= exampleCount())) index.reset();
  cursor_ = index;
  update();
  if (index) {
    const auto& input = inputs_[static_cast<std::size_t>(*index)];
    const QPointF at = positionOf({input[0], input[1]});
    QToolTip::showText(mapToGlobal(at.toPoint()), cursorText(), this);
  } else {
    QToolTip::hideText();
  }
  QAccessibleValueChangeEvent changed(this, cursorText());
  QAccessible::updateAccessibility(&changed);
}

// The number of wrong answers includes examples without an answer. It may ask the layer about all
// the examples if misclassified() has no list ready.
QString DecisionPlane::summary() const {
  QString text;
  if (!layer_)
    text = DecisionPlane::tr(kSummaryNoWeights);
  else if (colouring_)
    text = DecisionPlane::tr(kSummaryOutput).arg(*colouring_ + 1).arg(neuronCount());
  else
    text = DecisionPlane::tr(kSummaryWinner).arg(neuronCount());
  if (!inputs_.empty()) {
    if (layer_ && !labels_.empty())
      text += DecisionPlane::tr(kSummaryExamples).arg(exampleCount()).arg(misclassified().size());
    else
      text += DecisionPlane::tr(kSummaryUnlabelled).arg(exampleCount());
  }
  return text + DecisionPlane::tr(kSummaryEnd);
}

void DecisionPlane::keyPressEvent(QKeyEvent* event) {
  const int count = exampleCount();
  int to = -1;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      // Without a cursor, going back starts at the last example and going forward at the first. At
      // either end the cursor stays where it is and doesn't wrap round.
      to = cursor_ ? std::max(0, *cursor_ - 1) : count - 1;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      to = cursor_ ? std::min(count - 1, *cursor_ + 1) : 0;
      break;
    case Qt::Key_Home:
      to = 0;
      break;
    case Qt::Key_End:
      to = count - 1;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  // With no examples there is nowhere to go, so the key is passed on and a parent widget may use
  // it. This also keeps the -1 from count - 1 away from the cursor.
  if (count == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  // After a click the focus border is hidden; the first navigation key brings it out. The repaint
  // comes from setCursorIndex().
  keyboardFocus_ = true;
  setCursorIndex(to);
}

void DecisionPlane::focusInEvent(QFocusEvent* event) {
  // The border is shown for focus gained from the keyboard, and not for a click.
  keyboardFocus_ = focusCameFromKeyboard(*event);
  update();
  QWidget::focusInEvent(event);
}

void DecisionPlane::focusOutEvent(QFocusEvent* event) {
  keyboardFocus_ = false;
  update();
  QWidget::focusOutEvent(event);
}
