#pragma once

// What the create dialog changes on the main window besides the perceptron.

class QString;

class CreateDialogHost {
 public:
  virtual ~CreateDialogHost() = default;
  // The item index of the window's "S-функция" group; -1 clears its selection.
  virtual void setSFunction(int index) = 0;
  virtual void setDimensionCaption(const QString& caption) = 0;
  // OK has stored a whole new perceptron: the window shows the parameters it now holds.
  virtual void showCreatedPerceptron() = 0;
  // The manual fill wrote the weight of row `row`, column `column` while the dialog is open.
  virtual void weightEdited(int row, int column) = 0;
};
