// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: it owns the one perceptron and forwards every command to the core.

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/neuron_rule.h"
#include "core/perceptron_state.h"
#include "core/random_sequence.h"
#include "core/recorded_chart.h"
#include "core/training_outcome.h"
#include "core/undo_history.h"
#include "core/worker_pool.h"
#include "storage/current_file.h"
#include "ui/common/design_number_texts.h"
#include "ui/dialogs/create_dialog_host.h"
#include "ui/dialogs/vector_buffer_choice.h"
#include "ui/dialogs/weights_window.h"
#include "ui/main_window/change_mark.h"
#include "ui/widgets/vector_list_edit.h"

class CompetenceChart;
class ErrorBox;
class QAction;
class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class SetTrainingDialog;
class RadioGroup;
class TextView;
class TForm2;
class TForm3;
class TForm4;
class TrainingProgress;
struct PictureSize;

namespace perceptron {
class SynapseMapText;
}  // namespace perceptron

class TForm1 : public QMainWindow, public CreateDialogHost {
  Q_OBJECT

 public:
  explicit TForm1(const ErrorBox& errorBox, QWidget* parent = nullptr);
  ~TForm1() override;

  perceptron::PerceptronState& state() { return *state_; }
  perceptron::RandomSequence& random() { return random_; }
  const ErrorBox& errorBox() const { return errorBox_; }
  perceptron::CurrentFile& currentFile() { return currentFile_; }
  VectorBufferChoice& bufferChoice() { return bufferChoice_; }

  // The dialogs are built after the main window; it shows them from its menu.
  void setDialogs(TForm2* createDialog, TForm3* vectorKindDialog, TForm4* aboutBox);
  // Builds the dialogs when one is first needed, rather than before the window shows; `build`
  // calls setDialogs.
  void setDialogBuilder(std::function<void()> build);

  // CreateDialogHost
  void setSFunction(perceptron::SFunction function) override;
  void setDimensionCaption(const QString& caption) override;
  void showCreatedPerceptron() override;
  void weightEdited(int row, int column) override;

  // Asks whether to save unsaved changes before they would be lost, and saves when asked to.
  // True when the caller may go on: nothing was changed, the changes were saved, or the user
  // chose not to save them; false when the user cancelled or the save did not succeed.
  bool confirmDiscardChanges();
  const ChangeMark& changeMark() const { return changeMark_; }

  // The decimal separator in force has changed: the untouched design texts of this window
  // and of the create dialog are written under the new one.
  void followDecimalSeparator();

  // The window's controls, named as in the design.
  TextView* Memo1 = nullptr;
  QLabel* Label10 = nullptr;
  QLineEdit* Edit9 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QSpinBox* SpinEdit2 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  CompetenceChart* Chart1 = nullptr;
  RadioGroup* RadioGroup1 = nullptr;
  RadioGroup* RadioGroup2 = nullptr;
  QLabel* Label7 = nullptr;
  VectorListEdit* Memo2 = nullptr;
  VectorListEdit* Memo3 = nullptr;
  VectorListEdit* Memo4 = nullptr;
  VectorListEdit* Memo5 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Image1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label6 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;

  QAction* N2 = nullptr;
  QAction* N3 = nullptr;
  QAction* N4 = nullptr;
  QAction* N5 = nullptr;
  QAction* N7 = nullptr;
  QAction* N18 = nullptr;
  QAction* N19 = nullptr;
  QAction* N20 = nullptr;
  QAction* TrainOnSet1 = nullptr;
  QAction* N10 = nullptr;
  QAction* N11 = nullptr;
  QAction* Resvec1 = nullptr;
  QAction* N14 = nullptr;
  QAction* N16 = nullptr;
  QAction* Undo1 = nullptr;
  QAction* Redo1 = nullptr;
  QAction* SaveChart1 = nullptr;
  QAction* CopyChart1 = nullptr;
  QAction* CopyChartSized1 = nullptr;
  QAction* ResetChartZoom1 = nullptr;
  QAction* Weights1 = nullptr;
  QAction* ExportWeights1 = nullptr;
  QAction* ImportWeights1 = nullptr;
  QAction* ExportPython1 = nullptr;

  QFileDialog* OpenDialog1 = nullptr;
  QFileDialog* SaveDialog1 = nullptr;
  QFileDialog* SaveChartDialog1 = nullptr;

  void showDimensionCaption(std::int32_t neuronCount, std::int32_t axonCount);

  // Opens a perceptron file named from outside the window: on the command line or dropped on
  // it. It goes as Open from the menu does: the question about unsaved changes first, then the
  // same messages and the same remembered file name.
  void openFile(const QString& path);

 public slots:
  void N2Click();
  void N3Click();
  void N4Click();
  void N5Click();
  void N10Click();
  void N11Click();
  void N14Click();
  void N16Click();
  void N18Click();
  void N19Click();
  void N20Click();
  void TrainOnSet1Click();
  void Resvec1Click();
  void N7Click();
  void SaveChart1Click();
  void CopyChart1Click();
  void CopyChartSized1Click();
  void Weights1Click();
  void ExportWeights1Click();
  void ImportWeights1Click();
  void ExportPython1Click();
  void Memo1DblClick();
  void SpinEdit1Change();
  void SpinEdit2Change();
  void Button1Click();
  void Button2Click();
  void Edit1Change();
  void Edit2Change();
  void Edit3Change();
  void Edit4Change();
  void Undo1Click();
  void Redo1Click();

  const perceptron::UndoHistory& undoHistory() const { return history_; }

  // The weights window, once it has been opened; it lives as long as this window.
  WeightsWindow* weightsWindow() const { return weightsWindow_; }
  // Puts the cell editor on the weight of neuron `row`, axon `column`.
  void selectCell(int row, int column);
  // The function, its parameters and the synapses as the window's controls choose them.
  perceptron::NeuronRule currentRule() const;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Accessible names and descriptions, buddies and the Tab order, set at the end of the
  // construction (Unit1_accessibility.cpp).
  void describeForAccessibility();
  void buildControls(QWidget* client);
  // The menu bar from its table, with each item connected to its handler (Unit1_menu.cpp).
  void buildMenu();
  void buildFileDialogs();
  void buildChartDialog();
  void connectHandlers();
  void FormCreate();
  void startStartupFill();
  void showSelectedCell();
  // Runs a command that reads the vector lists, through the error box: a line that is not a
  // number is named by its list and line, and the list takes the focus with the line selected
  // (Unit1_list_places.cpp).
  void runReadingLists(const std::function<void()>& command);
  void showListLine(QPlainTextEdit& list, int line);
  void showFieldAtFault(QLineEdit& field);
  // What the cell editor showed before a command: the cell, its weight and the size.
  struct ShownCell {
    int row;
    int column;
    double weight;
    std::int32_t neuronCount;
    std::int32_t axonCount;
  };
  ShownCell shownCell() const;
  // After a command the cell editor never shows a weight the cell no longer holds: a new size
  // brings the selected cell into it, and a changed weight is shown afresh (Unit1_commands.cpp).
  void followWeights(const ShownCell& before);
  void fitCellToSize();
  double parameterValue(const QLineEdit& field) const;
  // A parameter field's number, divided by `divisor`, into the perceptron as one undo step;
  // typing on in the same field joins the step.
  void storeParameter(const QLineEdit& field, double perceptron::PerceptronState::*parameter,
                      double divisor = 1);
  void showParameters();
  void openChosenFile(const std::string& name);
  // Save As with its dialog; true when the file was written.
  bool saveAs();
  // Writes the file that Save writes to; true when it was written.
  bool saveToCurrentFile();
  QPlainTextEdit* vectorListOfKind(VectorKind kind) const;
  void showTrainingEnd(const TrainingProgress& progress,
                       const perceptron::TrainingOutcome* outcome);

  // Runs a command that may change the perceptron as one undo step; steps with the same
  // `mergeKey` (typing on in one field) join while the field keeps its focus.
  void recordStep(const std::function<void()>& command, std::string mergeKey = {});
  std::vector<std::string> windowTexts() const;
  void showWindowTexts(const std::vector<std::string>& texts);
  void updateUndoActions();
  // A save makes the file match the perceptron: the mark goes, and undo remembers the state.
  void markSaved();
  // The weights window shows what a command left: the one weight a cell edit changed, or
  // everything (Unit1_weights.cpp).
  void followPerceptron();
  void placeBesideThisWindow(QWidget& window) const;
  // The chart's picture at a size asked for first; false when the user cancelled.
  bool askPictureSize(PictureSize& size);

  const ErrorBox& errorBox_;
  std::unique_ptr<perceptron::PerceptronState> state_;
  perceptron::RandomSequence random_;
  perceptron::CurrentFile currentFile_;
  VectorBufferChoice bufferChoice_;
  ChangeMark changeMark_{*this};
  DesignNumberTexts designTexts_;
  void buildDialogsOnFirstUse();
  std::function<void()> buildDialogs_;
  TForm2* createDialog_ = nullptr;
  TForm3* vectorKindDialog_ = nullptr;
  TForm4* aboutBox_ = nullptr;
  perceptron::UndoHistory history_;
  std::vector<std::string> shownTexts_;  // the window's texts after the last step
  perceptron::WorkerPool workers_;       // Compute's threads, kept from one command to the next
  // The start-up perceptron, worked out while the controls are built: the demonstration chart
  // takes the first numbers of the random sequence, and another thread fills the weights with
  // the next million. FormCreate shows the one and waits for the other.
  perceptron::RecordedChart startupChart_;
  std::jthread startupFill_;
  // The synapse map the user last asked for, which reads the state's weights until they change.
  std::weak_ptr<perceptron::SynapseMapText> shownMap_;
  // Before every change of the weights (a step, undo, redo): the shown map keeps its own copy.
  void weightsAboutToChange();
  WeightsWindow* weightsWindow_ = nullptr;
  SetTrainingDialog* setTrainingDialog_ = nullptr;  // made at its first opening
  // The examples of the last set training of two inputs, for the weights window's plane;
  // Create and Open put them aside.
  PlaneExamples planeExamples_;
  // The weight a cell edit changed, for followPerceptron; none for any other command.
  std::optional<std::pair<int, int>> editedCell_;
  // The axons of the layer the last set training stored with a bias axon, whose input is 1;
  // 0 when it had none. Create and Open forget it.
  int biasAxonCount_ = 0;
  // The weights window was hidden while the perceptron changed.
  bool weightsStale_ = false;
};
