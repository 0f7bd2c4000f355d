// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The per-epoch curves of a training on a set: the mean squared error and the share of right
// answers, each for the training and the test part, drawn from the plain figures the core
// hands over after every epoch.

#include <QWidget>

#include <vector>

#include "core/epoch_training.h"

class EpochCurves : public QWidget {
  Q_OBJECT

 public:
  explicit EpochCurves(QWidget* parent = nullptr);

  void clear(int epochCount);
  void addEpoch(const perceptron::EpochFigures& figures);
  const std::vector<perceptron::EpochFigures>& epochs() const { return epochs_; }

  // The colour a series is drawn in on the palette in force: the design's, lightened on a
  // dark background.
  QColor seriesColour(bool test) const;

  QSize sizeHint() const override { return {560, 220}; }
  QSize minimumSizeHint() const override { return {360, 160}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<perceptron::EpochFigures> epochs_;
  int epochCount_ = 1;
};
