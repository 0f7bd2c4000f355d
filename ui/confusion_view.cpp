/*
 * Fills a read-only table from one evaluation and empties it when there is nothing to show.
 * showEvaluation clears the old table first, then writes a row per true class with counts,
 * precision and recall. The helpers above the class build the cells, their shading and the
 * percentage texts.
 */
#include "ui/confusion_view.h"

#include <QHeaderView>

#include "core/number_text.h"
#include "ui/utf8_text.h"

namespace {

// Right answers in green, wrong ones in red, the stronger the larger their share of the class.
QColor shade(bool right, double share) {
  // The share becomes the alpha: 0.75 gives 150, and a full share 200 of 255, so the colour stays
  // translucent behind the count.
  const int strength = static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * 200));
  return right ? QColor(0x2E, 0xA0, 0x43, strength) : QColor(0xD0, 0x30, 0x30, strength);
}

QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// A figure without a value is shown as a dash, which keeps it apart from a real 0 %.
QString share(const std::optional<double>& value) {
  return value ? fromUtf8(perceptron::percentText(*value)) : QStringLiteral("—");
}

}  // namespace

ConfusionView::ConfusionView(QWidget* parent) : QTableWidget(parent) {
  setAccessibleName(QStringLiteral("Матрица ошибок"));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void ConfusionView::clearEvaluation() {
  // clear() removes items and headers but keeps the table's dimensions, so both counts are reset
  // as well.
  clear();
  setRowCount(0);
  setColumnCount(0);
}

void ConfusionView::showEvaluation(const perceptron::SetEvaluation& evaluation) {
  clearEvaluation();
  // The old table is already gone here, so an evaluation without labels leaves an empty one.
  if (!evaluation.hasLabels) return;
  const perceptron::ConfusionMatrix& confusion = evaluation.confusion;
  const int n = confusion.classCount;
  setRowCount(n);
  setColumnCount(n + 2);
  QStringList columns;
  QStringList rows;
  for (int c = 0; c < n; ++c) {
    columns << QString::number(c);
    rows << QStringLiteral("класс %1").arg(c);
  }
  columns << QStringLiteral("Точность") << QStringLiteral("Полнота");
  setHorizontalHeaderLabels(columns);
  setVerticalHeaderLabels(rows);

  const std::vector<perceptron::ClassFigures> figures = perceptron::classFigures(confusion);
  for (int actual = 0; actual < n; ++actual) {
    // The row sum is needed before the first cell can be shaded, hence the separate pass.
    std::int64_t total = 0;
    for (int predicted = 0; predicted < n; ++predicted) total += confusion.at(actual, predicted);
    for (int predicted = 0; predicted < n; ++predicted) {
      const std::int64_t count = confusion.at(actual, predicted);
      QTableWidgetItem* item = cell(QString::number(count));
      // The count test also guards the division, because a class without examples has a total of
      // 0.
      if (count > 0) item->setBackground(shade(actual == predicted, double(count) / double(total)));
      setItem(actual, predicted, item);
    }
    setItem(actual, n, cell(share(figures[actual].precision)));
    setItem(actual, n + 1, cell(share(figures[actual].recall)));
  }
}
