// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program's main() needs of the windows, in one header: the main window, and the create
// dialog, the vector kind dialog and the about box built once when the first of them is needed
// (they cost a tenth of the start and the first paint needs none of them), with the error box
// they share, and the two settings taken from the system at start-up. They live until the
// program ends.

#include <optional>

#include "ui/common/error_box.h"
#include "ui/common/qt_translations.h"
#include "ui/common/system_decimal_separator.h"
#include "ui/dialogs/Unit2.h"
#include "ui/dialogs/Unit3.h"
#include "ui/dialogs/Unit4.h"
#include "ui/dialogs/training_report.h"
#include "ui/main_window/Unit1.h"

struct ProgramWindows {
  ProgramWindows() : errorBox(showTrainingReport), form1(errorBox) {
    form1.setDialogBuilder([this] {
      form2.emplace(form1.state(), form1.random(), errorBox, form1, &form1);
      form3.emplace(form1.bufferChoice(), &form1);
      form4.emplace(&form1);
      form1.setDialogs(&*form2, &*form3, &*form4);
    });
  }

  const ErrorBox errorBox;
  TForm1 form1;
  std::optional<TForm2> form2;
  std::optional<TForm3> form3;
  std::optional<TForm4> form4;
};
