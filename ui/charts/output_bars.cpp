// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/output_bars.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "ui/common/utf8_text.h"

namespace {

// Shows a vector of outputs as horizontal bars that share one scale and one zero line. setOutputs
// stores the data, writes the first rows out as the accessible description and asks for a repaint;
// paintEvent works out the scale, the columns and the bars afresh on each paint, so no geometry is
// kept between calls. The row index ties outputs_, names_ and answer_ together.
constexpr int kRow = 16;

// Four decimals beside a bar; the screen reader's description has them all.
QString shortText(double value) {
  // 0.123456 becomes 1234.56, rounds to 1235 and is shown as 0.1235.
  return fromUtf8(perceptron::generalText(std::round(value * 1e4) / 1e4));
}

}  // namespace

OutputBars::OutputBars(QWidget* parent) : QWidget(parent) {}

void OutputBars::setOutputs(const std::vector<double>& outputs, const QStringList& names,
                            int answer) {
  outputs_ = outputs;
  names_ = names;
  answer_ = answer;
  QString words;
  // The description stops after 50 rows, so a large layer does not become an endless sentence.
  for (int row = 0; row < static_cast<int>(outputs_.size()) && row < 50; ++row)
    words += QStringLiteral("%1: %2; ")
                 .arg(nameOf(row),
                      fromUtf8(perceptron::generalText(outputs_[static_cast<std::size_t>(row)])));
  setAccessibleDescription(words);
  // Three pixels a row, counted for at most 1000 rows: 10 outputs ask for 30 pixels, 5000 for
  // 3000.
  setMinimumHeight(static_cast<int>(std::min<std::size_t>(outputs_.size(), 1000)) * 3);
  updateGeometry();
  update();
}

QString OutputBars::nameOf(int row) const {
  return row < names_.size() ? names_[row] : QString::number(row);
}

QSize OutputBars::sizeHint() const {
  return {260, std::clamp(static_cast<int>(outputs_.size()) * kRow, 60, 400)};
}

QSize OutputBars::minimumSizeHint() const { return {160, 60}; }

void OutputBars::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  if (outputs_.empty()) return;
  // Starting from 0 and 1 keeps high - low at 1 or more, so the divisions below cannot meet a
  // zero.
  double low = 0;
  double high = 1;
  for (const double output : outputs_) {
    if (!std::isfinite(output)) continue;
    low = std::min(low, output);
    high = std::max(high, output);
  }
  const int rows = static_cast<int>(outputs_.size());
  const double rowHeight = static_cast<double>(height()) / rows;
  const QFontMetrics metrics(font());
  // Names and values are drawn only when a row is as tall as a line of text; otherwise the bars
  // take their room.
  const bool named = rowHeight >= metrics.height();
  int nameWidth = 0;
  if (named)
    for (int row = 0; row < rows; ++row)
      nameWidth = std::max(nameWidth, metrics.horizontalAdvance(nameOf(row)));
  const int valueWidth = named ? metrics.horizontalAdvance(QStringLiteral("-0,00000")) : 0;
  const int left = nameWidth + 6;
  const int span = std::max(width() - left - valueWidth - 6, 10);
  // With left 50, span 200 and a scale from -1 to 1, zero lies at 150 and an output of -0.5 ends
  // at 100.
  const double zero = left + span * (0 - low) / (high - low);
  const QColor bar = palette().color(QPalette::Highlight);
  const QColor other = palette().color(QPalette::Mid);
  for (int row = 0; row < rows; ++row) {
    const double output = outputs_[static_cast<std::size_t>(row)];
    const double top = row * rowHeight;
    const double at = left + span *
                                 (std::clamp(std::isfinite(output) ? output : 0, low, high) - low) /
                                 (high - low);
    const QRectF shape(QPointF(std::min(zero, at), top + rowHeight * 0.15),
                       QPointF(std::max(zero, at), top + rowHeight * 0.85));
    painter.fillRect(shape, row == answer_ ? bar : other);
    if (!named) continue;
    painter.setPen(palette().color(QPalette::Text));
    QFont font = painter.font();
    // The painter keeps its font from row to row, so bold is also switched off after the answer.
    font.setBold(row == answer_);
    painter.setFont(font);
    painter.drawText(QRectF(0, top, nameWidth + 2, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                     nameOf(row));
    painter.drawText(QRectF(left + span + 4, top, valueWidth + 2, rowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, shortText(output));
  }
}
