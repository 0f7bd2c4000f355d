// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The confusion matrix of an evaluation as a table: true classes down, predicted classes
// across, each cell shaded by its share of the true class, then each class's precision and
// recall. The shades are mixed into the palette's base, and a cell's text turns to the
// palette's other extreme where its own colour would not stand out.

#include <QTableWidget>

#include <cstdint>

#include "core/set_evaluation.h"

class ConfusionView : public QTableWidget {
  Q_OBJECT

 public:
  explicit ConfusionView(QWidget* parent = nullptr);
  void showEvaluation(const perceptron::SetEvaluation& evaluation);
  void clearEvaluation();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Shades the counts for the palette in force: opaque cells whose text keeps its contrast.
  void shadeCells();
  std::int64_t rowTotal(int actual) const;
  void shadeCell(QTableWidgetItem& counted, int actual, int predicted, std::int64_t total) const;
  perceptron::ConfusionMatrix shown_;
};
