#pragma once

// The create dialog: name, counts, transfer function, parameters and the fill of a new
// perceptron, written into the main window's one perceptron state on OK. Its manual fill edits
// single weights at once, while the dialog is open.

#include <QDialog>

#include <cstdint>
#include <string>

#include "core/perceptron_state.h"
#include "core/random_sequence.h"
#include "core/weight_fill.h"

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

  // The steps of OK, in the order they take effect.
  void storeName();
  void storeCounts();
  void storeSFunction();
  void storeParameters();
  void fillWeights();
  void showDimensions();

  void showSelectedCell();

  perceptron::PerceptronState& state_;
  perceptron::RandomSequence& random_;
  const ErrorBox& errorBox_;
  CreateDialogHost& host_;
  perceptron::FillMode FillMode = perceptron::FillMode::None;
};
