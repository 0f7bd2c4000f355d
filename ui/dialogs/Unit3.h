// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The vector kind dialog: asks which of the four vector lists the buffer commands act on.

#include <QDialog>

#include "ui/dialogs/vector_buffer_choice.h"

class QGroupBox;
class QKeyEvent;
class QPushButton;
class QRadioButton;

class TForm3 : public QDialog {
  Q_OBJECT

 public:
  // `choice` belongs to the main window; OK and Cancel write their answer into it.
  explicit TForm3(VectorBufferChoice& choice, QWidget* parent = nullptr);

  // Shows the dialog modally. OK confirms the kind last clicked, Cancel withdraws the
  // confirmation, the title-bar close leaves the earlier answer as it was.
  void ask();

  // The kind of the radio button clicked last, kept between showings; None before any click.
  VectorKind pendingVectorKind() const { return PendingVectorKind; }

  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn3 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Accessible names and descriptions, buddies and the Tab order, set at the end of the
  // construction (Unit3_accessibility.cpp).
  void describeForAccessibility();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

  VectorBufferChoice& choice_;
  VectorKind PendingVectorKind = VectorKind::None;
};
