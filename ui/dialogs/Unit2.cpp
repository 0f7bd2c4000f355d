// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/Unit2.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include "core/number_text.h"
#include "core/synapse_map.h"
#include "ui/common/error_box.h"
#include "ui/common/field_number.h"
#include "ui/common/paste_guard.h"
#include "ui/common/s_function_captions.h"
#include "ui/common/utf8_text.h"
#include "ui/common/window_font.h"
#include "ui/dialogs/create_dialog_host.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/help_window.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/text_view.h"

using perceptron::PerceptronState;

namespace {

// The two widths add up to the dialog's 361 pixels, with the button panel starting where the tabs
// end.
constexpr int kPageWidth = 272;
constexpr int kPanelWidth = 89;

// Lets readFields pass a field directly; the call inside resolves to the QStringView overload.
std::string utf8(const QLineEdit& field) { return utf8(field.text()); }

QRadioButton* makeRadioButton(QWidget* parent, const char* name, const QString& caption,
                              const QRect& geometry) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  return button;
}

QSpinBox* makeCellSpinEdit(QWidget* parent, const char* name, const QRect& geometry, int maximum) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setGeometry(geometry);
  // Every cell the editor can name exists in the matrix.
  spin->setRange(1, maximum);
  spin->setValue(1);
  return spin;
}

}  // namespace

// The state, random sequence, error box and host are held by reference, so they must outlive the
// dialog.
TForm2::TForm2(PerceptronState& state, perceptron::RandomSequence& random, const ErrorBox& errorBox,
               CreateDialogHost& host, QWidget* parent)
    : QDialog(parent), state_(state), random_(random), errorBox_(errorBox), host_(host) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QCoreApplication::translate("TForm2", "Создать"));
  setFixedDialogFrame(*this, kPageWidth + kPanelWidth, 303);
  move(303, 130);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(0, 0, kPageWidth, 303);
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  PageControl1->addTab(TabSheet1, QCoreApplication::translate("TForm2", "Перцептрон"));
  PageControl1->addTab(TabSheet2, QCoreApplication::translate("TForm2", "Синапсы"));

  buildPanel();
  buildPerceptronTab();
  buildSynapsesTab();
  // Handlers are connected after the controls are built, so the starting values set by the
  // builders, such as the spin boxes' 1, do not run them.
  connectHandlers();
  guardPasteInFields(*this);
  PageControl1->setCurrentIndex(0);
  describeForAccessibility();
  addHelpKey(*this, HelpSection::CreateDialog);
}

void TForm2::buildPanel() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setGeometry(kPageWidth, 0, kPanelWidth, 303);

  BitBtn1 = makeGlyphButton(Panel1, "BitBtn1", QStringLiteral("OK"), QStyle::SP_DialogOkButton,
                            QRect(7, 8, 75, 25));
  BitBtn2 = makeGlyphButton(Panel1, "BitBtn2", QStringLiteral("Cancel"),
                            QStyle::SP_DialogCancelButton, QRect(7, 40, 75, 25));
  BitBtn3 = makeGlyphButton(Panel1, "BitBtn3", QStringLiteral("&Help"), QStyle::SP_DialogHelpButton,
                            QRect(7, 72, 75, 25));
  BitBtn1->setDefault(true);

  Image1 = makeIconPicture(Panel1, "Image1", QPoint(28, 204), 33);
  Label10 = makeLabel(Panel1, "Label10", QStringLiteral("Ormak-1"), QRect(2, 244, 85, 33));
  Label10->setAlignment(Qt::AlignCenter);
  // Starts from 29 pixels and shrinks the font, down to 7 at the least, until the name fits the
  // label's 85 pixels.
  Label10->setFont(shortNameFontFitting(Label10->text(), 29, Label10->width()));
  QPalette palette = Label10->palette();
  palette.setColor(QPalette::WindowText, Qt::blue);
  Label10->setPalette(palette);
}

void TForm2::buildPerceptronTab() {
  QWidget* page = TabSheet1;
  Label1 = makeLabel(page, "Label1", QCoreApplication::translate("TForm2", "Имя перцептрона"),
                     QRect(8, 6, 121, 13));
  Edit1 = makeEdit(page, "Edit1", QStringLiteral("Ormak-001"), QRect(8, 20, 121, 21));
  Label2 = makeLabel(page, "Label2", QCoreApplication::translate("TForm2", "Количество нейронов"),
                     QRect(8, 46, 121, 13));
  Edit2 = makeEdit(page, "Edit2", QStringLiteral("10"), QRect(8, 60, 121, 21));
  Label3 = makeLabel(page, "Label3", QCoreApplication::translate("TForm2", "Количество аксонов"),
                     QRect(8, 86, 121, 13));
  Edit3 = makeEdit(page, "Edit3", QStringLiteral("10"), QRect(8, 100, 121, 21));

  // storeSFunction casts the chosen item's index straight to SFunction, so the items have to stand
  // in the order of the enum's values.
  RadioGroup1 = new RadioGroup(QCoreApplication::translate("TForm2", "S-функция"),
                               sFunctionItems(&SFunctionCaptions::createDialog), page);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  RadioGroup1->setGeometry(8, 128, 134, 120);

  Label4 = makeLabel(page, "Label4", QCoreApplication::translate("TForm2", "Запаздывание (Т)"),
                     QRect(148, 6, 118, 13));
  Edit4 = makeEdit(page, "Edit4", QString(), QRect(148, 20, 112, 21));
  Label5 = makeLabel(page, "Label5", QCoreApplication::translate("TForm2", "Наклон (альфа)"),
                     QRect(148, 46, 118, 13));
  Edit5 = makeEdit(page, "Edit5", QString(), QRect(148, 60, 112, 21));
  Label6 = makeLabel(page, "Label6", QCoreApplication::translate("TForm2", "Скорость обучения %"),
                     QRect(148, 86, 118, 13));
  Edit6 = makeEdit(page, "Edit6", QString(), QRect(148, 100, 112, 21));
  Label7 = makeLabel(page, "Label7", QCoreApplication::translate("TForm2", "Точность"),
                     QRect(148, 126, 118, 13));
  Edit7 = makeEdit(page, "Edit7", QString(), QRect(148, 140, 112, 21));
  // The four parameter fields are created empty, and their starting values are registered here as
  // numbers. The rate is a percentage: 100 becomes a stored LearningRate of 1.
  designTexts_.add(*Edit4, 0);
  designTexts_.add(*Edit5, 0);
  designTexts_.add(*Edit6, 100);
  designTexts_.add(*Edit7, 0.0001);
}

void TForm2::buildSynapsesTab() {
  GroupBox1 = new QGroupBox(QCoreApplication::translate("TForm2", "Заполнение"), TabSheet2);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(4, 4, 258, 266);
  QWidget* box = GroupBox1;

  RadioButton1 =
      makeRadioButton(box, "RadioButton1", QCoreApplication::translate("TForm2", "0-е заполнение"),
                      QRect(8, 18, 160, 17));
  RadioButton2 =
      makeRadioButton(box, "RadioButton2", QCoreApplication::translate("TForm2", "1-е заполнение"),
                      QRect(8, 36, 160, 17));
  RadioButton3 = makeRadioButton(box, "RadioButton3",
                                 QCoreApplication::translate("TForm2", "Случайное заполнение"),
                                 QRect(8, 54, 160, 17));
  Label8 = makeLabel(box, "Label8", QCoreApplication::translate("TForm2", "с границей"),
                     QRect(28, 76, 60, 13));
  Edit8 = makeEdit(box, "Edit8", QString(), QRect(90, 72, 65, 21));
  RadioButton4 = makeRadioButton(box, "RadioButton4",
                                 QCoreApplication::translate("TForm2", "Ручное заполнение"),
                                 QRect(8, 98, 160, 17));

  // One label heads three controls, and the runs of spaces place each word above its own, so a
  // translation needs matching gaps.
  Label9 = makeLabel(
      box, "Label9",
      QCoreApplication::translate("TForm2", "Вес синапса                   Строка         Столбец"),
      QRect(8, 120, 244, 13));
  Edit9 = makeEdit(box, "Edit9", QString(), QRect(8, 135, 97, 21));
  // The ranges come from the largest matrix, not from the counts typed on the first tab, so a cell
  // outside the current perceptron can be selected too.
  SpinEdit1 = makeCellSpinEdit(box, "SpinEdit1", QRect(108, 135, 70, 22), perceptron::kMaxNeurons);
  SpinEdit2 = makeCellSpinEdit(box, "SpinEdit2", QRect(181, 135, 70, 22), perceptron::kMaxAxons);

  Memo1 = new TextView(box);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(8, 162, 243, 96);
  // A heading stands here until a double click replaces it with the map.
  Memo1->append(utf8(QCoreApplication::translate("TForm2", "Карта синапсов")));

  // These controls wait for their fill mode: RadioButton3Click enables the bound,
  // RadioButton4Click the cell editor and the map.
  for (QWidget* control :
       std::initializer_list<QWidget*>{Label8, Edit8, Label9, Edit9, SpinEdit1, SpinEdit2, Memo1})
    control->setEnabled(false);
}

void TForm2::connectHandlers() {
  const auto onCheck = [this](QRadioButton* button, void (TForm2::*handler)()) {
    // toggled also fires for the button that loses the selection, so the handler runs for the
    // newly checked one alone. It covers selection by keyboard and from code as well as by mouse.
    connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
      if (checked) (this->*handler)();
    });
  };
  onCheck(RadioButton1, &TForm2::RadioButton1Click);
  onCheck(RadioButton2, &TForm2::RadioButton2Click);
  onCheck(RadioButton3, &TForm2::RadioButton3Click);
  onCheck(RadioButton4, &TForm2::RadioButton4Click);

  connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
  // Cancel closes the dialog without undoing anything: weights that Edit9Change has already
  // written stay in state_.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm2::BitBtn3Click);

  connect(Memo1, &TextView::doubleClicked, this, &TForm2::Memo1DblClick);
  connect(SpinEdit1, &QSpinBox::valueChanged, this, &TForm2::SpinEdit1Change);
  connect(SpinEdit2, &QSpinBox::valueChanged, this, &TForm2::SpinEdit2Change);
  // textChanged also fires when code sets the text, which is why showSelectedCell blocks the
  // field's signals.
  connect(Edit9, &QLineEdit::textChanged, this, &TForm2::Edit9Change);
}

// The controls a fill mode needs are enabled for good: choosing another mode later leaves them
// enabled.
void TForm2::RadioButton1Click() { FillMode = perceptron::FillMode::Zeros; }

// The click just records the mode; the matrix is filled when OK reaches fillWeights.
void TForm2::RadioButton2Click() { FillMode = perceptron::FillMode::Ones; }

void TForm2::RadioButton3Click() {
  FillMode = perceptron::FillMode::Random;
  Label8->setEnabled(true);
  Edit8->setEnabled(true);
}

// Manual mode opens the cell editor, whose changes go to the matrix as they are typed.
void TForm2::RadioButton4Click() {
  FillMode = perceptron::FillMode::Manual;
  for (QWidget* control :
       std::initializer_list<QWidget*>{Label9, Edit9, SpinEdit1, SpinEdit2, Memo1})
    control->setEnabled(true);
}

// Works in two phases: readFields parses and checks the whole form into a local copy, and the
// store steps follow only if that succeeded.
void TForm2::BitBtn1Click() {
  // A field that does not parse leaves the perceptron, the main window and the dialog's texts
  // as they were, and the dialog open.
  const std::optional<Fields> fields = readFields();
  if (!fields) return;
  storeName(*fields);
  // The counts have to be in state_ before fillWeights and showDimensions, since both work from
  // the state and not from the fields.
  storeCounts(*fields);
  storeSFunction();
  storeParameters(*fields);
  fillWeights(fields->bound);
  showDimensions();
  host_.showCreatedPerceptron();
  accept();
}

void TForm2::BitBtn3Click() { showHelp(*this, HelpSection::CreateDialog); }

// Reads the form into a Fields value without touching state_. The pointer `reading` names the
// field in progress; if it is still set after the run, reading stopped there, that field is shown
// to the user and the result is empty.
std::optional<TForm2::Fields> TForm2::readFields() {
  Fields fields;
  QLineEdit* reading = nullptr;
  // Each reader notes its field before parsing, so a failure inside the conversion can be traced
  // to it. A text in Edit5 that is not a number leaves `reading` at Edit5.
  const auto integer = [&reading](QLineEdit* field) {
    reading = field;
    return integerFromField(*field);
  };
  const auto number = [&reading](QLineEdit* field) {
    reading = field;
    return numberFromField(*field);
  };
  errorBox_.run(this, [&] {
    fields.name = utf8(*Edit1);
    // Both counts are read before either range is checked, so the first message is the one
    // the steps of OK would give.
    fields.neuronCount = integer(Edit2);
    fields.axonCount = integer(Edit3);
    // Both fields have parsed by now, so `reading` is set by hand for the range checks. The neuron
    // count is first checked with 0 axons, which pins a bad value on Edit2; the second check can
    // then blame Edit3.
    reading = Edit2;
    perceptron::checkCounts(fields.neuronCount, 0);
    reading = Edit3;
    perceptron::checkCounts(fields.neuronCount, fields.axonCount);
    fields.delay = number(Edit4);
    fields.slope = number(Edit5);
    // The field is a percentage, like the main window's rate field.
    fields.learningRate = number(Edit6) / 100;
    fields.accuracy = number(Edit7);
    // The bound is read only when the random fill will draw, for a corner that has cells.
    if (FillMode == perceptron::FillMode::Random && fields.neuronCount > 0 && fields.axonCount > 0)
      fields.bound = integer(Edit8);
    // Reached only when every step above went through, so null is the sign of success.
    reading = nullptr;
  });
  if (reading != nullptr) {
    showFieldAtFault(*reading);
    return std::nullopt;
  }
  return fields;
}

// The tab is switched first, because a field on a hidden page cannot take the keyboard focus.
// Selecting the text lets the next keystroke replace the wrong value.
void TForm2::showFieldAtFault(QLineEdit& field) {
  PageControl1->setCurrentWidget(TabSheet2->isAncestorOf(&field) ? TabSheet2 : TabSheet1);
  field.setFocus(Qt::OtherFocusReason);
  field.selectAll();
}

void TForm2::storeName(const Fields& fields) { state_.PerceptronName = fields.name; }

void TForm2::storeCounts(const Fields& fields) {
  state_.NeuronCount = fields.neuronCount;
  state_.AxonCount = fields.axonCount;
}

// The function goes to the host's selection and not into state_, unlike the other values OK
// stores.
void TForm2::storeSFunction() {
  host_.setSFunction(static_cast<perceptron::SFunction>(RadioGroup1->itemIndex()));
}

void TForm2::storeParameters(const Fields& fields) {
  state_.Delay = fields.delay;
  state_.Slope = fields.slope;
  state_.LearningRate = fields.learningRate;
  state_.Accuracy = fields.accuracy;
}

// Uses the mode last recorded by the radio buttons. Random draws come from the shared sequence, so
// a fill moves it on for its other users. The bound matters to the random mode, the one case in
// which readFields reads it.
void TForm2::fillWeights(std::int32_t bound) {
  perceptron::fillWeights(state_, FillMode, bound, random_);
}

void TForm2::showDimensions() {
  host_.setDimensionCaption(
      fromUtf8(perceptron::dimensionCaption(state_.NeuronCount, state_.AxonCount)));
}

// The map is a snapshot of the weights in state_. Later edits do not reach it until the next
// double click.
void TForm2::Memo1DblClick() {
  Memo1->clear();
  Memo1->setLines(perceptron::synapseMapLines(state_));
}

void TForm2::SpinEdit1Change() { showSelectedCell(); }

void TForm2::SpinEdit2Change() { showSelectedCell(); }

// Runs when either spin box changes, so the weight field follows the selected row and column, both
// counted from 1.
void TForm2::showSelectedCell() {
  // Showing a weight must not store its rounded text back into the cell.
  const QSignalBlocker blocker(Edit9);
  Edit9->setText(
      fromUtf8(perceptron::generalText(state_.Weights(SpinEdit1->value(), SpinEdit2->value()))));
}

// Runs on each change of the text, so a half-typed number is parsed too, and a failure goes
// through the error box.
void TForm2::Edit9Change() {
  errorBox_.run(this, [this] {
    const int row = SpinEdit1->value();
    const int column = SpinEdit2->value();
    // Writes straight into the matrix without waiting for OK. The text is converted before the
    // assignment, so one that does not parse leaves the cell as it was and the host is not told of
    // an edit.
    state_.Weights(row, column) = numberFromField(*Edit9);
    host_.weightEdited(row, column);
  });
}
