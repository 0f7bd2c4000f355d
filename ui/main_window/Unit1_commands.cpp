// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's command handlers: each reads controls, calls the core, writes controls.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>

#include "core/comparison.h"
#include "core/forward_pass.h"
#include "core/number_text.h"
#include "core/synapse_map.h"
#include "ui/charts/competence_chart.h"
#include "ui/common/error_box.h"
#include "ui/common/field_number.h"
#include "ui/common/utf8_text.h"
#include "core/vector_state.h"
#include "ui/main_window/Unit1.h"
#include "ui/main_window/window_ports.h"
#include "ui/widgets/plain_text_list.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/text_view.h"

using perceptron::PerceptronState;

void TForm1::showDimensionCaption(std::int32_t neuronCount, std::int32_t axonCount) {
  setDimensionCaption(fromUtf8(perceptron::dimensionCaption(neuronCount, axonCount)));
}

// No layout manages the label, so it keeps its old size when the text changes; without adjustSize
// a longer caption would be cut off.
void TForm1::setDimensionCaption(const QString& caption) {
  Label8->setText(caption);
  Label8->adjustSize();
}

void TForm1::setSFunction(perceptron::SFunction function) {
  RadioGroup1->setItemIndex(static_cast<int>(function));
}

// The upper vector state is cleared outside runReadingLists, so that happens even when a list then
// turns out to hold a line that is not a number. The local ports wrap the widgets for this one
// call, and forwardPass works through them.
void TForm1::N18Click() {
  clearUpperVectorState();
  runReadingLists([this] {
    PlainTextList input(*Memo2);
    PlainTextList output(*Memo3);
    WindowSelections selections(*RadioGroup1, *RadioGroup2, *CheckBox1);
    ProgressBarSink progress(*ProgressBar1);
    perceptron::forwardPass(*state_, input, output, selections, progress, workers_);
  });
}

// Reads and writes the lists through the same kind of ports as N18Click; the chart and the
// deviations in Memo5 come from one call.
void TForm1::N20Click() {
  runReadingLists([this] {
    PlainTextList result(*Memo4);
    PlainTextList tran(*Memo5);
    ChartWriter chart(*Chart1);
    perceptron::compareCommand(*state_, result, chart, tran);
  });
}

void TForm1::Resvec1Click() {
  runReadingLists([this] {
    PlainTextList result(*Memo4);
    perceptron::refreshResultVector(*state_, result);
  });
}

void TForm1::N7Click() { close(); }

void TForm1::Memo1DblClick() {
  // The file text goes before the map is built, so the two never take memory at once.
  Memo1->clear();
  auto map = std::make_shared<perceptron::SynapseMapText>(*state_);
  // Only a weak reference stays here, as the view is handed the map itself. When the view drops
  // the map, weightsAboutToChange finds nothing to copy.
  shownMap_ = map;
  Memo1->setGeneratedLines(std::move(map));
}

// Must run before the weights change, or the shown map would copy the new ones. The reset spares a
// second copy at the next change; Memo1DblClick registers the next map.
void TForm1::weightsAboutToChange() {
  if (const auto map = shownMap_.lock()) map->keepOwnCopy();
  shownMap_.reset();
}

void TForm1::SpinEdit1Change() { showSelectedCell(); }
void TForm1::SpinEdit2Change() { showSelectedCell(); }

void TForm1::showSelectedCell() {
  const QSignalBlocker blocker(Edit9);
  Edit9->setText(
      fromUtf8(perceptron::generalText(state_->Weights(SpinEdit1->value(), SpinEdit2->value()))));
}

TForm1::ShownCell TForm1::shownCell() const {
  const int row = SpinEdit1->value();
  const int column = SpinEdit2->value();
  return {row, column, state_->Weights(row, column), state_->NeuronCount, state_->AxonCount};
}

// The selection stays where it was when it still lies in the perceptron; otherwise it moves
// to the nearest cell that does.
void TForm1::fitCellToSize() {
  // Both boxes are blocked so that moving them does not show a cell halfway, with the new row and
  // the old column. The caller refreshes Edit9 afterwards.
  const QSignalBlocker rows(SpinEdit1);
  const QSignalBlocker columns(SpinEdit2);
  // With 5 neurons, row 7 becomes 5 and row 3 stays. The inner max keeps the upper bound at 1 for
  // an empty perceptron, since std::clamp requires the bounds to be in order.
  SpinEdit1->setValue(std::clamp(SpinEdit1->value(), 1, std::max(1, state_->NeuronCount)));
  SpinEdit2->setValue(std::clamp(SpinEdit2->value(), 1, std::max(1, state_->AxonCount)));
}

// Compares the cell with the snapshot taken before the command. Edit9 is rewritten only on a
// difference, so a number being typed there survives a command that left the cell alone.
void TForm1::followWeights(const ShownCell& before) {
  const bool resized =
      state_->NeuronCount != before.neuronCount || state_->AxonCount != before.axonCount;
  if (resized) fitCellToSize();
  const ShownCell after = shownCell();
  // Compared bit for bit: -0 and 0 show alike, but a NaN is never equal to itself.
  const bool changed =
      resized || after.row != before.row || after.column != before.column ||
      std::bit_cast<std::uint64_t>(after.weight) != std::bit_cast<std::uint64_t>(before.weight);
  if (changed) showSelectedCell();
}

// `stored` is set last, so it stays false if anything before it throws. The right side of the
// assignment is evaluated first, so a text that is not a number leaves the weight as it was.
void TForm1::Button2Click() {
  bool stored = false;
  recordStep([this, &stored] {
    errorBox_.run(this, [this, &stored] {
      const int row = SpinEdit1->value();
      const int column = SpinEdit2->value();
      state_->Weights(row, column) = numberFromField(*Edit9);
      changeMark_.setForCell(*state_, row, column);
      editedCell_ = {row, column};
      stored = true;
    });
  });
  if (!stored) showFieldAtFault(*Edit9);
}

void TForm1::Button1Click() {
  bool stored = false;
  recordStep([this, &stored] {
    errorBox_.run(this, [this, &stored] {
      const int row = SpinEdit1->value();
      const int column = SpinEdit2->value();
      double& cell = state_->Weights(row, column);
      cell = cell + numberFromField(*Edit9);
      changeMark_.setForCell(*state_, row, column);
      editedCell_ = {row, column};
      // Edit9 still holds the number just added and is replaced by the sum: a weight of 0.5 with
      // 0.25 typed shows 0.75.
      showSelectedCell();
      stored = true;
    });
  });
  if (!stored) showFieldAtFault(*Edit9);
}

double TForm1::parameterValue(const QLineEdit& field) const { return numberFromField(field); }

// Runs at each change of the text. The number is read before the assignment, so a failed read
// leaves both the parameter and the change mark alone. The object name is the merge key: typing 2
// and then 5 in Edit3 stores 0.02 and then 0.25 as one undo step.
void TForm1::storeParameter(const QLineEdit& field, double PerceptronState::*parameter,
                            double divisor) {
  recordStep(
      [&] {
        errorBox_.run(this, [&] {
          (*state_).*parameter = parameterValue(field) / divisor;
          changeMark_.set();
        });
      },
      utf8(field.objectName()));
}

void TForm1::Edit1Change() { storeParameter(*Edit1, &PerceptronState::Delay); }
void TForm1::Edit2Change() { storeParameter(*Edit2, &PerceptronState::Slope); }
// The rate field is a percentage; the perceptron holds the factor.
void TForm1::Edit3Change() { storeParameter(*Edit3, &PerceptronState::LearningRate, 100); }
// Like Delay and Slope, stored as typed, through the default divisor of 1.
void TForm1::Edit4Change() { storeParameter(*Edit4, &PerceptronState::Accuracy); }
