#pragma once

// The two things the create dialog's OK changes on the main window besides the perceptron.

#include "core/transfer.h"

class QString;

class CreateDialogHost {
 public:
  virtual ~CreateDialogHost() = default;
  // The window's "S-функция" selection; None clears it.
  virtual void setSFunction(perceptron::SFunction function) = 0;
  virtual void setDimensionCaption(const QString& caption) = 0;
};
