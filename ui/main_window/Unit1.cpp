// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <system_error>

#include "core/comparison.h"
#include "core/messages.h"
#include "core/weight_fill.h"
#include "ui/charts/competence_chart.h"
#include "ui/common/error_box.h"
#include "ui/common/paste_guard.h"
#include "ui/common/readable_colour.h"
#include "ui/common/s_function_captions.h"
#include "ui/common/system_decimal_separator.h"
#include "ui/common/utf8_text.h"
#include "ui/common/window_font.h"
#include "ui/main_window/perceptron_file_drop.h"
#include "ui/main_window/vector_list_captions.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/text_view.h"
#include "ui/widgets/vector_list_edit.h"

namespace {
// Size of the area below the menu bar. The controls are placed in it at fixed pixel positions, so
// changing it does not move them.
constexpr int kClientWidth = 690;
constexpr int kClientHeight = 486;

// Returns the widget under its own type, so one expression can create, name, position and store
// it. The name matters beyond looks: storeParameter uses a field's object name as the key that
// joins undo steps, so two parameter fields must not share one.
template <class Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

// Labels size themselves to their text, as the designed ones do.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* result = new QLabel(text, parent);
  result->setObjectName(QString::fromLatin1(name));
  result->move(left, top);
  result->adjustSize();
  return result;
}

// The four lists differ only in name and left edge; top, width and height are fixed here so that
// they line up as one row.
VectorListEdit* vectorList(const ErrorBox& errorBox, QWidget* parent, const char* name, int left) {
  auto* list = place(new VectorListEdit(errorBox, parent), name, left, 248, 73, 201);
  list->setLineWrapMode(QPlainTextEdit::NoWrap);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A tab is never part of a number; Tab moves on to the next control instead.
  list->setTabChangesFocus(true);
  return list;
}

QLineEdit* parameterField(QWidget* parent, const char* name, int top) {
  return place(new QLineEdit(parent), name, 592, top, 89, 21);
}

QFrame* bevel(QWidget* parent, const char* name, QFrame::Shape shape, int left, int top, int width,
              int height) {
  auto* line = place(new QFrame(parent), name, left, top, width, height);
  line->setFrameShape(shape);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}
}  // namespace

TForm1::TForm1(const ErrorBox& errorBox, QWidget* parent)
    : QMainWindow(parent),
      errorBox_(errorBox),
      state_(std::make_unique<perceptron::PerceptronState>()) {
  // From here until FormCreate returns, another thread may be writing the weights and drawing from
  // random_. Code added between the two must not touch state_'s weights or random_.
  startStartupFill();
  setObjectName(QStringLiteral("Form1"));
  // "[*]" is where the platform shows the change mark.
  setWindowTitle(fromUtf8(perceptron::messages::kProgramTitle) + QStringLiteral("[*]"));
  setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(designFont());

  auto* client = new QWidget(this);
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);
  buildControls(client);
  buildMenu();
  // Comes after buildControls, which sets ranges and starting texts: with the handlers already
  // connected, those changes could read or write the perceptron while it is still being filled.
  connectHandlers();
  // Owned by the window, as its child.
  new PerceptronFileDrop(*this, [this](const QString& path) { openFile(path); });
  guardPasteInFields(*this);
  // No command has run yet, so the texts of the freshly built window serve as those after the last
  // step.
  shownTexts_ = windowTexts();

  move(155, 89);
  // The menu bar takes its height from the window, not from the client area, so it is added on
  // top: a bar 22 pixels high gives 486 + 22 = 508. The menu must be built by now for the hint to
  // count its items.
  setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  FormCreate();
  describeForAccessibility();
}

TForm1::~TForm1() = default;

// The chart draws its numbers on this thread before the fill starts. Both use random_, so starting
// the thread first would be a data race and would change which numbers reach the weights.
void TForm1::startStartupFill() {
  perceptron::showStartupChart(startupChart_, random_);
  // Nothing else touches the weights or the random sequence before FormCreate, which waits.
  try {
    // The thread uses state_ and random_ through this. startupFill_ is declared after both, so if
    // the constructor throws, its destructor joins the thread before either of them is destroyed.
    startupFill_ = std::jthread([this] { perceptron::fillStartupWeights(*state_, random_); });
  } catch (const std::system_error&) {
    // Without a thread the same fill runs here and only delays the window. startupFill_ then stays
    // empty, which is why FormCreate asks joinable() first.
    perceptron::fillStartupWeights(*state_, random_);
  }
}

// Creates the controls as children of `client`, which deletes them; the members are plain pointers
// to them. Raising the spin boxes' minimum to 1 moves their value from 0 and emits valueChanged,
// harmless only because no handler is connected yet.
void TForm1::buildControls(QWidget* client) {
  Memo1 = place(new TextView(client), "Memo1", 0, 0, 321, 193);
  Memo1->append(utf8(tr("Карта синапсов")));
  Label10 = label(client, "Label10", tr("Вес синапса                   Строка             Столбец"),
                  0, 192);
  Edit9 = place(new QLineEdit(client), "Edit9", 0, 208, 121, 21);
  SpinEdit1 = place(new QSpinBox(client), "SpinEdit1", 120, 208, 73, 22);
  SpinEdit2 = place(new QSpinBox(client), "SpinEdit2", 192, 208, 73, 22);
  // Every cell the editor can name exists in the matrix.
  SpinEdit1->setRange(1, perceptron::kMaxNeurons);
  SpinEdit2->setRange(1, perceptron::kMaxAxons);
  Button1 = place(new QPushButton(QStringLiteral("+"), client), "Button1", 264, 208, 33, 25);
  Button2 = place(new QPushButton(QStringLiteral("->"), client), "Button2", 296, 208, 33, 25);
  Chart1 = place(new CompetenceChart(client), "Chart1", 328, 0, 361, 233);

  // The buttons must stand in the order of the values of perceptron::SFunction, because
  // setSFunction casts the function straight to an item index.
  RadioGroup1 =
      place(new RadioGroup(tr("S-функция"), sFunctionItems(&SFunctionCaptions::mainWindow), client),
            "RadioGroup1", 0, 240, 113, 209);
  RadioGroup2 = place(new RadioGroup(tr("Зависимость"),
                                     {tr("Арифметическая"), tr("Геометрическая"),
                                      tr("Гармоническая"), tr("Квадратичная"), tr("Интерационная")},
                                     client),
                      "RadioGroup2", 120, 240, 121, 209);

  Label7 = label(client, "Label7", vectorListHeads(), 248, 232);
  // From left to right: input, output, result and deviations in percent. The left edges are 80
  // pixels apart and each list is 73 wide, which leaves gaps of 7.
  Memo2 = vectorList(errorBox_, client, "Memo2", 248);
  Memo3 = vectorList(errorBox_, client, "Memo3", 328);
  Memo4 = vectorList(errorBox_, client, "Memo4", 408);
  Memo5 = vectorList(errorBox_, client, "Memo5", 488);
  bevel(client, "Bevel1", QFrame::VLine, 568, 248, 9, 201);

  Label1 = label(client, "Label1", tr("Запаздывание (Т)"), 576, 248);
  Edit1 = parameterField(client, "Edit1", 264);
  Label2 = label(client, "Label2", tr("Наклон (альфа)"), 576, 288);
  Edit2 = parameterField(client, "Edit2", 304);
  Label3 = label(client, "Label3", tr("Скорость обучения %"), 576, 328);
  Edit3 = parameterField(client, "Edit3", 344);
  Label4 = label(client, "Label4", tr("Точность"), 576, 368);
  Edit4 = parameterField(client, "Edit4", 384);
  // The starting numbers are registered rather than written as fixed texts, so that
  // followDecimalSeparator can rewrite the untouched ones, such as 0.0001, under a new separator.
  // Edit3 is a percentage: its 100 means a learning rate of 1.
  designTexts_.add(*Edit1, 0);
  designTexts_.add(*Edit2, 0);
  designTexts_.add(*Edit3, 100);
  designTexts_.add(*Edit4, 0.0001);

  Label5 = place(new QLabel(QStringLiteral("Ormak-1"), client), "Label5", 584, 416, 62, 33);
  Label5->setFont(shortNameFontFitting(Label5->text(), 29, Label5->width()));
  keepReadable(*Label5, Qt::blue);
  Image1 = place(new QLabel(client), "Image1", 648, 416, 33, 33);
  Image1->setPixmap(QIcon(QStringLiteral(":/icon.svg")).pixmap(33, 33));

  // Lowered beneath its siblings, so that the frame does not cover the check box, the captions or
  // the progress bar lying over it.
  bevel(client, "Bevel2", QFrame::Panel, 0, 456, 681, 25)->lower();
  CheckBox1 = place(new QCheckBox(tr("Нелинейные синаптические связи"), client), "CheckBox1", 8,
                    464, 201, 17);
  Label8 = label(client, "Label8", tr("Перцептрон : 0х0"), 224, 464);
  Label6 = label(client, "Label6", QStringLiteral("Progress"), 464, 464);
  ProgressBar1 = place(new QProgressBar(client), "ProgressBar1", 512, 464, 174, 16);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(100);
  ProgressBar1->setTextVisible(false);
}

// Needs both the controls and the menu, since ResetChartZoom1 is an action. Edit9 gets no handler
// here: its number takes effect when Button1 or Button2 reads it.
void TForm1::connectHandlers() {
  // The menu items run their handlers from the menu table (Unit1_menu.cpp); this one, the
  // chart's own.
  connect(ResetChartZoom1, &QAction::triggered, Chart1, &AreaChart::resetZoom);
  connect(Memo1, &TextView::doubleClicked, this, &TForm1::Memo1DblClick);
  connect(SpinEdit1, &QSpinBox::valueChanged, this, &TForm1::SpinEdit1Change);
  connect(SpinEdit2, &QSpinBox::valueChanged, this, &TForm1::SpinEdit2Change);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  // textChanged also fires when code sets the text, not only on typing. Code that fills these
  // fields without meaning to store the numbers has to block their signals.
  connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
  connect(Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
  connect(Edit3, &QLineEdit::textChanged, this, &TForm1::Edit3Change);
  // Typing in a field is one undo step until the field is left.
  for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4})
    connect(field, &QLineEdit::editingFinished, this, [this] { history_.closeMerging(); });
  connect(Edit4, &QLineEdit::textChanged, this, &TForm1::Edit4Change);
}

// Replays the recorded chart first, so that drawing it uses time in which the weights may still be
// filling, and only then waits. Once this returns, the weights and random_ belong to this thread
// alone.
void TForm1::FormCreate() {
  {
    ChartWriter chart(*Chart1);
    startupChart_.replayInto(chart);
  }
  if (startupFill_.joinable()) startupFill_.join();
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    // Must come first: the redraw and the rewritten field texts below both use the separator it
    // puts in force.
    applySystemDecimalSeparator();
    // The chart's marks and ticks are number texts under the new separator.
    Chart1->redraw();
    followDecimalSeparator();
  }
  QMainWindow::changeEvent(event);
}

// Both the title bar's button and N7Click end up here. Ignoring the event keeps the window open,
// which is what a cancelled question or a failed save needs.
void TForm1::closeEvent(QCloseEvent* event) {
  if (confirmDiscardChanges())
    event->accept();
  else
    event->ignore();
}
