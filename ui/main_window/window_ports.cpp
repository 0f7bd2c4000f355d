// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/window_ports.h"

#include <QCheckBox>
#include <QProgressBar>

#include "ui/widgets/radio_group.h"

perceptron::SFunction WindowSelections::sFunction() const {
  return static_cast<perceptron::SFunction>(sFunction_.itemIndex());
}
int WindowSelections::dependencyKind() const { return dependency_.itemIndex(); }
bool WindowSelections::nonlinearSynapses() const { return nonlinear_.isChecked(); }

ProgressBarSink::ProgressBarSink(QProgressBar& bar) : bar_(bar) {}

ProgressBarSink::~ProgressBarSink() {
  // A bar that stays where it was is not painted again.
  if (position_ < 0 || position_ == bar_.value()) return;
  // Painted with the window's next paint, not at once.
  const bool updatesWereEnabled = bar_.updatesEnabled();
  bar_.setUpdatesEnabled(false);
  bar_.setValue(position_);
  bar_.setUpdatesEnabled(updatesWereEnabled);
}

void ProgressBarSink::setPosition(int position) { position_ = position; }
