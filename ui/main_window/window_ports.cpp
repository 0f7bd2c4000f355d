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

ProgressBarSink::ProgressBarSink(QProgressBar& bar)
    : bar_(bar), updatesWereEnabled_(bar.updatesEnabled()) {
  bar_.setUpdatesEnabled(false);
}

ProgressBarSink::~ProgressBarSink() { bar_.setUpdatesEnabled(updatesWereEnabled_); }

void ProgressBarSink::setPosition(int position) { bar_.setValue(position); }
