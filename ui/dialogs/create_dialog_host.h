// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the create dialog changes on the main window besides the perceptron.

#include "core/transfer.h"

class QString;

class CreateDialogHost {
 public:
  virtual ~CreateDialogHost() = default;
  // The window's "S-функция" selection; None clears it.
  virtual void setSFunction(perceptron::SFunction function) = 0;
  virtual void setDimensionCaption(const QString& caption) = 0;
  // OK has stored a whole new perceptron: the window shows the parameters it now holds.
  virtual void showCreatedPerceptron() = 0;
  // The manual fill wrote the weight of row `row`, column `column` while the dialog is open.
  virtual void weightEdited(int row, int column) = 0;
};
