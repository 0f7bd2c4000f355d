// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands that show another window: create, train, help and about.

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>

#include <functional>
#include <optional>
#include <utility>

#include "core/dependency_training.h"
#include "core/training.h"
#include "core/training_summary.h"
#include "ui/common/error_box.h"
#include "ui/dialogs/Unit2.h"
#include "ui/dialogs/Unit3.h"
#include "ui/dialogs/Unit4.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/training_progress.h"
#include "ui/main_window/Unit1.h"
#include "ui/main_window/window_ports.h"
#include "ui/widgets/plain_text_list.h"
#include "ui/widgets/radio_group.h"

void TForm1::setDialogs(TForm2* createDialog, TForm3* vectorKindDialog, TForm4* aboutBox) {
  createDialog_ = createDialog;
  vectorKindDialog_ = vectorKindDialog;
  aboutBox_ = aboutBox;
}

void TForm1::setDialogBuilder(std::function<void()> build) { buildDialogs_ = std::move(build); }

void TForm1::buildDialogsOnFirstUse() {
  if (buildDialogs_) std::exchange(buildDialogs_, nullptr)();
}

// The dialog's manual fill writes cells while it is open: with its OK, one step.
void TForm1::N2Click() {
  if (!confirmDiscardChanges()) return;
  buildDialogsOnFirstUse();
  recordStep([this] { createDialog_->exec(); });
}

void TForm1::showCreatedPerceptron() {
  showParameters();
  changeMark_.clear();
}

void TForm1::weightEdited(int row, int column) { changeMark_.setForCell(*state_, row, column); }

void TForm1::followDecimalSeparator() {
  designTexts_.followSeparator();
  if (createDialog_ != nullptr) createDialog_->followDecimalSeparator();
  // The rewritten design texts are what the window shows now, also for the next undo step.
  shownTexts_ = windowTexts();
}

// The window's keys reach the weights window too, which F1 then tells about.
void TForm1::N14Click() {
  if (weightsWindow_ != nullptr && QApplication::activeWindow() == weightsWindow_)
    showHelp(*weightsWindow_, HelpSection::WeightsWindow);
  else
    showHelp(*this, HelpSection::MainWindow);
}

void TForm1::N16Click() {
  buildDialogsOnFirstUse();
  aboutBox_->exec();
}

// One undo step, whether the training ends, is stopped or overflows.
void TForm1::N19Click() {
  recordStep([this] {
    TrainingProgress progress(this, state_->Accuracy);
    std::optional<perceptron::TrainingOutcome> outcome;
    runReadingLists([&] {
      PlainTextList result(*Memo4);
      PlainTextList input(*Memo2);
      PlainTextList tran(*Memo5);
      WindowSelections selections(*RadioGroup1, *RadioGroup2, *CheckBox1);
      // Marked before the training runs: one that stops on an error may already have moved
      // weights.
      const int kind = RadioGroup2->itemIndex();
      const bool trains =
          perceptron::isDirectAssignment(kind) || perceptron::isIterativeTraining(kind);
      if (trains && state_->NeuronCount > 0 && state_->AxonCount > 0) changeMark_.set();
      outcome = perceptron::trainCommand(*state_, result, input, tran, selections, progress);
    });
    progress.finish();
    if (progress.started()) showTrainingEnd(progress, outcome ? &*outcome : nullptr);
  });
}

void TForm1::showTrainingEnd(const TrainingProgress& progress,
                             const perceptron::TrainingOutcome* outcome) {
  const WindowSelections selections(*RadioGroup1, *RadioGroup2, *CheckBox1);
  const perceptron::TrainingEndReport report = perceptron::trainingEndReport(
      progress.summary(), outcome, progress.wasShown(),
      perceptron::convergingRatePercent(*state_, selections.sFunction(),
                                        selections.nonlinearSynapses()));
  if (report.message.empty()) return;
  if (report.table.empty())
    errorBox_.warn(this, report.message);
  else
    errorBox_.report(this, report.message, report.table);
}
