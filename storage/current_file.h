// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which file the Save command writes to. The window shows the dialogs and the question; this
// record remembers what was chosen in them.

#include <string>

namespace perceptron {

struct CurrentFile {
  enum Origin : int {
    kNothingChosen = 0,  // never returns once a file was chosen
    kOpenDialog = 1,
    kSaveDialog = 2,
  };

  Origin FileOrigin = kNothingChosen;
  // The last names chosen in the open and in the save dialog, kept for the whole run.
  std::string OpenDialogName;
  std::string SaveDialogName;
  // The name the last Save wrote to.
  std::string CurrentFileName;
};

void chooseFileToOpen(CurrentFile& file, std::string name);
void chooseFileToSaveAs(CurrentFile& file, std::string name);

// Sets CurrentFileName from the dialog the file last came from and returns it. Before any file
// was chosen it stays as it was: empty, so the save fails with "Cannot create file ".
const std::string& saveTarget(CurrentFile& file);

}  // namespace perceptron
