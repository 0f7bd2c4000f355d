// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's selections and progress bar as the core sees them.

#include "core/ports.h"

class QCheckBox;
class QProgressBar;
class RadioGroup;

class WindowSelections : public perceptron::Selections {
 public:
  WindowSelections(const RadioGroup& sFunction, const RadioGroup& dependency,
                   const QCheckBox& nonlinear)
      : sFunction_(sFunction), dependency_(dependency), nonlinear_(nonlinear) {}

  perceptron::SFunction sFunction() const override;
  int dependencyKind() const override;
  bool nonlinearSynapses() const override;

 private:
  const RadioGroup& sFunction_;
  const RadioGroup& dependency_;
  const QCheckBox& nonlinear_;
};

// Compute runs to its end without the window processing events, so the bar only ever shows its
// last position: it takes that one when the sink goes away. QProgressBar would otherwise format
// its text and tell screen readers for every position.
class ProgressBarSink : public perceptron::ProgressSink {
 public:
  explicit ProgressBarSink(QProgressBar& bar);
  ~ProgressBarSink() override;
  ProgressBarSink(const ProgressBarSink&) = delete;
  ProgressBarSink& operator=(const ProgressBarSink&) = delete;
  void setPosition(int position) override;

 private:
  QProgressBar& bar_;
  int position_ = -1;  // none reported
};
