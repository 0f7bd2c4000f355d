// The main window's commands that show another window: create, train, help and about.

#include <QCheckBox>
#include <QPlainTextEdit>

#include "core/dependency_training.h"
#include "core/training.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/error_box.h"
#include "ui/help_launcher.h"
#include "ui/plain_text_list.h"
#include "ui/radio_group.h"
#include "ui/training_progress.h"
#include "ui/window_ports.h"

void TForm1::setDialogs(TForm2* createDialog, TForm3* vectorKindDialog, TForm4* aboutBox) {
  createDialog_ = createDialog;
  vectorKindDialog_ = vectorKindDialog;
  aboutBox_ = aboutBox;
}

void TForm1::N2Click() {
  // A false answer ends the command before the dialog opens, so the current perceptron stays as it
  // is.
  if (!confirmDiscardChanges()) return;
  createDialog_->exec();
}

// Clears the mark only after the fields are rewritten, so a mark raised by that rewriting would
// not remain.
void TForm1::showCreatedPerceptron() {
  showParameters();
  changeMark_.clear();
}

void TForm1::weightEdited(int row, int column) { changeMark_.setForCell(*state_, row, column); }

void TForm1::followDecimalSeparator() {
  designTexts_.followSeparator();
  // The test lets this run with no create dialog set; the main window's own texts follow the
  // separator either way.
  if (createDialog_ != nullptr) createDialog_->followDecimalSeparator();
}

void TForm1::N14Click() { startHelpProgram(); }

void TForm1::N16Click() { aboutBox_->exec(); }

void TForm1::N19Click() {
  errorBox_.run(this, [this] {
    PlainTextList result(*Memo4);
    PlainTextList input(*Memo2);
    PlainTextList tran(*Memo5);
    WindowSelections selections(*RadioGroup1, *RadioGroup2, *CheckBox1);
    TrainingProgress progress(this);
    // Marked before the training runs: one that stops on an error may already have moved
    // weights.
    const int kind = RadioGroup2->itemIndex();
    const bool trains =
        perceptron::isDirectAssignment(kind) || perceptron::isIterativeTraining(kind);
    // With no neurons or no axons the N x M corner is empty, so there is no stored weight to mark
    // as changed.
    if (trains && state_->NeuronCount > 0 && state_->AxonCount > 0) changeMark_.set();
    const perceptron::TrainingOutcome outcome =
        perceptron::trainCommand(*state_, result, input, tran, selections, progress);
    // Progress is ended before a warning box can open.
    progress.finish();
    if (!outcome.complete()) errorBox_.warn(this, perceptron::trainingEndMessage(outcome));
  });
}
