// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/set_training_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/input_grid.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/rate_trial.h"
#include "core/set_training_report.h"
#include "storage/example_file.h"
#include "ui/charts/confusion_view.h"
#include "ui/charts/decision_plane.h"
#include "ui/charts/epoch_curves.h"
#include "ui/charts/input_grid_editor.h"
#include "ui/charts/neuron_pictures.h"
#include "ui/charts/output_bars.h"
#include "ui/common/class_captions.h"
#include "ui/common/error_box.h"
#include "ui/common/readable_colour.h"
#include "ui/common/s_function_captions.h"
#include "ui/common/utf8_text.h"
#include "ui/dialogs/set_training_memory.h"

namespace {

// Trains a perceptron layer on a file of examples, shows the run and its figures, and lets the
// user try single inputs on the result. describeSet() reads the file for a preview of the layer's
// size; start() reads it for the training and blocks until that ends. Meanwhile the monitors let
// window events through, so other handlers run in the middle of start(): running_ holds them off,
// cancelled_ carries the wish to stop. result_ is empty during a run and afterwards feeds the
// buttons, the summary and the checker.
constexpr qint64 kRefreshEveryMs = 50;

// The range is set before the value, because a spin box cuts any value to the range it has at that
// moment, and a new one ends at 99.
QSpinBox* spin(QWidget* parent, const QString& name, int low, int high, int value) {
  auto* box = new QSpinBox(parent);
  box->setRange(low, high);
  box->setValue(value);
  box->setAccessibleName(name);
  box->setMinimumWidth(150);
  return box;
}

// The cast picks the widest unsigned overload of QString::number, whichever integer type
// std::size_t is on the platform.
QString countText(std::size_t count) { return QString::number(static_cast<qulonglong>(count)); }

// A caption whose underlined letter leads to `buddy`.
QLabel* buddyLabel(QWidget* parent, const QString& caption, QWidget* buddy) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(buddy);
  return label;
}

// The error colour of the size line, lightened on a dark palette.
const QColor kErrorColour(0xB0, 0x00, 0x20);

}  // namespace

// Lets the window's events through about every 50 ms and stops the training once the user has
// pressed "Отмена".
class SetTrainingDialog::Monitor : public perceptron::EpochMonitor {
 public:
  explicit Monitor(SetTrainingDialog& dialog) : dialog_(dialog) {}

  // Events go on flowing after "Отмена": the figures of the weights kept are still counted.
  bool working(std::int64_t done, std::int64_t total) override {
    const qint64 now = dialog_.clock_.elapsed();
    // Calls that come too early cost only a clock reading, so the training may call this as often
    // as it likes. They still return the cancel flag, so a stop is not delayed until the next
    // refresh.
    if (now < dialog_.nextRefresh_) return !dialog_.cancelled_;
    dialog_.nextRefresh_ = now + kRefreshEveryMs;
    // The bar counts in thousandths: 3 epochs of 30 give 3 * 1000 / 30 = 100, a tenth of its
    // length. The minimum holds it at 1000, and a total of 0 shows an empty bar instead of
    // dividing by zero.
    dialog_.progressBar->setValue(
        total > 0 ? static_cast<int>(std::min<std::int64_t>(1000, done * 1000 / total)) : 0);
    // Any handler of the dialog may run inside this call, with the training further up the stack.
    // The cancel flag is read again after it, so a press of "Отмена" handled here counts at once.
    QCoreApplication::processEvents();
    return !dialog_.cancelled_;
  }

  bool epochDone(const perceptron::EpochFigures& figures) override {
    dialog_.curves->addEpoch(figures);
    QString text =
        SetTrainingDialog::tr("Эпоха %1 из %2").arg(figures.epoch).arg(figures.epochCount);
    if (figures.hasLabels) {
      text += SetTrainingDialog::tr(": обучающая часть %1")
                  .arg(fromUtf8(perceptron::percentText(figures.trainingAccuracy)));
      if (figures.hasTest)
        text += SetTrainingDialog::tr(", тестовая %1")
                    .arg(fromUtf8(perceptron::percentText(figures.testAccuracy)));
    } else {
      text += SetTrainingDialog::tr(": ошибка %1")
                  .arg(fromUtf8(perceptron::generalText(figures.trainingError)));
    }
    dialog_.progressLabel->setText(text);
    // The label is set for each epoch, but painting it is left to working(), so short epochs do
    // not slow the training with a repaint each.
    return working(figures.epoch, figures.epochCount);
  }

 private:
  SetTrainingDialog& dialog_;
};

// The trial of smaller rates in the same progress bar and line, stopped by the same "Отмена".
class SetTrainingDialog::TrialMonitor : public perceptron::RateTrialMonitor {
 public:
  explicit TrialMonitor(Monitor& monitor, SetTrainingDialog& dialog)
      : monitor_(monitor), dialog_(dialog) {}
  void rateStarted(double learningRate, int step, int stepCount) override {
    // The rate goes into the text multiplied by 100, so a rate of 0.05 appears as 5.
    dialog_.progressLabel->setText(fromUtf8(perceptron::messages::rateTrialProgress(
        perceptron::generalText(learningRate * 100), perceptron::integerText(step),
        perceptron::integerText(stepCount))));
    // Each rate is shown as it starts, and "Отмена" pressed meanwhile stops it.
    QCoreApplication::processEvents();
  }
  bool working(std::int64_t done, std::int64_t total) override {
    // Passed on to the training's monitor, so that the trial shares its clock, its bar and its
    // cancel flag.
    return monitor_.working(done, total);
  }

 private:
  Monitor& monitor_;
  SetTrainingDialog& dialog_;
};

SetTrainingDialog::SetTrainingDialog(const perceptron::NeuronRule& rule, const QString& ruleText,
                                     const perceptron::PerceptronState& perceptron,
                                     const ErrorBox& errorBox, QWidget* parent)
    : QDialog(parent), rule_(rule), perceptron_(perceptron), errorBox_(errorBox) {
  setObjectName(QStringLiteral("SetTrainingDialog"));
  setWindowTitle(tr("Обучение на наборе примеров"));
  // build() comes first, as restoreChoices() writes into the controls made there and relies on the
  // ranges they were given.
  build(ruleText);
  restoreChoices();
}

void SetTrainingDialog::setRule(const perceptron::NeuronRule& rule, const QString& ruleText) {
  rule_ = rule;
  ruleLabel_->setText(ruleText);
  // The perceptron may have another size by now; the set is not read again for it.
  describeSet();
}

void SetTrainingDialog::restoreChoices() {
  // Filling the fields does not read the remembered file: setText() does not emit
  // editingFinished(), and the signals of targetsSpin and biasBox, both connected to
  // describeSet(), are blocked until the end of the method.
  const SetTrainingChoices choices = loadSetTrainingChoices();
  fileEdit->setText(choices.file);
  testFileEdit->setText(choices.testFile);
  // The spin boxes bound what a hand-edited store may hold.
  const QSignalBlocker quiet(targetsSpin);
  targetsSpin->setValue(choices.targets);
  epochsSpin->setValue(choices.epochs);
  testShareSpin->setValue(choices.testShare);
  seedSpin->setValue(choices.seed);
  threadsSpin->setValue(choices.threads);
  const QSignalBlocker quietBias(biasBox);
  biasBox->setChecked(choices.biasAxon);
  normaliseBox->setChecked(choices.normalise);
  earlyStopBox->setChecked(choices.stopEarly);
  continueBox->setChecked(choices.continueFromPerceptron);
  recentFiles_ = choices.recentFiles;
  fillRecentMenu();
}

void SetTrainingDialog::keepChoices() {
  // Called when a training starts and when the dialog closes, so the choices outlast a run that
  // ends badly. The fields must match those that restoreChoices() reads back.
  SetTrainingChoices choices;
  choices.file = fileEdit->text();
  choices.testFile = testFileEdit->text();
  choices.targets = targetsSpin->value();
  choices.epochs = epochsSpin->value();
  choices.testShare = testShareSpin->value();
  choices.seed = seedSpin->value();
  choices.threads = threadsSpin->value();
  choices.biasAxon = biasBox->isChecked();
  choices.normalise = normaliseBox->isChecked();
  choices.stopEarly = earlyStopBox->isChecked();
  choices.continueFromPerceptron = continueBox->isChecked();
  choices.recentFiles = recentFiles_;
  saveSetTrainingChoices(choices);
}

void SetTrainingDialog::fillRecentMenu() {
  // clear() deletes the actions that the menu owns, and the list is built afresh. Each action
  // holds its own copy of the path, since recentFiles_ is replaced at every start. It calls
  // describeSet() itself because setText() does not count as finished editing.
  QMenu* menu = recentButton->menu();
  menu->clear();
  for (const QString& file : recentFiles_)
    menu->addAction(file, this, [this, file] {
      fileEdit->setText(file);
      describeSet();
    });
  // start() calls this before setRunning(true), the constructor before any training; an empty list
  // leaves nothing to open.
  recentButton->setEnabled(!running_ && !recentFiles_.isEmpty());
}

SetTrainingDialog::~SetTrainingDialog() = default;

void SetTrainingDialog::build(const QString& ruleText) {
  auto* files = new QGroupBox(tr("Набор примеров (CSV, можно .gz)"), this);
  fileEdit = new QLineEdit(files);
  fileEdit->setAccessibleName(tr("Файл набора"));
  fileEdit->setAccessibleDescription(
      tr("CSV: разделитель — запятая, точка с запятой или табуляция; можно сжатый gzip (.gz). "
         "Сначала входы, затем номер класса или цели"));
  fileButton = new QPushButton(tr("О&бзор…"), files);
  fileButton->setAccessibleName(tr("Выбрать файл набора"));
  recentButton = new QPushButton(tr("&Список недавних"), files);
  recentButton->setAccessibleName(tr("Недавние файлы наборов"));
  recentButton->setAccessibleDescription(
      tr("Файлы наборов, на которых шло обучение, последний первым"));
  recentButton->setMenu(new QMenu(recentButton));
  testFileEdit = new QLineEdit(files);
  testFileEdit->setAccessibleName(tr("Отдельный тестовый файл"));
  testFileEdit->setAccessibleDescription(
      tr("Необязательно; столбцы как в наборе. Без него тестовая доля берётся из набора"));
  testFileEdit->setPlaceholderText(tr("не нужен: тестовая доля берётся из набора"));
  testFileButton = new QPushButton(tr("Обзо&р…"), files);
  testFileButton->setAccessibleName(tr("Выбрать тестовый файл"));
  targetsSpin = spin(files, tr("Столбцов целей"), 0, perceptron::kMaxNeurons, 0);
  targetsSpin->setAccessibleDescription(
      tr("0 — в последнем столбце номер класса, целое от 0; иначе — сколько "
         "последних столбцов занимают цели"));
  // A spin box shows this text at its minimum in place of prefix, number and suffix. So 0 reads as
  // the class column, while 3 reads as "последние 3 столбцов".
  targetsSpin->setSpecialValueText(tr("класс (номер или имя) в последнем столбце"));
  targetsSpin->setPrefix(tr("последние "));
  targetsSpin->setSuffix(tr(" столбцов"));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileEdit);
  fileRow->addWidget(fileButton);
  fileRow->addWidget(recentButton);
  auto* testRow = new QHBoxLayout;
  testRow->addWidget(testFileEdit);
  testRow->addWidget(testFileButton);
  auto* fileForm = new QFormLayout(files);
  fileForm->addRow(buddyLabel(files, tr("&Файл:"), fileEdit), fileRow);
  fileForm->addRow(buddyLabel(files, tr("&Тестовый файл:"), testFileEdit), testRow);
  fileForm->addRow(buddyLabel(files, tr("&Цели:"), targetsSpin), targetsSpin);

  auto* settings = new QGroupBox(tr("Обучение"), this);
  epochsSpin = spin(settings, tr("Эпох"), 1, 100000, 30);
  epochsSpin->setAccessibleDescription(tr("Проходов по обучающим примерам, от 1 до 100000"));
  testShareSpin = spin(settings, tr("Тестовая доля, %"), 0, 90, 30);
  testShareSpin->setAccessibleDescription(
      tr("Процент примеров для проверки, от 0 до 90, от каждого класса поровну; с "
         "отдельным тестовым файлом не действует"));
  testShareSpin->setSuffix(QStringLiteral(" %"));
  seedSpin = spin(settings, tr("Зерно перемешивания"), 0, 2147483647, 1);
  seedSpin->setAccessibleDescription(
      tr("Целое от 0 до 2147483647; одно и то же зерно даёт те же веса"));
  threadsSpin = spin(settings, tr("Потоков"), 0, 1024, 0);
  threadsSpin->setAccessibleDescription(
      tr("0 — по числу ядер, сколько займут нейроны; от числа потоков веса не "
         "зависят"));
  threadsSpin->setSpecialValueText(tr("сколько нужно"));
  biasBox = new QCheckBox(tr("&вход смещения"), settings);
  biasBox->setAccessibleName(tr("Вход смещения"));
  biasBox->setAccessibleDescription(tr("Постоянный вход 1 последним аксоном"));
  biasBox->setChecked(true);
  normaliseBox = new QCheckBox(tr("&нормировать входы"), settings);
  normaliseBox->setAccessibleName(tr("Нормировать входы"));
  normaliseBox->setAccessibleDescription(
      tr("Каждый вход делится на наибольший модуль своего столбца; веса пересчитываются для "
         "исходных входов"));
  normaliseBox->setChecked(true);
  earlyStopBox = new QCheckBox(tr("&остановить, когда все примеры в пределах точности"), settings);
  earlyStopBox->setAccessibleName(tr("Ранняя остановка"));
  earlyStopBox->setChecked(true);
  continueBox = new QCheckBox(tr("про&должить с весов перцептрона (без них — с нулей)"), settings);
  continueBox->setAccessibleName(tr("Продолжить с весов перцептрона"));
  auto* numbers = new QFormLayout;
  numbers->addRow(buddyLabel(settings, tr("&Эпох:"), epochsSpin), epochsSpin);
  numbers->addRow(buddyLabel(settings, tr("Тестовая до&ля:"), testShareSpin), testShareSpin);
  numbers->addRow(buddyLabel(settings, tr("З&ерно:"), seedSpin), seedSpin);
  numbers->addRow(buddyLabel(settings, tr("&Потоков:"), threadsSpin), threadsSpin);
  auto* boxes = new QVBoxLayout;
  boxes->addWidget(biasBox);
  boxes->addWidget(normaliseBox);
  boxes->addWidget(earlyStopBox);
  boxes->addWidget(continueBox);
  ruleLabel_ = new QLabel(ruleText, settings);
  ruleLabel_->setWordWrap(true);
  boxes->addWidget(ruleLabel_);
  boxes->addStretch();
  auto* settingsRow = new QHBoxLayout(settings);
  settingsRow->addLayout(numbers);
  settingsRow->addLayout(boxes, 1);

  sizeLabel = new QLabel(this);
  sizeLabel->setWordWrap(true);
  sizeLabel->setText(
      tr("Перцептрон примет размер набора: нейронов — по числу классов или целей, аксонов — по "
         "числу входов (и ещё один со входом смещения)."));

  startButton = new QPushButton(tr("Об&учить"), this);
  startButton->setAccessibleName(tr("Начать обучение"));
  // Enter pressed in one of the fields therefore starts the training.
  startButton->setDefault(true);
  cancelButton = new QPushButton(tr("&Закрыть"), this);
  cancelButton->setAccessibleName(tr("Закрыть или прервать обучение"));
  progressBar = new QProgressBar(this);
  // Must agree with Monitor::working(), which counts in thousandths, and with the 1000 that
  // start() sets at the end.
  progressBar->setRange(0, 1000);
  progressBar->setValue(0);
  progressBar->setTextVisible(false);
  progressBar->setAccessibleName(tr("Ход обучения"));
  progressLabel = new QLabel(QStringLiteral(" "), this);
  auto* runRow = new QHBoxLayout;
  runRow->addWidget(startButton);
  runRow->addWidget(progressBar, 1);
  runRow->addWidget(cancelButton);

  curves = new EpochCurves(this);
  confusion = new ConfusionView(this);
  confusion->setMinimumHeight(150);
  confusionLabel = buddyLabel(this, tr("&Матрица ошибок"), confusion);
  // Which part the matrix is of makes a long caption: in a narrow window it takes two lines.
  confusionLabel->setWordWrap(true);
  summary = new QPlainTextEdit(this);
  summary->setReadOnly(true);
  summary->setTabChangesFocus(true);
  summary->setAccessibleName(tr("Итоги обучения текстом"));
  summary->setAccessibleDescription(
      tr("Ошибка, доля верных ответов, матрица ошибок, точность и полнота классов; столбцы "
         "разделены табуляцией"));
  summary->setMinimumHeight(60);
  summary->setMaximumHeight(130);
  summaryLabel = buddyLabel(this, tr("&Итоги:"), summary);
  copyButton = new QPushButton(tr("&Копировать итоги"), this);
  copyButton->setAccessibleName(tr("Копировать итоги и матрицу ошибок"));
  copyButton->setEnabled(false);
  reportButton = new QPushButton(tr("От&чёт…"), this);
  reportButton->setAccessibleName(tr("Сохранить отчёт об обучении"));
  reportButton->setAccessibleDescription(
      tr("Один файл HTML: настройки, кривые, матрица ошибок, веса и итог"));
  reportButton->setEnabled(false);

  plane = new DecisionPlane(this);
  // Both pictures stay hidden until showLayerPicturesFor() has seen a set and decides which of
  // them suits it.
  plane->hide();
  pictures = new NeuronPictures(this);
  pictures->hide();

  auto* results = new QVBoxLayout;
  results->addWidget(confusionLabel);
  results->addWidget(confusion, 1);
  auto* lower = new QHBoxLayout;
  // The curves keep room for their two panels' titles beside the layer's picture.
  lower->addWidget(curves, 3);
  lower->addWidget(plane, 2);
  lower->addWidget(pictures, 2);
  lower->addLayout(results, 2);
  auto* summaryRow = new QHBoxLayout;
  summaryRow->addWidget(summaryLabel, 0, Qt::AlignTop);
  summaryRow->addWidget(summary, 1);
  summaryRow->addWidget(copyButton, 0, Qt::AlignTop);
  summaryRow->addWidget(reportButton, 0, Qt::AlignTop);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(files);
  layout->addWidget(settings);
  layout->addWidget(sizeLabel);
  layout->addLayout(runRow);
  layout->addWidget(progressLabel);
  auto* trainingPage = new QWidget(this);
  // Installing the layout makes the page the parent of the curves, the pictures and the matrix,
  // which were created as the dialog's children. They then show and hide with their tab.
  trainingPage->setLayout(lower);
  lower->setContentsMargins(0, 0, 0, 0);
  pages = new QTabWidget(this);
  pages->setAccessibleName(tr("Страницы итогов"));
  pages->tabBar()->setAccessibleName(tr("Страницы итогов"));
  pages->addTab(trainingPage, tr("Ход обучения"));
  pages->addTab(buildChecker(), tr("Проверить пример"));
  layout->addWidget(pages, 1);
  // The tab bar's own scroll buttons, for a narrow window.
  const QList<QToolButton*> scrolls = pages->tabBar()->findChildren<QToolButton*>();
  for (int k = 0; k < scrolls.size(); ++k)
    scrolls[k]->setAccessibleName(k == 0 ? tr("Страницы влево") : tr("Страницы вправо"));
  layout->addLayout(summaryRow);

  // The tab bar, then the controls of both pages: those of the page not shown are passed by.
  QWidget* order[] = {fileEdit,     fileButton,   recentButton,    testFileEdit, testFileButton,
                      targetsSpin,  epochsSpin,   testShareSpin,   seedSpin,     threadsSpin,
                      biasBox,      normaliseBox, earlyStopBox,    continueBox,  startButton,
                      cancelButton, pages,        pages->tabBar(), plane,        pictures,
                      confusion,    exampleSpin,  wrongCombo,      inputGrid,    copyInputButton,
                      summary,      copyButton,   reportButton};
  // This has to follow buildChecker(), which makes exampleSpin, wrongCombo, inputGrid and
  // copyInputButton. Each pair is linked in turn, so a new control goes into the array at its
  // place in the order.
  for (std::size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);
  // The dialog opens in the file field, the one thing every training needs.
  fileEdit->setFocus();

  connect(fileButton, &QPushButton::clicked, this, [this] { chooseFile(fileEdit); });
  connect(testFileButton, &QPushButton::clicked, this, [this] { chooseFile(testFileEdit); });
  connect(fileEdit, &QLineEdit::editingFinished, this, &SetTrainingDialog::describeSet);
  connect(targetsSpin, &QSpinBox::valueChanged, this, &SetTrainingDialog::describeSet);
  connect(biasBox, &QCheckBox::toggled, this, &SetTrainingDialog::describeSet);
  connect(startButton, &QPushButton::clicked, this, &SetTrainingDialog::start);
  connect(cancelButton, &QPushButton::clicked, this, &SetTrainingDialog::cancelOrClose);
  connect(copyButton, &QPushButton::clicked, this, &SetTrainingDialog::copyText);
  connect(reportButton, &QPushButton::clicked, this, &SetTrainingDialog::saveReport);
  // As large as the curves and the matrix want, but never beyond the screen.
  const QRect available = screen()->availableGeometry();
  // On a screen with 1024 x 768 free this gives 1024 x 728; the 40 pixels leave height for the
  // window's title bar.
  resize(std::min(1100, available.width()), std::min(800, available.height() - 40));
}

QWidget* SetTrainingDialog::buildChecker() {
  checkPanel = new QWidget(this);
  checkPanel->setAccessibleName(tr("Проверка примера"));
  exampleSpin = new QSpinBox(checkPanel);
  exampleSpin->setAccessibleName(tr("Номер примера в наборе"));
  exampleSpin->setAccessibleDescription(
      tr("Пример из файла набора, с 1; на сетке — его входы, справа — выходы"));
  // With the range 0 to 0 the box can show only its special text, a dash, until prepareChecker()
  // gives it the examples' numbers.
  exampleSpin->setRange(0, 0);
  exampleSpin->setSpecialValueText(QStringLiteral("—"));
  wrongCombo = new QComboBox(checkPanel);
  wrongCombo->setAccessibleName(tr("Распознанные неверно"));
  wrongCombo->setAccessibleDescription(
      tr("Примеры набора, которым обученный перцептрон дал не их класс"));
  wrongCombo->setMinimumContentsLength(24);
  wrongCombo->view()->setAccessibleName(tr("Список распознанных неверно"));
  inputGrid = new InputGridEditor(checkPanel);
  inputGrid->setAccessibleName(tr("Вход примера на сетке"));
  outputBars = new OutputBars(checkPanel);
  outputBars->setAccessibleName(tr("Выходы нейронов"));
  answerLabel = new QLabel(tr("Сначала обучите перцептрон на наборе."), checkPanel);
  answerLabel->setWordWrap(true);
  copyInputButton = new QPushButton(tr("В &главное окно"), checkPanel);
  copyInputButton->setAccessibleName(tr("Копировать вход в главное окно"));
  copyInputButton->setAccessibleDescription(
      tr("Вход (со входом смещения) — в список «Вход» главного окна; F9 там даст те же выходы"));
  copyInputButton->setEnabled(false);

  auto* picks = new QFormLayout;
  // The fields carry their names; the letters of the window are all taken.
  picks->addRow(new QLabel(tr("Пример №:"), checkPanel), exampleSpin);
  picks->addRow(new QLabel(tr("Неверные:"), checkPanel), wrongCombo);
  auto* left = new QVBoxLayout;
  left->addLayout(picks);
  left->addWidget(
      new QLabel(tr("Рисуйте мышью или с клавиатуры: стрелки, пробел, цифры 0…9."), checkPanel));
  left->addWidget(copyInputButton, 0, Qt::AlignLeft);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(answerLabel);
  right->addWidget(outputBars, 1);
  auto* row = new QHBoxLayout(checkPanel);
  row->addLayout(left);
  row->addWidget(inputGrid, 2);
  row->addLayout(right, 2);

  connect(exampleSpin, &QSpinBox::valueChanged, this, [this](int number) {
    // Numbers in the box start at 1 and indexes in the set at 0; the value 0 means that there is
    // no example yet.
    if (number > 0) checkExample(number - 1);
  });
  connect(wrongCombo, &QComboBox::activated, this, [this](int index) {
    // An index stored as 41 sets the box to 42, whose change signal then calls checkExample(41).
    // When no example is wrong, the list holds one placeholder line; wrongExamples_ is empty then,
    // and the bound turns that line away.
    if (index >= 0 && index < static_cast<int>(wrongExamples_.size()))
      exampleSpin->setValue(static_cast<int>(wrongExamples_[static_cast<std::size_t>(index)]) + 1);
  });
  connect(inputGrid, &InputGridEditor::edited, this, &SetTrainingDialog::checkDrawnInput);
  connect(copyInputButton, &QPushButton::clicked, this, [this] {
    // Needs both a receiver and a trained layer, because the list is made for that layer's axons
    // from the values now on the grid.
    if (onCopyInput && result_)
      onCopyInput(perceptron::inputListOf(result_->layer, inputGrid->values().data(),
                                          static_cast<int>(inputGrid->values().size())));
  });
  return checkPanel;
}

void SetTrainingDialog::prepareChecker(const perceptron::ExampleSet& set) {
  using namespace perceptron;
  // A copy, because `set` refers to the cache that describeSet() reads other files into. The
  // checker must keep the examples and class names that belong to result_, even after another file
  // is chosen.
  checkSet_ = set;
  const LayerWeights& layer = result_->layer;
  // Every example through the layer, as long as that takes well under a second.
  constexpr double kMostProducts = 2e8;
  ExampleSet examined = checkSet_;
  const double perExample = static_cast<double>(layer.neuronCount) * layer.axonCount;
  // With 10 neurons and 785 axons an example costs 7850 products, so at most 25477 examples are
  // examined. The lower bound of 1.0 keeps a layer without neurons or axons from dividing by zero.
  const std::size_t most = static_cast<std::size_t>(kMostProducts / std::max(perExample, 1.0));
  if (examined.size() > most) {
    // The count, the inputs and the labels are cut together so that they go on describing the same
    // examples. Only the search for wrong answers is shortened; the number box below still reaches
    // the whole set.
    examined.exampleCount = most;
    examined.inputs.resize(most * static_cast<std::size_t>(examined.inputCount));
    if (examined.hasLabels()) examined.labels.resize(most);
  }
  wrongExamples_ = misclassifiedExamples(layer, rule_, examined);
  wrongCombo->clear();
  for (const std::size_t k : wrongExamples_)
    wrongCombo->addItem(
        tr("№ %1: ответ «%2», верно «%3»")
            .arg(::countText(k + 1),
                 className(set.classNames,
                           answerOf(layer, rule_, set.input(k), set.inputCount).answer),
                 className(set.classNames, set.labels[k])));
  wrongCombo->setEnabled(!wrongExamples_.empty());
  // "нет" says that labelled examples were examined and none was wrong; the dash says that a set
  // with targets has no classes to get wrong.
  if (wrongExamples_.empty())
    wrongCombo->addItem(set.hasLabels() ? tr("нет") : QStringLiteral("—"));
  const QSignalBlocker quiet(exampleSpin);
  // Without this the box would show the dash at its new minimum, hiding the number 1.
  exampleSpin->setSpecialValueText(QString());
  exampleSpin->setRange(1, static_cast<int>(std::min<std::size_t>(set.size(), 2147483647)));
  exampleSpin->setValue(1);
  copyInputButton->setEnabled(true);
  // Called directly, since the box's signals are blocked above and setting it to 1 does not bring
  // the first example up.
  checkExample(0);
}

void SetTrainingDialog::checkExample(int number) {
  // result_ is empty while a training runs, so turning the number box during a run leaves the grid
  // and the answer as they are.
  if (!result_ || number < 0 || static_cast<std::size_t>(number) >= checkSet_.size()) return;
  const double* in = checkSet_.input(static_cast<std::size_t>(number));
  std::vector<double> values(in, in + checkSet_.inputCount);
  double top = 0;
  // The top is taken over the whole set, not this example, so that one shade means the same value
  // in each of them. It starts at 0 and stays there for a set without positive inputs.
  for (const double x : checkSet_.inputs) top = std::max(top, x);
  const std::optional<perceptron::InputGrid> grid =
      perceptron::guessInputGrid(checkSet_.inputCount);
  // The examples hold only the file's inputs, without the bias axon. A guess that counts one of
  // them as the bias axon is therefore not used, and the inputs are laid out in a single row, as
  // they are when there is no guess.
  const int columns = grid && !grid->biasAxon ? grid->columns : checkSet_.inputCount;
  inputGrid->setInput(values, columns, top);
  checked_ = perceptron::answerOf(result_->layer, rule_, in, checkSet_.inputCount);
  showAnswer(checkSet_.hasLabels()
                 ? std::optional<int>(checkSet_.labels[static_cast<std::size_t>(number)])
                 : std::nullopt);
}

void SetTrainingDialog::checkDrawnInput() {
  if (!result_) return;
  errorBox_.run(this, [this] {
    checked_ = perceptron::answerOf(result_->layer, rule_, inputGrid->values().data(),
                                    static_cast<int>(inputGrid->values().size()));
    // No right answer is given: once edited, the input is no longer the file's example, and its
    // label need not hold.
    showAnswer(std::nullopt);
  });
}

void SetTrainingDialog::showAnswer(std::optional<int> correct) {
  QStringList names;
  for (int k = 0; k < static_cast<int>(checked_.outputs.size()); ++k)
    names << className(checkSet_.classNames, k);
  const bool classes = checkSet_.hasLabels();
  // With classes the answering neuron is passed along; with targets each output is a value of its
  // own, so -1 stands for no answer.
  outputBars->setOutputs(checked_.outputs, names, classes ? checked_.answer : -1);
  QString text = classes ? tr("ответ: «%1»").arg(className(checkSet_.classNames, checked_.answer))
                         : tr("выходы нейронов");
  if (correct) text += tr(", верно: «%1»").arg(className(checkSet_.classNames, *correct));
  answerLabel->setText(text);
}

void SetTrainingDialog::chooseFile(QLineEdit* field) {
  const QString chosen = QFileDialog::getOpenFileName(
      this, tr("Набор примеров"), field->text(),
      tr("Наборы примеров (*.csv *.csv.gz *.txt *.gz);;Все файлы (*)"));
  if (chosen.isEmpty()) return;
  field->setText(chosen);
  // Text set by code does not emit editingFinished(), so the new set is described here. The test
  // file does not decide the layer's size and is first read by start().
  if (field == fileEdit) describeSet();
}

void SetTrainingDialog::describeSet() {
  // A running training holds a reference into files_, and reading another file would change what
  // stands behind it. setRule() calls this at any time, so the check is needed here although the
  // fields are disabled.
  if (running_ || fileEdit->text().isEmpty()) return;
  try {
    const perceptron::ExampleSet& set = files_.set(utf8(fileEdit->text()), targetsSpin->value());
    showSize(set);
    showLayerPicturesFor(set, biasBox->isChecked());
  } catch (const perceptron::PerceptronError& error) {
    // Shown in the size line and not in an error box, because this runs while the user is still
    // filling in the fields and a box would interrupt each step.
    showSizeError(ErrorBox::boxText(error.what()));
  } catch (const std::bad_alloc&) {
    showSizeError(ErrorBox::boxText(perceptron::messages::kOutOfMemory));
  }
}

void SetTrainingDialog::showLayerPicturesFor(const perceptron::ExampleSet& set, bool biasAxon) {
  // Two inputs with the bias make three axons and go to the plane if it can show them. For other
  // sets the axon count is tried as a grid; when that fails as well, neither picture is shown.
  const int axons = set.inputCount + (biasAxon ? 1 : 0);
  const bool onPlane = set.inputCount == 2 && DecisionPlane::canShow(axons);
  const std::optional<perceptron::InputGrid> grid =
      onPlane ? std::nullopt : perceptron::guessInputGrid(axons);
  // Detaches the weights of the set before. drawShownWeights() attaches the new ones when it finds
  // the plane without a perceptron, or the pictures with another number of neurons.
  plane->setPerceptron(nullptr, 0, 0, rule_);
  planeInputs_.clear();
  planeLabels_.clear();
  if (onPlane) {
    planeInputs_.resize(set.size());
    for (std::size_t k = 0; k < set.size(); ++k)
      planeInputs_[k] = {set.input(k)[0], set.input(k)[1]};
    planeLabels_ = set.labels;
  }
  plane->setExamples(planeInputs_, planeLabels_);
  pictures->setWeights(nullptr, 0, 0);
  if (grid) pictures->setGrid(*grid);
  // A neuron stands for a class, named as the matrix and the plane name it.
  classNames_ = set.classNames;
  plane->setClassNames(classNames_);
  QStringList classes;
  // A set with plain targets and no names leaves the list empty, so its neurons are not captioned
  // as classes.
  if (set.hasLabels() || !classNames_.empty())
    for (int c = 0; c < set.targetCount; ++c) classes << classCaption(classNames_, c);
  pictures->setNeuronNames(classes);
  plane->setVisible(showsLayer_ && onPlane);
  pictures->setVisible(showsLayer_ && grid.has_value());
}

void SetTrainingDialog::setShowsLayer(bool shows) {
  showsLayer_ = shows;
  if (!shows) {
    plane->hide();
    pictures->hide();
  }
}

bool SetTrainingDialog::layerPicturesShown() const {
  // isVisible() is also false while the other tab is in front or the dialog is hidden, so no
  // weights are drawn for pictures nobody sees.
  return plane->isVisible() || pictures->isVisible();
}

void SetTrainingDialog::drawShownWeights(int neurons, int axons) {
  if (plane->isVisible()) {
    // The weights are attached once and later overwritten in place, so for the following epochs a
    // refresh is enough. The same holds for the pictures below, where a changed neuron count calls
    // for attaching again.
    if (!plane->hasPerceptron()) plane->setPerceptron(shown_.get(), neurons, axons, rule_);
    plane->refresh();
  }
  if (pictures->isVisible()) {
    if (pictures->neuronCount() != neurons) pictures->setWeights(shown_.get(), neurons, axons);
    pictures->refresh();
  }
}

void SetTrainingDialog::showSizeError(const QString& text) {
  // Remembered apart from the text, so that changeEvent() can work the colour out again for a new
  // palette.
  sizeIsError_ = true;
  colourSizeLabel();
  sizeLabel->setText(text);
}

void SetTrainingDialog::colourSizeLabel() {
  // Only the text colour is the label's own; the rest follows the dialog's palette.
  QPalette colours;
  if (sizeIsError_)
    colours.setColor(QPalette::WindowText,
                     readableColour(kErrorColour, palette().color(QPalette::Window),
                                    palette().color(QPalette::WindowText)));
  sizeLabel->setPalette(colours);
}

void SetTrainingDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The readable shade depends on the window's background, so a change between a light and a dark
  // palette needs a new one. It sets only the label's palette, which does not bring the dialog
  // back here.
  if (event->type() == QEvent::PaletteChange) colourSizeLabel();
}

void SetTrainingDialog::showSize(const perceptron::ExampleSet& set) {
  const perceptron::LayerSize size = perceptron::layerSizeFor(set, biasBox->isChecked());
  sizeIsError_ = false;
  colourSizeLabel();
  sizeLabel->setText(
      tr("Примеров: %1, входов: %2, %3: %4. ")
          .arg(countText(set.size()))
          .arg(set.inputCount)
          .arg(set.hasLabels() ? tr("классов") : tr("целей"))
          .arg(set.targetCount) +
      fromUtf8(perceptron::messages::setTakesPerceptronSize(
          perceptron::integerText(size.neuronCount), perceptron::integerText(size.axonCount),
          perceptron::integerText(perceptron_.NeuronCount),
          perceptron::integerText(perceptron_.AxonCount))) +
      QStringLiteral("."));
}

perceptron::EpochOptions SetTrainingDialog::options() const {
  perceptron::EpochOptions options;
  options.epochs = epochsSpin->value();
  options.stopEarly = earlyStopBox->isChecked();
  options.biasAxon = biasBox->isChecked();
  options.normaliseInputs = normaliseBox->isChecked();
  // The box holds whole percents: 30 becomes a share of 0.3.
  options.testShare = testShareSpin->value() / 100.0;
  // The box starts at 0, so the cast to an unsigned number cannot turn a negative seed into a huge
  // one.
  options.seed = static_cast<std::uint64_t>(seedSpin->value());
  options.threads = threadsSpin->value();
  return options;
}

void SetTrainingDialog::setRunning(bool running) {
  running_ = running;
  for (QWidget* control : std::initializer_list<QWidget*>{
           fileEdit, fileButton, recentButton, testFileEdit, testFileButton, targetsSpin,
           epochsSpin, testShareSpin, seedSpin, threadsSpin, biasBox, normaliseBox, earlyStopBox,
           continueBox, startButton, copyButton, reportButton})
    control->setEnabled(!running);
  // The loop has just enabled everything, including buttons that depend on a result or a list.
  // These three are now put right: copying needs a result, the report at least one finished epoch,
  // the recent files a list that is not empty.
  if (!running) {
    copyButton->setEnabled(result_.has_value());
    reportButton->setEnabled(result_.has_value() && !result_->epochs.empty());
    recentButton->setEnabled(!recentFiles_.isEmpty());
  }
  cancelButton->setText(running ? tr("Отмен&а") : tr("&Закрыть"));
  // The start button, which often has the focus, has just been disabled and cannot keep it; from
  // here the keyboard can stop the run at once.
  if (running) cancelButton->setFocus();
}

void SetTrainingDialog::start() {
  // The training lets events through, so a second call could arrive while the first is still on
  // the stack.
  if (running_) return;
  if (fileEdit->text().trimmed().isEmpty()) {
    errorBox_.show(this, perceptron::messages::kNoExampleFile);
    fileEdit->setFocus();
    return;
  }
  errorBox_.run(this, [this] {
    const int targets = targetsSpin->value();
    // The cache keeps the sets while the training runs: nothing reads a file meanwhile.
    const perceptron::ExampleSet& set = files_.set(utf8(fileEdit->text()), targets);
    // The test file has a cache of its own, so reading it leaves the reference to the training set
    // alone. It is read with the same number of target columns.
    const perceptron::ExampleSet* testSet =
        testFileEdit->text().isEmpty() ? nullptr
                                       : &testFiles_.set(utf8(testFileEdit->text()), targets);
    // A test file's classes by name are renumbered as the training file's, in a copy of it.
    std::optional<perceptron::ExampleSet> renamedTest;
    if (testSet != nullptr && set.hasLabels() &&
        (!set.classNames.empty() || !testSet->classNames.empty())) {
      // takeClassesOf() changes the set it is given, so it works on a copy and the cache keeps the
      // file as it was read. The copy is declared outside this block because testSet points to it
      // until the training is over.
      renamedTest = *testSet;
      perceptron::takeClassesOf(set, *renamedTest,
                                utf8(QFileInfo(testFileEdit->text()).fileName()));
      testSet = &*renamedTest;
    }
    showSize(set);
    // Reached only after the files have been read: one that fails to read throws above and does
    // not enter the recent list.
    recentFiles_ = withRecentFile(recentFiles_, fileEdit->text());
    fillRecentMenu();
    keepChoices();

    const perceptron::EpochOptions chosen = options();
    // Noted now, from the values the training gets, because the fields can be edited again once
    // the run is over.
    reportFacts_ = {};
    reportFacts_.setFile = utf8(QFileInfo(fileEdit->text()).fileName());
    reportFacts_.setExamples = set.size();
    reportFacts_.setInputs = set.inputCount;
    reportFacts_.setClasses = set.targetCount;
    reportFacts_.classNames = set.classNames;
    reportFacts_.rule = rule_;
    reportFacts_.options = chosen;
    reportFacts_.separateTestSet = testSet != nullptr;
    // An empty vector means a start from zeros, and the pictures below treat it the same way.
    const std::vector<double> start =
        continueBox->isChecked() ? perceptron::startingWeights(
                                       perceptron_, perceptron::layerSizeFor(set, chosen.biasAxon))
                                 : std::vector<double>{};
    const perceptron::LayerSize size = perceptron::layerSizeFor(set, chosen.biasAxon);
    curves->clear(chosen.epochs);
    confusion->clearEvaluation();
    summary->clear();
    progressBar->setValue(0);
    progressLabel->setText(tr("Обучение…"));
    cancelled_ = false;
    // Emptied before events can flow: the checker's handlers test result_ and do nothing during
    // the run. If the training throws, it stays empty, and setRunning(false) keeps the copy and
    // report buttons disabled.
    result_.reset();
    setRunning(true);
    showLayerPicturesFor(set, chosen.biasAxon);
    // The pictures start from the weights the training starts from.
    if (layerPicturesShown()) {
      if (!shown_) shown_ = std::make_unique<perceptron::WeightMatrix>();
      // The start weights lie neuron after neuron and count from 0, while the matrix counts from
      // 1. With 3 axons, neuron 1 and axon 2 read element 1 * 3 + 2 = 5 and fill cell (2, 3).
      for (int i = 0; i < size.neuronCount; ++i)
        for (int j = 0; j < size.axonCount; ++j)
          (*shown_)(i + 1, j + 1) = start.empty()
                                        ? 0.0
                                        : start[static_cast<std::size_t>(i) * size.axonCount +
                                                static_cast<std::size_t>(j)];
      drawShownWeights(size.neuronCount, size.axonCount);
    }
    // Each epoch's weights are copied for the pictures only while they are shown; they are
    // painted when the monitor lets the window's events through.
    const auto watch = [&](const perceptron::EpochLayer& layer) {
      if (!layerPicturesShown()) return;
      layer.copyRawWeights(shown_->row(1), static_cast<std::size_t>(perceptron::kMaxAxons));
      drawShownWeights(layer.neuronCount(), layer.axonCount());
    };
    clock_.start();
    // Times are counted from the clock's start just above, so the first refresh comes after 50 ms
    // and not at the first call.
    nextRefresh_ = kRefreshEveryMs;
    Monitor monitor(*this);
    try {
      result_ = perceptron::trainOnSet(set, testSet, rule_, chosen, start, monitor, watch);
    } catch (...) {
      // The controls come back before the error travels on; otherwise running_ would stay set and
      // the dialog could be neither used nor closed.
      setRunning(false);
      progressLabel->setText(tr("Обучение не удалось."));
      throw;
    }
    // The last epoch is drawn whatever the monitor let through: the result's weights.
    if (layerPicturesShown()) {
      const perceptron::LayerWeights& layer = result_->layer;
      for (int i = 0; i < layer.neuronCount; ++i)
        std::copy(layer.row(i), layer.row(i) + layer.axonCount, shown_->row(i + 1));
      drawShownWeights(layer.neuronCount, layer.axonCount);
    }
    // The perceptron takes the weights before the trial, which changes nothing of them.
    if (!result_->epochs.empty() && onTrained) {
      onTrained(*result_);
      showSize(set);  // the size the perceptron has now, for the next training
    }
    // The trial writes its own progress into this label. The epoch's line is put back on both ways
    // out, since showResult() reads the label to build the final line.
    const QString lastEpoch = progressLabel->text();
    perceptron::RateTrial trial;
    if (perceptron::rateTrialWanted(*result_, rule_)) {
      TrialMonitor trialMonitor(monitor, *this);
      try {
        trial = perceptron::tryRates(set, rule_, chosen, start, *result_, trialMonitor);
      } catch (...) {
        setRunning(false);
        progressLabel->setText(lastEpoch);
        throw;
      }
      progressLabel->setText(lastEpoch);
    }
    setRunning(false);
    // The last refresh may have been skipped as too early, leaving the bar short of its end.
    progressBar->setValue(1000);
    const QString testFile = testSet ? testFileEdit->text() : QString();
    showResult(*result_, &trial, chosen, testFile);
    // Follows setRunning(false) and needs a layer from at least one finished epoch. It runs every
    // examined example through that layer once more.
    if (!result_->epochs.empty()) prepareChecker(set);
  });
}

void SetTrainingDialog::showResult(const perceptron::SetTrainingResult& result,
                                   const perceptron::RateTrial* trial,
                                   const perceptron::EpochOptions& used, const QString& testFile) {
  using namespace perceptron;
  // There are no figures to draw in this case, so the matrix is emptied and the note becomes the
  // whole summary. It goes into resultText_ as well, so that copying gives what is shown.
  if (result.figuresSkipped) {
    confusion->clearEvaluation();
    resultText_ = fromUtf8(std::string(messages::kSetFiguresSkipped));
    summary->setPlainText(resultText_);
    progressLabel->setText(tr("Прервано. ") + progressLabel->text());
    return;
  }
  // The matrix prefers the test part, whose examples were not trained on; without one it shows the
  // training part, and the caption says which it is.
  const SetEvaluation& shown = result.hasTest() ? result.test : result.training;
  confusionLabel->setText(result.hasTest() ? tr("&Матрица ошибок на тестовой части")
                                           : tr("&Матрица ошибок на обучающей части"));
  confusion->showEvaluation(shown);

  const SetTrainingReport report = setTrainingReport(result, trial);
  const QString function =
      rule_.sFunction == SFunction::None
          ? tr("не выбрана")
          : tr("«%1»").arg(sFunctionCaptions(rule_.sFunction).mainWindow);
  std::string text = report.cancelled + report.epochs +
                     setTrainingUsedText(result, rule_, used, utf8(function), utf8(testFile)) +
                     "\n";
  // Cancelled before the first epoch, the perceptron is as it was, and the first line says so.
  if (!report.learned && !result.epochs.empty()) text += report.notLearned + ".\n";
  // The diagnosis in its order: the rate, what one layer cannot learn, the test part.
  if (!report.rateTooLarge.empty()) text += report.rateTooLarge + report.rateUndo + "\n";
  if (!report.beyondOneLayer.empty()) text += report.beyondOneLayer + "\n";
  if (!report.testNotLearned.empty()) text += report.testNotLearned + "\n";
  text += report.parts;
  resultText_ = fromUtf8(text);
  summary->setPlainText(resultText_);
  // Without a finished epoch the label still holds only the starting text, which is dropped. A run
  // stopped in epoch 12 of 30 keeps its last epoch's line with "Прервано. " in front.
  const QString last = result.epochs.empty() ? QString() : progressLabel->text();
  progressLabel->setText(result.cancelled ? tr("Прервано. ") + last : last);
}

void SetTrainingDialog::copyText() { QApplication::clipboard()->setText(resultText_); }

void SetTrainingDialog::cancelOrClose() {
  if (running_) {
    // Only the flag is set: the click is handled inside the training's own call, so the dialog
    // must not close under it. The next working() returns false, the training winds up and shows
    // what it has, and a further press closes the dialog.
    cancelled_ = true;
    return;
  }
  QDialog::reject();
}

// Escape reaches a dialog through reject(), so during a run it cancels the training instead of
// closing the window.
void SetTrainingDialog::reject() { cancelOrClose(); }

void SetTrainingDialog::done(int result) {
  // QDialog::reject() ends here, so the choices are kept however the user closes the dialog.
  keepChoices();
  QDialog::done(result);
}

void SetTrainingDialog::closeEvent(QCloseEvent* event) {
  if (running_) {
    cancelled_ = true;
    // The window stays open until the training has returned; closing it then takes a second try.
    event->ignore();
    return;
  }
  // For a visible dialog the base class calls reject(), which leads through cancelOrClose() to
  // done(), so the title bar's close button keeps the choices too.
  QDialog::closeEvent(event);
}
