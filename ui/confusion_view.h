#pragma once

// The confusion matrix of an evaluation as a table: true classes down, predicted classes
// across, each cell shaded by its share of the true class, then each class's precision and
// recall.

#include <QTableWidget>

#include "core/set_evaluation.h"

class ConfusionView : public QTableWidget {
  Q_OBJECT

 public:
  explicit ConfusionView(QWidget* parent = nullptr);
  void showEvaluation(const perceptron::SetEvaluation& evaluation);
  void clearEvaluation();
};
