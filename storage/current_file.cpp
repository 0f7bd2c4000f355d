// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/current_file.h"

#include <utility>

namespace perceptron {

// Only records the choice: CurrentFileName keeps its old value until saveTarget runs, and
// SaveDialogName is left alone.
void chooseFileToOpen(CurrentFile& file, std::string name) {
  file.FileOrigin = CurrentFile::kOpenDialog;
  file.OpenDialogName = std::move(name);
}

void chooseFileToSaveAs(CurrentFile& file, std::string name) {
  file.FileOrigin = CurrentFile::kSaveDialog;
  file.SaveDialogName = std::move(name);
}

const std::string& saveTarget(CurrentFile& file) {
  // The latest choice decides: opening b after saving as a makes b the target, though
  // SaveDialogName still holds a.
  switch (file.FileOrigin) {
    case CurrentFile::kOpenDialog:
      file.CurrentFileName = file.OpenDialogName;
      break;
    case CurrentFile::kSaveDialog:
      file.CurrentFileName = file.SaveDialogName;
      break;
    case CurrentFile::kNothingChosen:
      break;
  }
  return file.CurrentFileName;
}

}  // namespace perceptron
