// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Обучить на наборе…": training the perceptron on a file of examples by epochs, with the
// per-epoch curves, the confusion matrix and its text, and beside the curves the layer as it
// learns: the decision plane for a set of two inputs, the neurons' weight pictures for a set
// whose inputs lie on a grid. The training runs on the window's thread (and, for large layers,
// on worker threads beside it); a monitor lets events through about every 50 ms, so "Отмена"
// stops it within a tenth of a second, and the pictures are painted then with the weights of
// the last whole epoch.

#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>

#include "core/epoch_training.h"
#include "core/example_check.h"
#include "core/example_set.h"
#include "core/perceptron_state.h"
#include "core/rate_trial.h"
#include "storage/example_file_cache.h"
#include "storage/training_report_html.h"

class ConfusionView;
class DecisionPlane;
class EpochCurves;
class ErrorBox;
class NeuronPictures;
class InputGridEditor;
class OutputBars;
class QCheckBox;
class QComboBox;
class QTabWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

class SetTrainingDialog : public QDialog {
  Q_OBJECT

 public:
  // `rule` is the main window's function, synapses and parameters, described by `ruleText`.
  // `perceptron` is the main window's, for a training that goes on from its weights.
  SetTrainingDialog(const perceptron::NeuronRule& rule, const QString& ruleText,
                    const perceptron::PerceptronState& perceptron, const ErrorBox& errorBox,
                    QWidget* parent = nullptr);
  ~SetTrainingDialog() override;

  // Called when a training has ended with weights for the perceptron: at its end, or when it
  // was stopped after at least one whole epoch.
  std::function<void(const perceptron::SetTrainingResult&)> onTrained;
  // "В главное окно" of the example checker: the input as the main window's Input list takes
  // it, with the bias input.
  std::function<void(const std::vector<double>&)> onCopyInput;

  // The main window's rule as it stands when the dialog opens again.
  void setRule(const perceptron::NeuronRule& rule, const QString& ruleText);

  bool running() const { return running_; }
  // How often the set file was read from disk and parsed, since the dialog was made.
  int setFileReads() const { return files_.reads(); }
  int setFileParses() const { return files_.parses(); }
  const std::optional<perceptron::SetTrainingResult>& lastResult() const { return result_; }
  const perceptron::NeuronRule& rule() const { return rule_; }
  // The weights the plane and the pictures draw (rows from 1, for raw inputs): the last whole
  // epoch's while a training runs, the result's after it; null before the first training.
  const perceptron::WeightMatrix* shownWeights() const { return shown_.get(); }
  // The set's examples on the plane of its two inputs, with their classes; empty for a set of
  // another width.
  const std::vector<std::array<double, 2>>& planeInputs() const { return planeInputs_; }
  const std::vector<int>& planeLabels() const { return planeLabels_; }
  // The names of the classes of the set last trained on; empty: by their numbers.
  const std::vector<std::string>& classNames() const { return classNames_; }
  // Whether the plane or the pictures appear for a set that allows them (at first they do);
  // without them a training copies no weights for them.
  void setShowsLayer(bool shows);

  QLineEdit* fileEdit = nullptr;
  QPushButton* fileButton = nullptr;
  QPushButton* recentButton = nullptr;  // the recent set files, as a menu
  QLineEdit* testFileEdit = nullptr;
  QPushButton* testFileButton = nullptr;
  QSpinBox* targetsSpin = nullptr;
  QSpinBox* epochsSpin = nullptr;
  QSpinBox* testShareSpin = nullptr;
  QSpinBox* seedSpin = nullptr;
  QSpinBox* threadsSpin = nullptr;
  QCheckBox* biasBox = nullptr;
  QCheckBox* normaliseBox = nullptr;
  QCheckBox* earlyStopBox = nullptr;
  QCheckBox* continueBox = nullptr;
  QLabel* sizeLabel = nullptr;
  QLabel* summaryLabel = nullptr;
  QPushButton* startButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QProgressBar* progressBar = nullptr;
  QLabel* progressLabel = nullptr;
  EpochCurves* curves = nullptr;
  // Shown only for a set they can draw: the plane for two inputs, the pictures for inputs on a
  // grid that the axon count suggests.
  DecisionPlane* plane = nullptr;
  NeuronPictures* pictures = nullptr;
  QLabel* confusionLabel = nullptr;
  ConfusionView* confusion = nullptr;
  QPlainTextEdit* summary = nullptr;
  QPushButton* copyButton = nullptr;
  QPushButton* reportButton = nullptr;
  // The curves and the matrix on one page, "Проверить пример" on the other.
  QTabWidget* pages = nullptr;
  QWidget* checkPanel = nullptr;
  QSpinBox* exampleSpin = nullptr;
  QComboBox* wrongCombo = nullptr;
  InputGridEditor* inputGrid = nullptr;
  OutputBars* outputBars = nullptr;
  QLabel* answerLabel = nullptr;
  QPushButton* copyInputButton = nullptr;
  // The checker's current answer.
  const perceptron::ExampleAnswer& checkedAnswer() const { return checked_; }

 public slots:
  void start();
  void cancelOrClose();
  void copyText();
  // Asks for the student's name and a file, and writes the last training's report there.
  void saveReport();
  // Reads the files named in the fields and says what size the perceptron will take.
  void describeSet();

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;
  void changeEvent(QEvent* event) override;

 private:
  class Monitor;
  class TrialMonitor;
  void build(const QString& ruleText);
  void chooseFile(QLineEdit* field);
  void setRunning(bool running);
  void showSize(const perceptron::ExampleSet& set);
  void showSizeError(const QString& text);
  void colourSizeLabel();
  // `trial` looked into a training part not learned; `used` and `testFile` are what the
  // training used.
  void showResult(const perceptron::SetTrainingResult& result, const perceptron::RateTrial* trial,
                  const perceptron::EpochOptions& used, const QString& testFile);
  // Which picture of the layer the set gets, with its examples; no weights yet.
  void showLayerPicturesFor(const perceptron::ExampleSet& set, bool biasAxon);
  bool layerPicturesShown() const;
  // The plane and pictures draw `shown_` as it now holds `neurons` × `axons` weights.
  void drawShownWeights(int neurons, int axons);
  perceptron::EpochOptions options() const;
  // The files and settings from the program's settings, and back.
  void restoreChoices();
  void keepChoices();
  void fillRecentMenu();
  // The example checker, after a training with the set it trained on.
  QWidget* buildChecker();
  void prepareChecker(const perceptron::ExampleSet& set);
  void checkExample(int number);
  void checkDrawnInput();
  void showAnswer(std::optional<int> correct);

  perceptron::NeuronRule rule_;
  QLabel* ruleLabel_ = nullptr;
  QStringList recentFiles_;
  perceptron::ExampleFileCache files_;
  perceptron::ExampleFileCache testFiles_;
  // What the checker works on: the trained set's inputs and labels, and the misclassified ones.
  perceptron::ExampleSet checkSet_;
  std::vector<std::size_t> wrongExamples_;
  perceptron::ExampleAnswer checked_;
  const perceptron::PerceptronState& perceptron_;
  const ErrorBox& errorBox_;
  bool running_ = false;
  bool cancelled_ = false;
  bool sizeIsError_ = false;
  bool showsLayer_ = true;
  QElapsedTimer clock_;
  qint64 nextRefresh_ = 0;
  std::optional<perceptron::SetTrainingResult> result_;
  // What the report says of the last training besides its result.
  perceptron::TrainingReportFacts reportFacts_;
  QString resultText_;
  std::unique_ptr<perceptron::WeightMatrix> shown_;
  std::vector<std::array<double, 2>> planeInputs_;
  std::vector<int> planeLabels_;
  std::vector<std::string> classNames_;
};
