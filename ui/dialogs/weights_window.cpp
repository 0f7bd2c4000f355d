// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/weights_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

#include "core/messages.h"
#include "core/number_text.h"
#include "ui/charts/decision_plane.h"
#include "ui/charts/neuron_pictures.h"
#include "ui/charts/picture_export.h"
#include "ui/charts/weight_heat_map.h"
#include "ui/common/class_captions.h"
#include "ui/common/error_box.h"
#include "ui/common/program_settings.h"
#include "ui/common/readable_colour.h"
#include "ui/common/utf8_text.h"
#include "ui/widgets/picture_size_choice.h"

namespace {

// The reaches of the colour scale offered, the default first.
struct ScaleReach {
  double percentile;
  const char* caption;
};
// The order matters: the combo box is filled from this table, and showCurrentPage() finds the
// percentile by the box's index. The captions are only marked for translation here and go through
// tr() when the box is filled.
constexpr ScaleReach kScaleReaches[] = {
    {perceptron::kDefaultScalePercentile,
     QT_TRANSLATE_NOOP("WeightsWindow", "99-й процентиль |w|")},
    {95, QT_TRANSLATE_NOOP("WeightsWindow", "95-й процентиль |w|")},
    {90, QT_TRANSLATE_NOOP("WeightsWindow", "90-й процентиль |w|")},
    {100, QT_TRANSLATE_NOOP("WeightsWindow", "наибольший |w|")},
};

constexpr char kPngFilter[] = QT_TRANSLATE_NOOP("WeightsWindow", "Рисунок PNG (*.png)");
constexpr char kSvgFilter[] = QT_TRANSLATE_NOOP("WeightsWindow", "Рисунок SVG (*.svg)");
const QColor kProblemColour(0xB0, 0x00, 0x20);
const QString kStoredSize = QStringLiteral("weightsWindow/size");

// The buddy makes the letter after & in the caption move the focus to the field beside it.
QLabel* buddyLabel(QWidget* parent, const QString& caption, QWidget* buddy) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

// The window reads the perceptron through state_ and doesn't copy it, so both the state and the
// error box must outlive it. Changes arrive through showPerceptron(), showWeight() and
// setPlaneExamples(), which mark pages in stale_; showCurrentPage() then draws the page in front
// if it is marked.
WeightsWindow::WeightsWindow(const perceptron::PerceptronState& state, const ErrorBox& errorBox,
                             QWidget* parent)
    : QDialog(parent), state_(state), errorBox_(errorBox) {
  setObjectName(QStringLiteral("WeightsWindow"));
  setWindowTitle(tr("Веса перцептрона"));
  setModal(false);
  setSizeGripEnabled(true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);

  // The tabs must be added in the order of the enum Page, since the tab index is used directly as
  // a page number and as an index into stale_.
  pages = new QTabWidget(this);
  pages->addTab(buildHeatMapPage(), tr("&Тепловая карта"));
  pages->addTab(buildNeuronsPage(), tr("&Нейроны на сетке входов"));
  pages->addTab(buildPlanePage(), tr("&Плоскость решения"));

  pictureSize = new PictureSizeChoice(this);
  saveButton = new QPushButton(tr("&Сохранить рисунок…"), this);
  copyButton = new QPushButton(tr("&Копировать рисунок"), this);
  closeButton = new QPushButton(tr("&Закрыть"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(saveButton);
  buttons->addWidget(copyButton);
  buttons->addWidget(closeButton);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages, 1);
  layout->addWidget(pictureSize);
  layout->addLayout(buttons);

  connect(saveButton, &QPushButton::clicked, this, &WeightsWindow::savePicture);
  connect(copyButton, &QPushButton::clicked, this, &WeightsWindow::copyPicture);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  // Connected after the tabs are in, because adding the first one already emits currentChanged, at
  // a time when pictureSize doesn't exist yet.
  connect(pages, &QTabWidget::currentChanged, this, [this] {
    // The page is drawn before its size is asked for, so the suggestion comes from the current
    // picture and not from an outdated one.
    showCurrentPage();
    pictureSize->setSuggestedPixels(currentPicture().pictureSize());
  });
  connect(heatMap, &WeightHeatMap::cellChosen, this, &WeightsWindow::cellChosen);

  // The size the user last gave the window, kept in the program's settings from run to run.
  const QSize stored = programSettings()->value(kStoredSize).toSize();
  // A stored size is raised to what the layout needs, each side for itself: 300 × 600 with a
  // minimum of 640 × 480 becomes 640 × 600. Without a stored size the window opens at 760 × 560.
  resize(stored.isValid() ? stored.expandedTo(minimumSizeHint()) : QSize(760, 560));
  describeForAccessibility();
}

// Closing the dialog hides it, so this one place covers the close button, Escape and the title
// bar.
void WeightsWindow::hideEvent(QHideEvent* event) {
  programSettings()->setValue(kStoredSize, size());
  QDialog::hideEvent(event);
}

WeightsWindow::~WeightsWindow() = default;

QWidget* WeightsWindow::buildHeatMapPage() {
  auto* page = new QWidget(this);
  heatMap = new WeightHeatMap(page);
  scaleChoice = new QComboBox(page);
  for (const ScaleReach& reach : kScaleReaches) scaleChoice->addItem(tr(reach.caption));
  auto* row = new QHBoxLayout;
  row->addWidget(buddyLabel(page, tr("Ш&кала цветов до ±"), scaleChoice));
  row->addWidget(scaleChoice);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addWidget(heatMap, 1);
  // Connected after the items are in, since adding the first one changes the index from -1 to 0
  // and would already call applyScale().
  connect(scaleChoice, &QComboBox::currentIndexChanged, this, &WeightsWindow::applyScale);
  return page;
}

QWidget* WeightsWindow::buildNeuronsPage() {
  auto* page = new QWidget(this);
  // Created without a parent; the scroll area below takes ownership in setWidget().
  neuronPictures = new NeuronPictures;
  gridColumns = new QSpinBox(page);
  gridRows = new QSpinBox(page);
  // Each side alone may reach the largest number of axons, as in a grid of one row. Whether the
  // two together fit is left to checkGrid().
  for (QSpinBox* side : {gridColumns, gridRows}) side->setRange(1, perceptron::kMaxAxons);
  gridBias = new QCheckBox(tr("последний аксон — в&ход смещения"), page);
  gridProblem = new QLabel(page);
  gridProblem->setWordWrap(true);
  keepReadable(*gridProblem, kProblemColour);
  ownScales = new QCheckBox(tr("св&оя шкала у каждого нейрона"), page);
  neuronsScale = new QLabel(page);
  neuronsScale->setWordWrap(true);

  auto* row = new QHBoxLayout;
  row->addWidget(buddyLabel(page, tr("Сетка входов: сто&лбцов"), gridColumns));
  row->addWidget(gridColumns);
  row->addWidget(buddyLabel(page, tr("с&трок"), gridRows));
  row->addWidget(gridRows);
  row->addWidget(gridBias);
  row->addStretch(1);
  auto* scaleRow = new QHBoxLayout;
  scaleRow->addWidget(ownScales);
  scaleRow->addWidget(neuronsScale, 1);
  // A thousand pictures take more height than a window has.
  auto* scroll = new QScrollArea(page);
  scroll->setWidget(neuronPictures);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addLayout(scaleRow);
  layout->addWidget(gridProblem);
  layout->addWidget(scroll, 1);

  // These connections come last: setRange() above lifts the value from 0 to 1 and emits
  // valueChanged, which would otherwise reach checkGrid() before gridBias exists.
  for (QSpinBox* side : {gridColumns, gridRows})
    connect(side, &QSpinBox::valueChanged, this, &WeightsWindow::applyGrid);
  connect(gridBias, &QCheckBox::toggled, this, &WeightsWindow::applyGrid);
  connect(ownScales, &QCheckBox::toggled, this, [this](bool own) {
    neuronPictures->setScalePerNeuron(own);
    showNeuronsScale();
  });
  return page;
}

QWidget* WeightsWindow::buildPlanePage() {
  auto* page = new QWidget(this);
  plane = new DecisionPlane(page);
  planeColouring = new QComboBox(page);
  planeNote = new QLabel(page);
  planeNote->setWordWrap(true);
  auto* row = new QHBoxLayout;
  row->addWidget(buddyLabel(page, tr("&Цвет плоскости:"), planeColouring));
  row->addWidget(planeColouring);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addWidget(planeNote);
  layout->addWidget(plane, 1);
  connect(planeColouring, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The first choice is the winner; then neuron 1, 2 …, which the plane counts from 0.
    plane->setColouring(index <= 0 ? std::nullopt : std::optional<int>(index - 1));
  });
  return page;
}

// The rule is kept as a copy because the plane may be drawn much later, when its tab comes to the
// front. The grid and the plane's availability are settled before any page is marked and drawn, as
// the drawing depends on both.
void WeightsWindow::showPerceptron(const perceptron::NeuronRule& rule) {
  rule_ = rule;
  const int neurons = state_.NeuronCount;
  const int axons = state_.AxonCount;
  // A new size brings a new guess of the grid; the same size keeps the one the user set.
  if (neurons != shownNeurons_ || axons != shownAxons_) {
    shownNeurons_ = neurons;
    shownAxons_ = axons;
    // If no grid can be guessed, the inputs form a single row without a bias axon: 7 axons give 7
    // × 1. The lower bound of 1 keeps the columns within the field's range when there are no
    // axons.
    showGrid(perceptron::guessInputGrid(axons).value_or(
        perceptron::InputGrid{std::max(axons, 1), 1, false}));
    const QSignalBlocker blocker(planeColouring);
    planeColouring->clear();
    planeColouring->addItem(tr("по победившему нейрону"));
    for (int neuron = 1; neuron <= neurons; ++neuron)
      planeColouring->addItem(tr("по выходу нейрона %1").arg(neuron));
  }
  checkGrid();
  showPlaneNote();
  // Marked even if the size is unchanged, since the weights or the rule may be new.
  stale_.fill(true);
  showCurrentPage();
}

// Neurons and axons count from 1, so a number equal to the count is still valid and a larger one
// is ignored.
void WeightsWindow::showWeight(int neuron, int axon) {
  if (neuron > state_.NeuronCount || axon > state_.AxonCount) return;
  // One weight leaves the heat map's scale as it was; the other pages are drawn anew.
  if (pages->currentIndex() == kHeatMapPage && !stale_[kHeatMapPage])
    heatMap->refreshCell(neuron, axon);
  else
    stale_[kHeatMapPage] = true;
  stale_[kNeuronsPage] = stale_[kPlanePage] = true;
  showCurrentPage();
}

// The names go to the neurons' pictures and the plane at once, while the examples wait in
// examples_ until the plane is drawn. The heat map uses neither, so it isn't marked.
void WeightsWindow::setPlaneExamples(PlaneExamples examples) {
  examples_ = std::move(examples);
  QStringList names;
  for (int k = 0; k < static_cast<int>(examples_.classNames.size()); ++k)
    names << className(examples_.classNames, k);
  neuronPictures->setNeuronNames(names);
  plane->setClassNames(examples_.classNames);
  stale_[kPlanePage] = stale_[kNeuronsPage] = true;
  showCurrentPage();
}

// Only the page in front is drawn; the others are when they come to the front, so that a
// command costs one picture.
void WeightsWindow::showCurrentPage() {
  const int page = pages->currentIndex();
  // The index is -1 while there are no tabs. kPages closes the enum and so equals the number of
  // pages.
  if (page < 0 || page >= kPages || !stale_[static_cast<std::size_t>(page)]) return;
  stale_[static_cast<std::size_t>(page)] = false;
  // An empty selection has index -1 and falls back to the first entry, the default.
  const double percentile = kScaleReaches[std::max(0, scaleChoice->currentIndex())].percentile;
  // Until some grid has fitted the axons grid_ is empty, and the heat map is then told of no bias
  // axon.
  const bool bias = grid_ && grid_->biasAxon;
  switch (page) {
    case kHeatMapPage:
      if (heatMap->scalePercentile() != percentile) heatMap->setScalePercentile(percentile);
      heatMap->setWeights(&state_.Weights, state_.NeuronCount, state_.AxonCount, bias);
      break;
    case kNeuronsPage:
      neuronPictures->setScalePercentile(percentile);
      neuronPictures->setWeights(&state_.Weights, state_.NeuronCount, state_.AxonCount);
      // grid_ may be an older grid than the one in the fields. checkGrid() disables the pictures
      // when the fields don't fit the axons, so a disabled widget isn't handed a grid that may
      // belong to another size.
      if (grid_ && neuronPictures->isEnabled()) neuronPictures->setGrid(*grid_);
      neuronPictures->refresh();
      showNeuronsScale();
      break;
    case kPlanePage:
      // showPlaneNote() disables the plane when the perceptron can't be drawn on it. The mark is
      // already cleared by then, but showPerceptron() sets it again with the next perceptron.
      if (!plane->isEnabled()) break;
      plane->setPerceptron(&state_.Weights, state_.NeuronCount, state_.AxonCount, rule_);
      plane->setExamples(examples_.inputs, examples_.labels);
      break;
  }
}

// The percentile affects these two pages only; the plane has a colouring of its own. The line
// about the neurons' scale follows when their page is drawn.
void WeightsWindow::applyScale() {
  stale_[kHeatMapPage] = stale_[kNeuronsPage] = true;
  showCurrentPage();
}

// With a scale for each neuron there is no single limit to state, so only the percentile's caption
// appears; a shared scale shows its number too. The limit must be read after the pictures have
// been refreshed.
void WeightsWindow::showNeuronsScale() {
  neuronsScale->setText(
      neuronPictures->scalePerNeuron()
          ? tr("цвета каждого рисунка — до ±%1 его нейрона").arg(scaleChoice->currentText())
          : tr("цвета всех рисунков — до ±%1 (%2)")
                .arg(fromUtf8(perceptron::generalText(neuronPictures->scaleLimit())),
                     scaleChoice->currentText()));
}

void WeightsWindow::showGrid(const perceptron::InputGrid& grid) {
  // Without the blockers each field would call applyGrid() by itself and check half-set grids: on
  // the way from 4 × 4 to 5 × 3 it would see 5 × 4. The caller has to run checkGrid() afterwards.
  const QSignalBlocker columns(gridColumns), rows(gridRows), bias(gridBias);
  gridColumns->setValue(grid.columns);
  gridRows->setValue(grid.rows);
  gridBias->setChecked(grid.biasAxon);
}

// The grid in the fields when it fits the axons; a line in the window says why one does not.
void WeightsWindow::checkGrid() {
  const perceptron::InputGrid chosen{gridColumns->value(), gridRows->value(),
                                     gridBias->isChecked()};
  // Holds the reason as text, or nothing when the grid fits. With 16 axons and a fitting 4 × 4,
  // typing 5 columns shows the reason and disables the pictures, while grid_ stays 4 × 4.
  const auto problem = perceptron::inputGridMismatch(chosen, state_.AxonCount);
  gridProblem->setText(problem ? fromUtf8(*problem) : QString());
  gridProblem->setVisible(problem.has_value());
  neuronPictures->setEnabled(!problem);
  // A grid typed wrong leaves the heat map's bias axon as the last grid that fitted had it.
  if (!problem) grid_ = chosen;
}

void WeightsWindow::applyGrid() {
  checkGrid();
  // The bias axon stays out of the heat map's scale too.
  stale_[kHeatMapPage] = stale_[kNeuronsPage] = true;
  showCurrentPage();
}

void WeightsWindow::showPlaneNote() {
  const bool drawable = DecisionPlane::canShow(state_.AxonCount) && state_.NeuronCount > 0;
  // If the plane is in front when its tab is disabled, Qt moves to another tab, so currentChanged
  // can draw a page from within this call.
  pages->setTabEnabled(kPlanePage, drawable);
  plane->setEnabled(drawable);
  planeColouring->setEnabled(drawable);
  planeNote->setText(drawable
                         ? QString()
                         : tr("Плоскость решения рисуется для двух входов (и входа смещения); у "
                              "этого перцептрона %n аксонов.",
                              nullptr, state_.AxonCount));
  planeNote->setVisible(!drawable);
}

const PictureSource& WeightsWindow::currentPicture() const {
  switch (pages->currentIndex()) {
    case kNeuronsPage:
      return *neuronPictures;
    case kPlanePage:
      return *plane;
    // Covers the heat map and also an index of -1, so there is a picture to return in every case.
    default:
      return *heatMap;
  }
}

void WeightsWindow::savePicture() {
  // Built on first use and then kept, so the folder and the filter last chosen are still there the
  // next time.
  if (saveDialog_ == nullptr) {
    saveDialog_ = new QFileDialog(this);
    saveDialog_->setObjectName(QStringLiteral("SaveWeightsPictureDialog"));
    saveDialog_->setWindowTitle(tr("Сохранить рисунок"));
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setFileMode(QFileDialog::AnyFile);
    saveDialog_->setOption(QFileDialog::DontUseNativeDialog);
    const QString svgFilter = tr(kSvgFilter);
    saveDialog_->setNameFilters({tr(kPngFilter), svgFilter});
    saveDialog_->setDefaultSuffix(QStringLiteral("png"));
    // The default suffix is added to a name typed without one, so it has to follow the chosen
    // filter. The filter's text is captured by value, as the local variable is gone when the
    // signal comes.
    connect(saveDialog_, &QFileDialog::filterSelected, saveDialog_,
            [dialog = saveDialog_, svgFilter](const QString& filter) {
              dialog->setDefaultSuffix(filter == svgFilter ? QStringLiteral("svg")
                                                           : QStringLiteral("png"));
            });
  }
  // The proposed name is the tab's caption without its shortcut mark: "&Плоскость решения" becomes
  // "Плоскость решения.png".
  saveDialog_->selectFile(pages->tabText(pages->currentIndex()).remove(u'&') +
                          QStringLiteral(".png"));
  if (saveDialog_->exec() != QDialog::Accepted) return;
  const QStringList files = saveDialog_->selectedFiles();
  if (files.isEmpty()) return;
  // The :: is needed because the member function of the same name, which takes no arguments, would
  // hide the free one. The same holds in copyPicture().
  errorBox_.run(this,
                [&] { ::savePicture(currentPicture(), files.first(), pictureSize->value()); });
}

void WeightsWindow::copyPicture() { ::copyPicture(currentPicture(), pictureSize->value()); }
