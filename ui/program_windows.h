// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's four windows, built once and in this order: the main window, the create
// dialog, the vector kind dialog and the about box. They live until the program ends.

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

class ErrorBox;

struct ProgramWindows {
  explicit ProgramWindows(const ErrorBox& errorBox)
      : form1(errorBox),
        form2(form1.state(), form1.random(), errorBox, form1, &form1),
        form3(form1.bufferChoice(), &form1),
        form4(&form1) {
    form1.setDialogs(&form2, &form3, &form4);
  }

  TForm1 form1;
  TForm2 form2;
  TForm3 form3;
  TForm4 form4;
};
