// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program's main() needs of the windows, in one header: the four windows, built once
// and in this order (the main window, the create dialog, the vector kind dialog and the about
// box) with the error box they share, and the two settings taken from the system at start-up.
// They live until the program ends.

#include "ui/common/error_box.h"
#include "ui/common/qt_translations.h"
#include "ui/common/system_decimal_separator.h"
#include "ui/dialogs/Unit2.h"
#include "ui/dialogs/Unit3.h"
#include "ui/dialogs/Unit4.h"
#include "ui/dialogs/training_report.h"
#include "ui/main_window/Unit1.h"

struct ProgramWindows {
  ProgramWindows()
      : errorBox(showTrainingReport),
        form1(errorBox),
        form2(form1.state(), form1.random(), errorBox, form1, &form1),
        form3(form1.bufferChoice(), &form1),
        form4(&form1) {
    form1.setDialogs(&form2, &form3, &form4);
  }

  const ErrorBox errorBox;
  TForm1 form1;
  TForm2 form2;
  TForm3 form3;
  TForm4 form4;
};
