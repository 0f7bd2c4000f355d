/*
 * Adapts widgets to two interfaces from the core, which can then work through
 * perceptron::Selections and perceptron::ProgressSink without naming a widget class.
 */
#pragma once

// The main window's selections and progress bar as the core sees them.

#include "core/ports.h"

class QCheckBox;
class QProgressBar;
class RadioGroup;

class WindowSelections : public perceptron::Selections {
 public:
  // Both groups have the same type, so swapping the first two arguments still compiles.
  WindowSelections(const RadioGroup& sFunction, const RadioGroup& dependency,
                   const QCheckBox& nonlinear)
      : sFunction_(sFunction), dependency_(dependency), nonlinear_(nonlinear) {}

  perceptron::SFunction sFunction() const override;
  int dependencyKind() const override;
  bool nonlinearSynapses() const override;

 private:
  // Held by reference, not owned: the widgets must outlive this object.
  const RadioGroup& sFunction_;
  const RadioGroup& dependency_;
  const QCheckBox& nonlinear_;
};

class ProgressBarSink : public perceptron::ProgressSink {
 public:
  explicit ProgressBarSink(QProgressBar& bar) : bar_(bar) {}
  void setPosition(int position) override;

 private:
  // Not const, unlike the references above, because setting a position changes the bar; it too
  // must outlive its adapter.
  QProgressBar& bar_;
};
