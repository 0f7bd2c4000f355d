// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/charts/confusion_view.h"

#include <QEvent>
#include <QHeaderView>

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "ui/common/class_captions.h"
#include "ui/common/readable_colour.h"
#include "ui/common/utf8_text.h"

namespace {

// Right answers in green, wrong ones in red, the stronger the larger their share of the class.
QColor shade(bool right, double share, const QColor& base) {
  const QColor hue = right ? QColor(0x2E, 0xA0, 0x43) : QColor(0xD0, 0x30, 0x30);
  const double strength = std::clamp(share, 0.0, 1.0) * 0.75;
  const auto mix = [&](float from, float to) {
    return static_cast<float>(from + (to - from) * strength);
  };
  const QColor b = base.toRgb(), h = hue.toRgb();
  return QColor::fromRgbF(mix(b.redF(), h.redF()), mix(b.greenF(), h.greenF()),
                          mix(b.blueF(), h.blueF()));
}

// The palette's text colour where it is readable on `background`, black or white otherwise.
QColor textOn(const QColor& background, const QColor& text) {
  if (contrastRatio(text, background) >= kReadableContrast) return text;
  return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
             ? QColor(Qt::black)
             : QColor(Qt::white);
}

QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

QString share(const std::optional<double>& value) {
  return value ? fromUtf8(perceptron::percentText(*value)) : QStringLiteral("—");
}

}  // namespace

ConfusionView::ConfusionView(QWidget* parent) : QTableWidget(parent) {
  setAccessibleName(tr("Матрица ошибок"));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAccessibleDescription(
      tr("Строки — верные классы, столбцы — предсказанные, затем точность и полнота класса"));
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  // Tab leaves the table for the next control; the arrow keys move between its cells.
  setTabKeyNavigation(false);
  // Columns are fitted to their texts once per result: fitted on every change, as the header's
  // own mode would do, a thousand classes' million cells would take many minutes to fill.
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Rows of one line each, so that ten classes fit without scrolling.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
}

void ConfusionView::clearEvaluation() {
  shown_ = perceptron::ConfusionMatrix();
  clear();
  setRowCount(0);
  setColumnCount(0);
}

void ConfusionView::showEvaluation(const perceptron::SetEvaluation& evaluation) {
  clearEvaluation();
  if (!evaluation.hasLabels) return;
  const perceptron::ConfusionMatrix& confusion = evaluation.confusion;
  const int n = confusion.classCount;
  setRowCount(n);
  setColumnCount(n + 2);
  QStringList columns;
  QStringList rows;
  for (int c = 0; c < n; ++c) {
    columns << className(evaluation.classNames, c);
    rows << classCaption(evaluation.classNames, c);
  }
  columns << tr("Точность") << tr("Полнота");
  setHorizontalHeaderLabels(columns);
  setVerticalHeaderLabels(rows);

  const std::vector<perceptron::ClassFigures> figures = perceptron::classFigures(confusion);
  shown_ = confusion;
  setUpdatesEnabled(false);
  // Each cell is shaded before it goes into the table, where every change would be announced.
  for (int actual = 0; actual < n; ++actual) {
    const std::int64_t total = rowTotal(actual);
    for (int predicted = 0; predicted < n; ++predicted) {
      QTableWidgetItem* counted = cell(QString::number(confusion.at(actual, predicted)));
      shadeCell(*counted, actual, predicted, total);
      setItem(actual, predicted, counted);
    }
    setItem(actual, n, cell(share(figures[actual].precision)));
    setItem(actual, n + 1, cell(share(figures[actual].recall)));
  }
  resizeColumnsToContents();
  setUpdatesEnabled(true);
}

std::int64_t ConfusionView::rowTotal(int actual) const {
  std::int64_t total = 0;
  for (int predicted = 0; predicted < shown_.classCount; ++predicted)
    total += shown_.at(actual, predicted);
  return total;
}

void ConfusionView::shadeCell(QTableWidgetItem& counted, int actual, int predicted,
                              std::int64_t total) const {
  const QColor base = palette().color(QPalette::Base);
  const std::int64_t count = shown_.at(actual, predicted);
  const QColor background =
      count > 0 ? shade(actual == predicted, double(count) / double(total), base) : base;
  counted.setBackground(background);
  counted.setForeground(textOn(background, palette().color(QPalette::Text)));
}

void ConfusionView::shadeCells() {
  const int n = shown_.classCount;
  for (int actual = 0; actual < n && actual < rowCount(); ++actual) {
    const std::int64_t total = rowTotal(actual);
    for (int predicted = 0; predicted < n; ++predicted)
      if (QTableWidgetItem* counted = item(actual, predicted))
        shadeCell(*counted, actual, predicted, total);
  }
}

void ConfusionView::changeEvent(QEvent* event) {
  QTableWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) shadeCells();
}
