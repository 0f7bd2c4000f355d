// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Веса перцептрона": what the perceptron of the main window has learned, in pictures that
// follow it. The heat map of all N × M weights; every neuron's weights on its input grid; and,
// for two inputs, the plane coloured by the perceptron's answer. Not modal, one window that the
// main window raises when it is asked for again; closing it only hides it, so it keeps its size
// and choices for the run.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/input_grid.h"
#include "core/neuron_rule.h"
#include "core/perceptron_state.h"
#include "ui/common/picture_size.h"

class DecisionPlane;
class ErrorBox;
class NeuronPictures;
class PictureSizeChoice;
class PictureSource;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class WeightHeatMap;

// The examples a two-input perceptron was trained on, drawn on its plane, and the names of the
// classes of the set it was trained on, for the plane and the neurons' pictures (empty: by their
// numbers).
struct PlaneExamples {
  std::vector<std::array<double, 2>> inputs;
  std::vector<int> labels;
  std::vector<std::string> classNames;
};

class WeightsWindow : public QDialog {
  Q_OBJECT

 public:
  WeightsWindow(const perceptron::PerceptronState& state, const ErrorBox& errorBox,
                QWidget* parent);
  ~WeightsWindow() override;

  // The perceptron changed, in its weights, its size or its rule: everything is drawn anew.
  void showPerceptron(const perceptron::NeuronRule& rule);
  void setPlaneExamples(PlaneExamples examples);
  // One weight changed.
  void showWeight(int neuron, int axon);

  // The picture of the page in front, as it leaves the program.
  const PictureSource& currentPicture() const;

  QTabWidget* pages = nullptr;
  WeightHeatMap* heatMap = nullptr;
  NeuronPictures* neuronPictures = nullptr;
  DecisionPlane* plane = nullptr;
  QComboBox* scaleChoice = nullptr;
  QSpinBox* gridColumns = nullptr;
  QSpinBox* gridRows = nullptr;
  QCheckBox* gridBias = nullptr;
  QLabel* gridProblem = nullptr;
  QCheckBox* ownScales = nullptr;
  QLabel* neuronsScale = nullptr;
  QComboBox* planeColouring = nullptr;
  QLabel* planeNote = nullptr;
  PictureSizeChoice* pictureSize = nullptr;
  QPushButton* saveButton = nullptr;
  QPushButton* copyButton = nullptr;
  QPushButton* closeButton = nullptr;

 signals:
  // A weight picked on the heat map, for the main window's cell editor.
  void cellChosen(int neuron, int axon);

 protected:
  // Keeps the window's size for the next run.
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* buildHeatMapPage();
  QWidget* buildNeuronsPage();
  QWidget* buildPlanePage();
  void describeForAccessibility();
  enum Page { kHeatMapPage, kNeuronsPage, kPlanePage, kPages };
  void showCurrentPage();
  void applyScale();
  void applyGrid();
  void checkGrid();
  void showGrid(const perceptron::InputGrid& grid);
  void showNeuronsScale();
  void showPlaneNote();
  void savePicture();
  void copyPicture();

  const perceptron::PerceptronState& state_;
  const ErrorBox& errorBox_;
  perceptron::NeuronRule rule_;
  int shownNeurons_ = -1;
  int shownAxons_ = -1;
  std::optional<perceptron::InputGrid> grid_;
  // The pages whose pictures are older than the perceptron.
  std::array<bool, kPages> stale_{};
  PlaneExamples examples_;
  QFileDialog* saveDialog_ = nullptr;
};
