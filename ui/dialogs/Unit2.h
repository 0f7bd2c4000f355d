// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The create dialog: name, counts, transfer function, parameters and the fill of a new
// perceptron, written into the main window's one perceptron state on OK. Its manual fill edits
// single weights at once, while the dialog is open.

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

#include "core/perceptron_state.h"
#include "core/random_sequence.h"
#include "core/weight_fill.h"
#include "ui/common/design_number_texts.h"

class CreateDialogHost;
class ErrorBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class RadioGroup;
class TextView;

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  // All four belong to the main window and outlive the dialog.
  TForm2(perceptron::PerceptronState& state, perceptron::RandomSequence& random,
         const ErrorBox& errorBox, CreateDialogHost& host, QWidget* parent = nullptr);

  // None before any fill was chosen; kept between showings.
  perceptron::FillMode fillMode() const { return FillMode; }

  // The decimal separator in force has changed: parameter fields still showing their design
  // texts are written under the new one.
  void followDecimalSeparator() { designTexts_.followSeparator(); }

  QFrame* Panel1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label10 = nullptr;  // "Ormak-1"
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Edit3 = nullptr;
  RadioGroup* RadioGroup1 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* Edit6 = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* Edit7 = nullptr;

  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QLabel* Label8 = nullptr;  // "с границей"
  QLineEdit* Edit8 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QLabel* Label9 = nullptr;  // heads of the cell editor
  QLineEdit* Edit9 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QSpinBox* SpinEdit2 = nullptr;
  TextView* Memo1 = nullptr;

 private:
  // Accessible names and descriptions, buddies and the Tab order, set at the end of the
  // construction (Unit2_accessibility.cpp).
  void describeForAccessibility();
  void buildPanel();
  void buildPerceptronTab();
  void buildSynapsesTab();
  void connectHandlers();

  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void BitBtn1Click();
  void BitBtn3Click();
  void Memo1DblClick();
  void SpinEdit1Change();
  void SpinEdit2Change();
  void Edit9Change();

  // Everything OK stores, read from the fields before anything is stored.
  struct Fields {
    std::string name;
    std::int32_t neuronCount = 0;
    std::int32_t axonCount = 0;
    double delay = 0;
    double slope = 0;
    double learningRate = 0;
    double accuracy = 0;
    std::int32_t bound = 0;  // read only for the random fill
  };
  // Shows the error of the first field that does not parse or is out of range, and puts the
  // user into that field; nullopt then.
  std::optional<Fields> readFields();
  void showFieldAtFault(QLineEdit& field);

  // The steps of OK, in the order they take effect.
  void storeName(const Fields& fields);
  void storeCounts(const Fields& fields);
  void storeSFunction();
  void storeParameters(const Fields& fields);
  void fillWeights(std::int32_t bound);
  void showDimensions();

  void showSelectedCell();

  perceptron::PerceptronState& state_;
  perceptron::RandomSequence& random_;
  const ErrorBox& errorBox_;
  CreateDialogHost& host_;
  perceptron::FillMode FillMode = perceptron::FillMode::None;
  DesignNumberTexts designTexts_;
};
