// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each window tells a screen reader and the keyboard: accessible names and descriptions,
// label buddies, mnemonics and the Tab order, set up at the end of the window's construction
// over the controls it has built. The drawn captions and the layout stay as they are.

class QDialog;
class QProgressBar;
class QPushButton;
class TForm1;
class TForm2;
class TForm3;
class TForm4;

void describeMainWindow(TForm1& form);
void describeCreateDialog(TForm2& dialog);
void describeVectorKindDialog(TForm3& dialog);
void describeAboutBox(TForm4& box);
void describeTrainingProgress(QDialog& dialog, QProgressBar& neurons, QPushButton& cancel);
