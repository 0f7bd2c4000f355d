// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/epoch_curves.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/set_evaluation.h"
#include "ui/common/readable_colour.h"
#include "ui/common/utf8_text.h"

namespace {

// Base colours only: seriesColour adapts them to the palette before anything is drawn.
const QColor kTrainingColour(0x1F, 0x5F, 0xBF);
const QColor kTestColour(0xD9, 0x6A, 0x00);

// Three significant digits are enough for the top of an axis.
double roundedForAxis(double value) {
  // The negated comparison also catches NaN, so log10 below sees only positive finite values;
  // zero, negatives and infinity come back unchanged.
  if (!(value > 0) || !std::isfinite(value)) return value;
  // The unit is the place of the third significant digit, and rounding goes up so that the axis
  // top does not cut off the value. For 0.12345 the logarithm's floor is -1, the unit 0.001, and
  // 123.45 units become 124, giving 0.124.
  const double unit = std::pow(10.0, std::floor(std::log10(value)) - 2);
  return std::ceil(value / unit) * unit;
}

// A pointer to member lets drawPanel plot errors and accuracies with the same code; `test` picks
// the colour and whether the curve may be left out.
struct Curve {
  double perceptron::EpochFigures::*value;
  bool test;
};

// One panel: a frame, its title, the value range on the left and the epochs below. At most one
// point per pixel column is drawn, so a long training draws as fast as a short one.
void drawPanel(QPainter& painter, const QRect& area, const QString& title,
               const std::vector<perceptron::EpochFigures>& epochs, int epochCount,
               const Curve (&curves)[2], double low, double high, double scale, const QColor& text,
               const QColor (&colours)[2]) {
  const QFontMetrics metrics = painter.fontMetrics();
  const int line = metrics.height();
  painter.setPen(text);
  painter.drawText(area.left(), area.top() + metrics.ascent(), title);
  // `scale` changes only the printed labels. The curves are placed by the unscaled values, which
  // must share their units with `low` and `high`.
  const QString highText = fromUtf8(perceptron::generalText(roundedForAxis(high * scale)));
  const QString lowText = fromUtf8(perceptron::generalText(low * scale));
  const int labelWidth =
      std::max(metrics.horizontalAdvance(highText), metrics.horizontalAdvance(lowText)) + 6;
  // One text line and 4 pixels are kept free above the plot for the title and as much below for
  // the epoch numbers.
  const QRect plot(area.left() + labelWidth, area.top() + line + 4, area.width() - labelWidth - 4,
                   area.height() - 2 * line - 8);
  // Besides skipping a plot too small to read, this keeps the width that divides the epoch count
  // below from being zero.
  if (plot.width() < 10 || plot.height() < 10) return;
  painter.setPen(QColor(0x90, 0x90, 0x90));
  painter.drawRect(plot);
  painter.setPen(text);
  painter.drawText(QRect(area.left(), plot.top() - line / 2, labelWidth - 4, line),
                   Qt::AlignRight | Qt::AlignVCenter, highText);
  painter.drawText(QRect(area.left(), plot.bottom() - line / 2, labelWidth - 4, line),
                   Qt::AlignRight | Qt::AlignVCenter, lowText);
  painter.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), line),
                   Qt::AlignLeft | Qt::AlignTop, QStringLiteral("1"));
  painter.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), line),
                   Qt::AlignRight | Qt::AlignTop,
                   EpochCurves::tr("эпоха %1").arg(std::max(epochCount, 1)));
  if (epochs.empty()) return;

  // An empty range would make y divide by zero.
  const double span = high > low ? high - low : 1;
  const int last = std::max(epochCount, 1);
  // Epoch 1 lies on the left edge and the last planned one on the right: with 5 epochs over 400
  // pixels, epoch 3 is 200 pixels in. A plan of one epoch is centred, since last - 1 would be a
  // zero divisor.
  const auto x = [&](int epoch) {
    return plot.left() +
           (last == 1 ? plot.width() / 2.0 : (epoch - 1) * double(plot.width()) / (last - 1));
  };
  const auto y = [&](double value) {
    return plot.bottom() - (std::clamp(value, low, high) - low) / span * plot.height();
  };
  // Whole-number division: 2500 epochs over 1000 pixels give a step of 2, and fewer epochs than
  // pixels are held at 1 so that the loop advances.
  const std::size_t step =
      std::max<std::size_t>(1, epochs.size() / static_cast<std::size_t>(plot.width()));
  for (const Curve& curve : curves) {
    // The first epoch decides for the whole run whether there is a test curve.
    if (curve.test && !epochs.front().hasTest) continue;
    QPainterPath path;
    for (std::size_t k = 0; k < epochs.size(); k += step) {
      const QPointF point(x(epochs[k].epoch), y(epochs[k].*curve.value));
      if (k == 0)
        path.moveTo(point);
      else
        path.lineTo(point);
    }
    // The step may jump over the newest epoch, so it is added explicitly and the curve reaches the
    // latest figures.
    const QPointF end(x(epochs.back().epoch), y(epochs.back().*curve.value));
    path.lineTo(end);
    painter.setPen(QPen(colours[curve.test ? 1 : 0], 2));
    painter.drawPath(path);
    // A single epoch leaves a path without length, so a small circle marks it.
    if (epochs.size() == 1) painter.drawEllipse(end, 2, 2);
  }
}

}  // namespace

// Worked out from the current palette at each call, so no stored colour has to be renewed when the
// palette changes.
QColor EpochCurves::seriesColour(bool test) const {
  return readableColour(test ? kTestColour : kTrainingColour, palette().color(QPalette::Base),
                        palette().color(QPalette::Text));
}

EpochCurves::EpochCurves(QWidget* parent) : QWidget(parent) {
  setAccessibleName(tr("Кривые обучения по эпохам"));
  setFocusPolicy(Qt::NoFocus);
}

// Starts a new run: call it with the planned number of epochs before adding any, because addEpoch
// does not change the axis length. The description is emptied too, or a screen reader would still
// be told the previous run's figures.
void EpochCurves::clear(int epochCount) {
  epochs_.clear();
  setAccessibleDescription({});
  epochCount_ = std::max(epochCount, 1);
  update();
}

// Epochs must come in ascending order, as the curve joins them in the order they were added and
// takes the last as its end.
void EpochCurves::addEpoch(const perceptron::EpochFigures& figures) {
  epochs_.push_back(figures);
  // The last epoch's figures in words, for a screen reader that cannot see the lines.
  using perceptron::generalText;
  using perceptron::percentText;
  QString words = tr("Эпоха %1 из %2. Ошибка обучающей части %3")
                      .arg(figures.epoch)
                      .arg(figures.epochCount)
                      .arg(fromUtf8(generalText(figures.trainingError)));
  if (figures.hasTest) words += tr(", тестовой %1").arg(fromUtf8(generalText(figures.testError)));
  if (figures.hasLabels) {
    words += tr(". Доля верных ответов обучающей части %1")
                 .arg(fromUtf8(percentText(figures.trainingAccuracy)));
    if (figures.hasTest)
      words += tr(", тестовой %1").arg(fromUtf8(percentText(figures.testAccuracy)));
  }
  setAccessibleDescription(words + u'.');
  update();
}

void EpochCurves::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), palette().base());
  const QFontMetrics metrics = painter.fontMetrics();
  const int legend = metrics.height() + 6;
  const QRect area = rect().adjusted(6, 4, -6, -legend);

  double highError = 0;
  // A test error counts only in epochs that have one; elsewhere 0 stands in and cannot raise the
  // maximum.
  for (const auto& e : epochs_)
    highError = std::max({highError, e.trainingError, e.hasTest ? e.testError : 0.0});
  // The rounded top is also the range the curves are scaled to, so frame and label agree. With no
  // epochs, or errors that are all zero, the axis runs from 0 to 1.
  highError = highError > 0 ? roundedForAxis(highError) : 1;

  // Before the first epoch both panels are shown; after that the first epoch decides whether
  // accuracy has a panel.
  const bool labels = epochs_.empty() || epochs_.front().hasLabels;
  const Curve errorCurves[2] = {{&perceptron::EpochFigures::trainingError, false},
                                {&perceptron::EpochFigures::testError, true}};
  const Curve accuracyCurves[2] = {{&perceptron::EpochFigures::trainingAccuracy, false},
                                   {&perceptron::EpochFigures::testAccuracy, true}};
  const QColor colours[2] = {seriesColour(false), seriesColour(true)};
  if (labels) {
    const int half = area.width() / 2;
    drawPanel(painter, QRect(area.left(), area.top(), half - 6, area.height()),
              tr("Среднеквадратичная ошибка"), epochs_, epochCount_, errorCurves, 0, highError, 1,
              palette().color(QPalette::Text), colours);
    // Accuracies are plotted as fractions from 0 to 1, and the factor 100 turns the labels into
    // percentages.
    drawPanel(painter, QRect(area.left() + half + 6, area.top(), half - 6, area.height()),
              tr("Доля верных ответов, %"), epochs_, epochCount_, accuracyCurves, 0, 1, 100,
              palette().color(QPalette::Text), colours);
  } else {
    drawPanel(painter, area, tr("Среднеквадратичная ошибка"), epochs_, epochCount_, errorCurves, 0,
              highError, 1, palette().color(QPalette::Text), colours);
  }

  int left = area.left() + 40;
  const int top = rect().bottom() - legend + 4;
  for (const auto& [colour, text] : {std::pair{colours[0], tr("обучающая часть")},
                                     std::pair{colours[1], tr("тестовая часть")}}) {
    painter.setPen(QPen(colour, 3));
    painter.drawLine(left, top + metrics.height() / 2, left + 24, top + metrics.height() / 2);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(left + 30, top + metrics.ascent(), text);
    // The next entry starts after the 30 pixels of line sample and gap, the measured text and a
    // 24-pixel space, so translated captions of other lengths do not overlap.
    left += 30 + metrics.horizontalAdvance(text) + 24;
  }
}
