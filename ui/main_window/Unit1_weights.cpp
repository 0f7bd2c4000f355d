// SPDX-License-Identifier: GPL-3.0-or-later
// "Диаграмма → Веса перцептрона…" (F7): the weights window, which follows every command that
// changes the perceptron, and its way back to the cell editor.

#include <QCheckBox>
#include <QScreen>

#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

#include "ui/dialogs/weights_window.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/radio_group.h"

void TForm1::Weights1Click() {
  if (weightsWindow_ == nullptr) {
    weightsWindow_ = new WeightsWindow(*state_, errorBox_, this);
    connect(weightsWindow_, &WeightsWindow::cellChosen, this, &TForm1::selectCell);
    // The plane draws what the function and the synapses make of the weights.
    connect(RadioGroup1, &RadioGroup::itemClicked, this, [this] { followPerceptron(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { followPerceptron(); });
    weightsStale_ = true;
    weightsWindow_->setPlaneExamples(planeExamples_);
    placeBesideThisWindow(*weightsWindow_);
  }
  if (weightsStale_) {
    weightsWindow_->showPerceptron(currentRule());
    weightsStale_ = false;
  }
  weightsWindow_->show();
  weightsWindow_->raise();
  weightsWindow_->activateWindow();
}

// Where the screen has room, the window first opens beside the main window rather than over
// it, on the side with more room; a window manager may still place it otherwise.
void TForm1::placeBesideThisWindow(QWidget& window) const {
  const QScreen* shown = screen();
  if (shown == nullptr) return;
  const QRect room = shown->availableGeometry();
  const QRect main = frameGeometry();
  const QSize size = window.size();
  const int gap = 8;
  const int top =
      std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() - size.height()));
  if (main.right() + gap + size.width() <= room.right())
    window.move(main.right() + gap, top);
  else if (main.left() - gap - size.width() >= room.left())
    window.move(main.left() - gap - size.width(), top);
}

void TForm1::followPerceptron() {
  const auto cell = std::exchange(editedCell_, std::nullopt);
  if (weightsWindow_ == nullptr) return;
  if (!weightsWindow_->isVisible()) {
    weightsStale_ = true;
    return;
  }
  if (cell)
    weightsWindow_->showWeight(cell->first, cell->second);
  else
    weightsWindow_->showPerceptron(currentRule());
}

// The weight is one keystroke away: the main window comes forward with its value field focused.
void TForm1::selectCell(int row, int column) {
  SpinEdit1->setValue(row);
  SpinEdit2->setValue(column);
  showSelectedCell();
  activateWindow();
  Edit9->setFocus(Qt::OtherFocusReason);
  Edit9->selectAll();
}
