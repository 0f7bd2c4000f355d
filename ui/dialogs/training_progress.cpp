// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/training_progress.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "core/messages.h"
#include "core/number_text.h"
#include "ui/charts/error_curve_view.h"
#include "ui/common/utf8_text.h"

namespace {}  // namespace

// Feeds each finished pass into the summary and the error curve, and puts a dialog in front once
// the training has lasted long enough. passDone() drives it: it records, looks at the clock, and
// now and then opens the dialog, redraws it and lets events run. Cancelling only sets a flag,
// which passDone() returns to the training as false. The clock starts here, so the wait before the
// dialog counts from construction.
TrainingProgress::TrainingProgress(QWidget* parent, double accuracy, std::int64_t passLimit)
    : parent_(parent), summary_(accuracy, passLimit) {
  clock_.start();
}

void TrainingProgress::trainingStarted(int) { started_ = true; }

TrainingProgress::~TrainingProgress() { finish(); }

// A pass that arrives after cancelling is refused before it is recorded. With the constants of the
// header, a pass at 499 ms returns at the comparison, while one at 510 ms opens the dialog and
// puts the next refresh at 560 ms.
bool TrainingProgress::passDone(int neuron, int neuronCount, std::int64_t pass, double error) {
  if (cancelled_) return false;
  summary_.passDone(neuron, pass, error);
  // The curve holds one neuron at a time, so it starts over when the training moves on to the
  // next.
  if (neuron != curve_.neuron()) curve_.restart(neuron);
  curve_.add(pass, error);
  // Called after every pass, so the common case is one clock read and a comparison.
  const qint64 now = clock_.elapsed();
  if (now < nextRefresh_) return true;
  // Counted from now and not from the missed deadline, so a slow pass isn't followed by a burst of
  // refreshes.
  nextRefresh_ = now + kRefreshEveryMs;
  if (!dialog_) showDialog();
  refresh(neuron, neuronCount, pass, error);
  // The training occupies the window's thread, so without this the dialog would neither repaint
  // nor receive the click on the cancel button. That click sets cancelled_ inside this call, which
  // is why the flag is read again below.
  QCoreApplication::processEvents();
  return !cancelled_;
}

// Deleting the dialog clears the QPointer, so the destructor's call after an explicit finish()
// returns at once.
void TrainingProgress::finish() {
  if (!dialog_) return;
  dialog_->hide();
  delete dialog_.data();
}

void TrainingProgress::showDialog() {
  auto* dialog = new QDialog(parent_);
  dialog->setWindowTitle(fromUtf8(perceptron::messages::kTrainingProgressTitle));
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->setMinimumWidth(320);

  neuronLabel_ = new QLabel(dialog);
  neuronBar_ = new QProgressBar(dialog);
  neuronBar_->setTextVisible(false);
  passLabel_ = new QLabel(dialog);
  errorLabel_ = new QLabel(dialog);
  curveView_ = new ErrorCurveView(curve_, dialog);
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* cancel = buttons->addButton(fromUtf8(perceptron::messages::kTrainingCancel),
                                           QDialogButtonBox::RejectRole);
  cancel->setDefault(true);

  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(neuronLabel_);
  layout->addWidget(neuronBar_);
  layout->addWidget(passLabel_);
  layout->addWidget(errorLabel_);
  layout->addWidget(curveView_, 1);
  layout->addWidget(buttons);

  // The button, Escape and the title bar's close all end in rejected().
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  QObject::connect(dialog, &QDialog::rejected, dialog, [this] { cancelled_ = true; });

  describeForAccessibility(*dialog, *neuronBar_, *cancel);
  dialog_ = dialog;
  shown_ = true;
  dialog->show();
}

void TrainingProgress::refresh(int neuron, int neuronCount, std::int64_t pass, double error) {
  using namespace perceptron;
  neuronLabel_->setText(
      fromUtf8(messages::trainingNeuronProgress(integerText(neuron), integerText(neuronCount))));
  neuronBar_->setRange(0, std::max(neuronCount, 1));
  // The bar counts finished neurons: during neuron 3 of 10 it stands at 2. The lower bound of 1 on
  // the maximum avoids the range 0 to 0, which Qt shows as a busy indicator.
  neuronBar_->setValue(std::clamp(neuron - 1, 0, std::max(neuronCount, 1)));
  passLabel_->setText(fromUtf8(messages::trainingPassProgress(clampedIntegerText(pass))));
  errorLabel_->setText(fromUtf8(messages::trainingErrorProgress(generalText(error))));
  curveView_->update();
}
