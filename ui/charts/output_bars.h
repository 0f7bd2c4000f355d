// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A layer's outputs as bars, one row per neuron with its class name, on a scale from the
// smallest output (or 0) to the largest (or 1); the answer's row is marked.

#include <QStringList>
#include <QWidget>

#include <vector>

class OutputBars : public QWidget {
  Q_OBJECT

 public:
  explicit OutputBars(QWidget* parent = nullptr);

  // `names` one per output (missing ones are numbered from 0); `answer` the row marked, or -1.
  void setOutputs(const std::vector<double>& outputs, const QStringList& names, int answer);
  const std::vector<double>& outputs() const { return outputs_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString nameOf(int row) const;

  std::vector<double> outputs_;
  QStringList names_;
  int answer_ = -1;
};
