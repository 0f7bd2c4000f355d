#pragma once

// The two things the create dialog's OK changes on the main window besides the perceptron.

class QString;

class CreateDialogHost {
 public:
  virtual ~CreateDialogHost() = default;
  // The item index of the window's "S-функция" group; -1 clears its selection.
  virtual void setSFunction(int index) = 0;
  virtual void setDimensionCaption(const QString& caption) = 0;
};
