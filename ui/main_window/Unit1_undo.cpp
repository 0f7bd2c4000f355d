// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the main window's commands that change the perceptron.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/common/utf8_text.h"
#include "ui/main_window/Unit1.h"

namespace {
// The order of the window's texts in a step: the four parameter fields, the dimension caption.
constexpr std::size_t kWindowTexts = 5;
}  // namespace

void TForm1::recordStep(const std::function<void()>& command, std::string mergeKey) {
  if (mergeKey.empty()) history_.closeMerging();
  // A field's handler runs when its text has already changed: the texts before the step are
  // those the window showed after the last one.
  weightsAboutToChange();
  history_.begin(*state_, shownTexts_);
  const int clears = changeMark_.clears();
  const ShownCell cell = shownCell();
  command();
  followWeights(cell);
  shownTexts_ = windowTexts();
  history_.commit(*state_, shownTexts_, std::move(mergeKey));
  // Create and Open leave the perceptron as its file or its dialog made it, trained on no set.
  if (changeMark_.clears() != clears) {
    history_.markSaved();
    planeExamples_ = {};
    biasAxonCount_ = 0;
    if (weightsWindow_ != nullptr) weightsWindow_->setPlaneExamples({});
  }
  updateUndoActions();
  followPerceptron();
}

void TForm1::markSaved() {
  changeMark_.clear();
  history_.markSaved();
}

std::vector<std::string> TForm1::windowTexts() const {
  return {utf8(Edit1->text()), utf8(Edit2->text()), utf8(Edit3->text()), utf8(Edit4->text()),
          utf8(Label8->text())};
}

void TForm1::showWindowTexts(const std::vector<std::string>& texts) {
  if (texts.size() != kWindowTexts) return;
  QLineEdit* fields[] = {Edit1, Edit2, Edit3, Edit4};
  for (std::size_t k = 0; k < 4; ++k) {
    // Showing the text again must not store it again.
    const QSignalBlocker blocker(fields[k]);
    fields[k]->setText(fromUtf8(texts[k]));
  }
  setDimensionCaption(fromUtf8(texts[4]));
}

void TForm1::Undo1Click() {
  if (!history_.canUndo()) return;
  weightsAboutToChange();
  const ShownCell cell = shownCell();
  showWindowTexts(history_.undo(*state_));
  shownTexts_ = windowTexts();
  changeMark_.show(!history_.atSavedPoint());
  followWeights(cell);
  showSelectedCell();
  updateUndoActions();
  followPerceptron();
}

void TForm1::Redo1Click() {
  if (!history_.canRedo()) return;
  weightsAboutToChange();
  const ShownCell cell = shownCell();
  showWindowTexts(history_.redo(*state_));
  shownTexts_ = windowTexts();
  changeMark_.show(!history_.atSavedPoint());
  followWeights(cell);
  showSelectedCell();
  updateUndoActions();
  followPerceptron();
}

void TForm1::updateUndoActions() {
  if (Undo1 == nullptr) return;
  Undo1->setEnabled(history_.canUndo());
  Redo1->setEnabled(history_.canRedo());
}
