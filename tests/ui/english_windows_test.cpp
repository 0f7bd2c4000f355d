// SPDX-License-Identifier: GPL-3.0-or-later
// Under English, the set-training dialog, the training windows, the weights window and the help
// window hold no Russian letter in any text they show or tell a screen reader, each window
// opened the way a user opens it; and in both languages no caption of theirs is cut.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/messages.h"
#include "harness/both_languages.h"
#include "harness/editor_harness.h"
#include "harness/help_search_path.h"
#include "harness/main_window_harness.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "harness/visible_texts.h"
#include "ui/charts/error_curve_view.h"
#include "ui/common/class_captions.h"
#include "ui/common/utf8_text.h"
#include "ui/dialogs/Unit2.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/set_training_dialog.h"
#include "ui/dialogs/training_report.h"
#include "ui/dialogs/weights_window.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/picture_size_choice.h"
#include "ui/widgets/radio_group.h"

namespace {

QString exampleFile(const char* name) {
  return QStringLiteral(EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

// Runs `drive` on the modal dialog of type Modal once `open` has shown it, then closes it.
template <class Modal>
bool driveModal(QObject* context, const std::function<void()>& open,
                const std::function<void(Modal&)>& drive) {
  bool driven = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, context, [&] {
    auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
    if (modal == nullptr || !modal->isVisible() || driven) return;
    poll.stop();
    driven = true;
    drive(*modal);
    if (modal->isVisible()) static_cast<QDialog*>(modal)->reject();
  });
  poll.start();
  open();
  poll.stop();
  return driven;
}

// A window's texts, and those of them that others make while the others still speak Russian
// under English: the core's messages, the main window's and the shared widgets' captions, the
// manual. Once each speaks English its texts are checked like the window's own.
struct Walk {
  QStringList texts;
  QStringList borrowed;
  // The captions that do not fit their controls, and the controls that leave their parents.
  QStringList cut;
};

// The width a caption needs in its control.
int neededWidth(QWidget& control) {
  if (auto* button = qobject_cast<QPushButton*>(&control))
    return button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')) + 8;
  if (auto* box = qobject_cast<QCheckBox*>(&control)) {
    const QStyle* style = box->style();
    return style->pixelMetric(QStyle::PM_IndicatorWidth) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) +
           box->fontMetrics().horizontalAdvance(QString(box->text()).remove(u'&'));
  }
  if (auto* label = qobject_cast<QLabel*>(&control))
    return label->wordWrap() || label->pixmap().isNull() == false
               ? 0
               : label->minimumSizeHint().width();
  if (auto* group = qobject_cast<QGroupBox*>(&control))
    return group->fontMetrics().horizontalAdvance(group->title()) + 8;
  return 0;
}

QStringList cutCaptions(QWidget& window) {
  QStringList cut;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisible()) continue;
    const int needed = neededWidth(*control);
    if (needed > control->width())
      cut << QStringLiteral("'%1' needs %2, has %3")
                 .arg(control->property("text").toString(), QString::number(needed),
                      QString::number(control->width()));
    QWidget* parent = control->parentWidget();
    if (needed > 0 && parent != nullptr && control->geometry().right() >= parent->width())
      cut << QStringLiteral("'%1' leaves its parent").arg(control->property("text").toString());
    if (auto* tabs = qobject_cast<QTabBar*>(control))
      for (int i = 0; i < tabs->count(); ++i) {
        const QString text = QString(tabs->tabText(i)).remove(u'&');
        if (tabs->fontMetrics().horizontalAdvance(text) > tabs->tabRect(i).width())
          cut << QStringLiteral("tab '%1' has %2").arg(text).arg(tabs->tabRect(i).width());
      }
  }
  return cut;
}

// What `window` shows now: its texts and its cut captions.
// The layouts are settled first: a caption set a moment ago has its room once they are.
Walk look(QWidget& window) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  return {visible_texts::of(&window), {}, cutCaptions(window)};
}

bool coreSpeaksRussian() {
  return visible_texts::hasCyrillic(fromUtf8(perceptron::messages::kTrainingCancel));
}
bool mainWindowSpeaksRussian(const TForm1& form) {
  return visible_texts::hasCyrillic(form.N19->text());
}
bool manualIsRussian() { return !HelpWindow::manualPath().contains(QStringLiteral(".en.")); }

// The text of a line of visible_texts::of.
QString textOf(const QString& line) { return line.section(QStringLiteral(" | "), 2); }

QStringList textsOf(const QStringList& lines) {
  QStringList texts;
  for (const QString& line : lines) texts << textOf(line);
  return texts;
}

// The lines with a Russian letter of their own: neither part of a borrowed text nor Russian only
// in the borrowed texts they hold.
QStringList russianOwnLines(const Walk& walk) {
  QStringList borrowed;
  for (const QString& other : walk.borrowed)
    if (!other.isEmpty()) borrowed << QString(other).remove(u'&');
  // The longest first, so that a short one does not break a longer one that holds it.
  std::sort(borrowed.begin(), borrowed.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
  QStringList own;
  for (const QString& line : visible_texts::cyrillicLines(walk.texts)) {
    QString text = QString(textOf(line)).remove(u'&');
    const bool inBorrowed = std::any_of(borrowed.begin(), borrowed.end(),
                                        [&](const QString& other) { return other.contains(text); });
    for (const QString& other : borrowed) text.remove(other);
    if (!inBorrowed && visible_texts::hasCyrillic(text)) own << line;
  }
  return own;
}

// The windows, each with what a user does to open it.
struct Window {
  const char* name;
  std::function<Walk(EditorHarness&)> open;
};

// The set-training dialog: Ctrl+F8 in the main window; `drive` runs while it is up.
Walk setDialog(EditorHarness& harness, const std::function<void(SetTrainingDialog&)>& drive) {
  Walk walk;
  TForm1& form = harness.form;
  form.RadioGroup1->setItemIndex(1);
  const bool shown = driveModal<SetTrainingDialog>(
      &form, [&] { harness.files.window.press(Qt::Key_F8, Qt::ControlModifier); },
      [&](SetTrainingDialog& dialog) {
        drive(dialog);
        walk = look(dialog);
        // The size of the set's perceptron and the summary are the core's sentences; the rule
        // beside the settings is the main window's.
        if (coreSpeaksRussian())
          walk.borrowed << dialog.sizeLabel->text() << dialog.summary->toPlainText();
        // The classes' names are the set file's own words, in whatever language it was written.
        if (dialog.lastResult())
          for (const std::string& name : dialog.lastResult()->training.classNames)
            walk.borrowed << fromUtf8(name);
        // "класс k" is the shared caption of an unnamed class.
        if (mainWindowSpeaksRussian(form))
          for (int k = 0; k < 10; ++k) walk.borrowed << classCaption({}, k);
        if (mainWindowSpeaksRussian(form))
          for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->wordWrap() && label->buddy() == nullptr &&
                qobject_cast<QGroupBox*>(label->parentWidget()) != nullptr)
              walk.borrowed << label->text();
      });
  if (!shown) walk.texts << QStringLiteral("не открылось");
  return walk;
}

void train(SetTrainingDialog& dialog, const char* file) {
  dialog.fileEdit->setText(exampleFile(file));
  QTest::mouseClick(dialog.startButton, Qt::LeftButton);
}

// A perceptron of three neurons that cannot learn (rate 0) on a thousand inputs: its training
// goes on long enough for the progress window to show, and ends when it is cancelled there.
void unlearnable(TForm1& form) {
  perceptron::PerceptronState& state = form.state();
  state.NeuronCount = 3;
  state.AxonCount = 1000;
  QStringList inputs;
  for (int j = 1; j <= 1000; ++j) inputs << QStringLiteral("1");
  form.Memo2->setPlainText(inputs.join(u'\n'));
  form.Memo4->setPlainText(QStringLiteral("1\n1\n1"));
  form.Edit3->setText(QStringLiteral("0"));
  form.Edit4->setText(QStringLiteral("0,01"));
  form.RadioGroup1->setItemIndex(1);
}

// F8 in the main window; the progress window is walked while it shows, then cancelled, and the
// report of the training's end is shown as the program shows it.
Walk trainingWindows(EditorHarness& harness, bool report) {
  TForm1& form = harness.form;
  unlearnable(form);
  Walk progress;
  Walk end;
  harness.files.window.errorBox.setReportPresenter(
      [&](QWidget* parent, const QString& message, const QString& table) {
        TrainingReport shown(message, table, parent);
        shown.show();
        (void)QTest::qWaitForWindowExposed(&shown, kPatienceMs);
        end = look(shown);
        // Every text of the report is the core's.
        if (coreSpeaksRussian()) end.borrowed = textsOf(end.texts);
      });
  const bool shown = driveModal<QDialog>(
      &form, [&] { harness.files.window.press(Qt::Key_F8); },
      [&](QDialog& dialog) {
        // The labels fill at the first refresh after the window shows.
        (void)QTest::qWaitFor([&] { return !dialog.findChild<QLabel*>()->text().isEmpty(); },
                              kPatienceMs);
        progress = look(dialog);
        // The title, the lines, the curve and the button are the core's; the descriptions ours.
        if (coreSpeaksRussian()) {
          progress.borrowed << dialog.windowTitle();
          for (QLabel* label : dialog.findChildren<QLabel*>()) progress.borrowed << label->text();
          for (QPushButton* button : dialog.findChildren<QPushButton*>())
            progress.borrowed << button->text();
          for (QWidget* curve : dialog.findChildren<ErrorCurveView*>())
            progress.borrowed << curve->accessibleName() << curve->accessibleDescription();
        }
      });
  if (!shown) progress.texts << QStringLiteral("не открылось");
  if (report && end.texts.isEmpty()) end.texts << QStringLiteral("отчёта нет");
  return report ? end : progress;
}

// The weights window: F7, after a training on a set of two inputs that gives the plane its
// examples, at page `page`.
Walk weightsWindow(EditorHarness& harness, int page) {
  Walk trained = setDialog(harness, [](SetTrainingDialog& dialog) { train(dialog, "and.csv"); });
  harness.files.window.press(Qt::Key_F7);
  WeightsWindow* window = harness.form.weightsWindow();
  Walk walk;
  if (window == nullptr || !QTest::qWaitForWindowExposed(window, kPatienceMs)) {
    walk.texts << QStringLiteral("не открылось");
    return walk;
  }
  window->pages->setCurrentIndex(page);
  walk = look(*window);
  // The picture size choice is a shared widget.
  if (mainWindowSpeaksRussian(harness.form))
    walk.borrowed = textsOf(visible_texts::of(window->pictureSize));
  return walk;
}

// The help window: F1 in the main window, with no help program to be found.
Walk helpWindow(EditorHarness& harness) {
  const HelpSearchPath noHelpProgram;
  harness.files.window.press(Qt::Key_F1);
  auto* help = harness.form.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
  Walk walk;
  if (help == nullptr || !QTest::qWaitForWindowExposed(help, kPatienceMs)) {
    walk.texts << QStringLiteral("не открылось");
    return walk;
  }
  walk = look(*help);
  // The manual's page and contents are the manual's own.
  if (manualIsRussian())
    walk.borrowed =
        textsOf(visible_texts::of(help->page)) + textsOf(visible_texts::of(help->contents));
  return walk;
}

const Window kWindows[] = {
    {"set dialog, progress page", [](EditorHarness& h) { return setDialog(h, [](auto&) {}); }},
    {"set dialog, checker page",
     [](EditorHarness& h) {
       return setDialog(h, [](SetTrainingDialog& d) { d.pages->setCurrentIndex(1); });
     }},
    {"set dialog after a training on classes",
     [](EditorHarness& h) { return setDialog(h, [](auto& d) { train(d, "and.csv"); }); }},
    {"set dialog's checker after a training",
     [](EditorHarness& h) {
       return setDialog(h, [](SetTrainingDialog& d) {
         train(d, "and.csv");
         d.pages->setCurrentIndex(1);
       });
     }},
    {"set dialog after a training on a grid",
     [](EditorHarness& h) { return setDialog(h, [](auto& d) { train(d, "letters_5x7.csv"); }); }},
    {"progress window during a training",
     [](EditorHarness& h) { return trainingWindows(h, false); }},
    {"training report", [](EditorHarness& h) { return trainingWindows(h, true); }},
    {"weights window, heat map", [](EditorHarness& h) { return weightsWindow(h, 0); }},
    {"weights window, neurons", [](EditorHarness& h) { return weightsWindow(h, 1); }},
    {"weights window, decision plane", [](EditorHarness& h) { return weightsWindow(h, 2); }},
    {"help window", [](EditorHarness& h) { return helpWindow(h); }},
};

}  // namespace

class EnglishWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void noRussianLetterUnderEnglish_data() {
    QTest::addColumn<int>("window");
    for (int k = 0; k < int(std::size(kWindows)); ++k) QTest::newRow(kWindows[k].name) << k;
  }

  void noRussianLetterUnderEnglish() {
    QFETCH(int, window);
    const auto russianAgain = both_languages::speak(true);
    EditorHarness harness;
    QVERIFY(harness.files.window.exposed());
    const Walk walk = kWindows[window].open(harness);
    QVERIFY(!walk.texts.isEmpty());
    const QStringList russian = russianOwnLines(walk);
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(u'\n')));
  }

  // In both languages, at the system's font and at one half as large again (as at 144 dpi), no
  // caption of the windows is cut and no control leaves its parent.
  void noCaptionIsCut_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("english");
    QTest::addColumn<double>("scale");
    for (int k = 0; k < int(std::size(kWindows)); ++k)
      for (const bool english : {false, true})
        for (const double scale : {1.0, 1.5})
          QTest::addRow("%s, %s, font x%.1f", kWindows[k].name, english ? "English" : "Russian",
                        scale)
              << k << english << scale;
  }

  void noCaptionIsCut() {
    QFETCH(int, window);
    QFETCH(bool, english);
    QFETCH(double, scale);
    const auto russianAgain = both_languages::speak(english);
    const QFont systemFont = QApplication::font();
    const auto fontAgain = qScopeGuard([&] { QApplication::setFont(systemFont); });
    QFont larger = systemFont;
    larger.setPointSizeF(systemFont.pointSizeF() * scale);
    QApplication::setFont(larger);
    EditorHarness harness;
    QVERIFY(harness.files.window.exposed());
    const Walk walk = kWindows[window].open(harness);
    QVERIFY(!walk.texts.isEmpty());
    QVERIFY2(walk.cut.isEmpty(), qPrintable(walk.cut.join(u'\n')));
  }
};

REGISTER_UI_TEST(EnglishWindowsTest);

#include "english_windows_test.moc"
