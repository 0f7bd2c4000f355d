// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The |error| of the neuron in training against the pass number, on a logarithmic error axis,
// as the training's progress dialog shows it. It draws what an ErrorCurve holds: for each
// bucket of passes a bar from the least to the greatest |error|, joined to the next.

#include <QWidget>

namespace perceptron {
class ErrorCurve;
}

class ErrorCurveView : public QWidget {
  Q_OBJECT

 public:
  ErrorCurveView(const perceptron::ErrorCurve& curve, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {360, 170}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const perceptron::ErrorCurve& curve_;
};
