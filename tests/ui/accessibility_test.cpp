// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as a screen reader and the keyboard meet them: accessible names, the Tab order,
// mnemonics, the create dialog's pages, the chart and the map in words, focus after a modal
// window, and contrast on a dark palette.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>
#include <optional>

#include "core/synapse_map.h"
#include "harness/accessibility_walk.h"
#include "harness/language_scope.h"
#include "harness/dialog_answer.h"
#include "harness/main_window_harness.h"
#include "harness/modal_answer.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "ui/charts/competence_chart.h"
#include "ui/common/readable_colour.h"
#include "ui/common/utf8_text.h"
#include "ui/dialogs/Unit2.h"
#include "ui/dialogs/Unit3.h"
#include "ui/dialogs/Unit4.h"
#include "ui/dialogs/create_dialog_host.h"
#include "ui/dialogs/training_progress.h"
#include "ui/dialogs/training_report.h"
#include "ui/main_window/Unit1.h"
#include "ui/main_window/menu_mnemonics.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/text_view.h"

namespace {

using namespace accessibility_walk;

struct NoHost : CreateDialogHost {
  void setSFunction(perceptron::SFunction) override {}
  void setDimensionCaption(const QString&) override {}
  void showCreatedPerceptron() override {}
  void weightEdited(int, int) override {}
};

// Every focusable control of the window has a name of its own.
void checkNamesUniqueIn(QWidget& window) {
  QList<QAccessibleInterface*> focusable;
  collectFocusable(accessible(&window), focusable);
  QVERIFY(!focusable.isEmpty());
  QHash<QString, QString> owners;
  for (QAccessibleInterface* node : focusable) {
    const QString name = node->text(QAccessible::Name);
    const QString who =
        node->object()->objectName() + u'/' + node->object()->metaObject()->className();
    QVERIFY2(!name.trimmed().isEmpty(), qPrintable(who + QStringLiteral(" has no name")));
    QVERIFY2(
        !owners.contains(name),
        qPrintable(QStringLiteral("%1 and %2 are both named '%3'").arg(owners[name], who, name)));
    owners.insert(name, who);
  }
}

// The key a mnemonic letter lies on, so that two letters on one key of the Russian and the
// Latin layout count as the same: "у" is the "e" key.
QChar keyOf(QChar letter) {
  static const QString russian = QStringLiteral("йцукенгшщзхъфывапролджэячсмитьбюё");
  static const QString latin = QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.`");
  const qsizetype at = russian.indexOf(letter.toLower());
  return at < 0 ? letter.toLower() : latin[at];
}

// Every caption has a mnemonic, and no two share a key on either layout.
void checkMnemonics(const QStringList& captions, const QString& where) {
  QHash<QChar, QString> keys;
  for (const QString& caption : captions) {
    const QChar letter = mnemonicOf(caption);
    QVERIFY2(!letter.isNull(),
             qPrintable(QStringLiteral("%1: '%2' has no mnemonic").arg(where, caption)));
    const QChar key = keyOf(letter);
    QVERIFY2(!keys.contains(key),
             qPrintable(QStringLiteral("%1: '%2' and '%3' share the key '%4'")
                            .arg(where, keys.value(key), caption, QString(key))));
    keys.insert(key, caption);
  }
}

QColor labelColour(const QLabel& label) { return label.palette().color(QPalette::WindowText); }
QColor labelBackground(const QLabel& label) { return label.palette().color(QPalette::Window); }

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  std::optional<LanguageScope> language_;
  std::unique_ptr<MainWindowHarness> window_;
  TForm1* form_ = nullptr;

  void focusOn(QWidget* control) {
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_, kPatienceMs));
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(focused(), control);
  }

  // A Compare of N neurons through the window: outputs alternate 1 and 0,25 against results
  // of 0,5, so the largest difference, 0,5, is first met at neuron 1.
  void compare(int neurons) {
    auto& state = form_->state();
    state.NeuronCount = neurons;
    state.AxonCount = 1;
    QStringList results;
    for (int i = 1; i <= neurons; ++i) {
      state.OutputVector[i] = i % 2 ? 1 : 0.25;
      results.append(QStringLiteral("0,5"));
    }
    form_->Memo4->setPlainText(results.join(u'\n'));
    window_->press(Qt::Key_F10);
    QVERIFY(window_->errors.isEmpty());
  }

 private slots:
  void init() {
    chooseRowLanguage(language_);
    window_ = std::make_unique<MainWindowHarness>();
    form_ = window_->form.get();
    QVERIFY(window_->exposed());
  }
  void cleanup() {
    window_.reset();
    language_.reset();
  }

  void mainWindowControlsHaveTheirNames() {
    checkNamesUniqueIn(*form_);
    const struct {
      QWidget* control;
      const char* name;
    } named[] = {
        {form_->Memo1, "Карта синапсов"},
        {form_->Edit9, "Вес синапса"},
        {form_->SpinEdit1, "Строка синапса"},
        {form_->SpinEdit2, "Столбец синапса"},
        {form_->Chart1, "Диаграмма Компетентности"},
        {form_->Memo2, "Вход"},
        {form_->Memo3, "Выход"},
        {form_->Memo4, "Результат"},
        {form_->Memo5, "Отклонения, %"},
        {form_->Edit1, "Запаздывание (T)"},
        {form_->Edit2, "Наклон (альфа)"},
        {form_->Edit3, "Скорость обучения, %"},
        {form_->Edit4, "Точность"},
        {form_->Image1, "Значок программы"},
    };
    for (const auto& entry : named)
      QCOMPARE(accessible(entry.control)->text(QAccessible::Name), QString::fromUtf8(entry.name));
    // The number fields say how a number is written, under the separator in force.
    QVERIFY(
        accessible(form_->Edit4)->text(QAccessible::Description).contains(QStringLiteral("«,»")));
    QVERIFY(accessible(form_->Memo2)
                ->text(QAccessible::Description)
                .contains(QStringLiteral("одно число на строку"), Qt::CaseInsensitive));
    // A change of the system's locale reaches the descriptions.
    perceptron::setDecimalSeparator('#');
    QEvent localeChange(QEvent::LocaleChange);
    QCoreApplication::sendEvent(form_, &localeChange);
    const QString separator = QChar::fromLatin1(perceptron::decimalSeparator());
    QVERIFY(separator != u'#');
    QTRY_VERIFY_WITH_TIMEOUT(accessible(form_->Edit4)
                                 ->text(QAccessible::Description)
                                 .contains(QStringLiteral("«%1»").arg(separator)),
                             kPatienceMs);
    perceptron::setDecimalSeparator(',');

    // A label over exactly one field is its buddy; the drawn captions are the design's.
    QCOMPARE(form_->Label1->buddy(), form_->Edit1);
    QCOMPARE(form_->Label4->buddy(), form_->Edit4);
    QCOMPARE(form_->Label3->text(), QStringLiteral("Скорость обучения %"));
  }

  void tabVisitsTheMainWindowInReadingOrder() {
    focusOn(form_->Memo1);
    QStringList expected{"Карта синапсов",          "Вес синапса",      "Строка синапса",
                         "Столбец синапса",         "Прибавить к весу", "Записать вес",
                         "Диаграмма Компетентности"};
    // A group of radio buttons is one stop, as everywhere on the desktop; the arrow keys move
    // within it.
    for (RadioGroup* group : {form_->RadioGroup1, form_->RadioGroup2})
      expected.append(group->button(0)->text());
    expected << "Вход"
             << "Выход"
             << "Результат"
             << "Отклонения, %"
             << "Запаздывание (T)"
             << "Наклон (альфа)"
             << "Скорость обучения, %"
             << "Точность" << form_->CheckBox1->text();
    QCOMPARE(tabWalk(true, 60), expected);
    QCOMPARE(tabWalk(false, 60), reversedWalk(expected));
    // Tab in a vector list moves on and types nothing.
    QVERIFY(form_->Memo2->toPlainText().isEmpty());

    focusOn(form_->RadioGroup2->button(0));
    QTest::keyClick(focused(), Qt::Key_Down);
    QCOMPARE(focused(), form_->RadioGroup2->button(1));
  }

  void everyMenuHasUniqueMnemonics_data() { both_languages::addRows(); }
  void everyMenuHasUniqueMnemonics() {
    // A caption without one is added to the table in ui/main_window_accessibility.cpp.
    const std::function<void(const QList<QAction*>&, const QString&)> check =
        [&](const QList<QAction*>& actions, const QString& where) {
          QStringList captions;
          for (QAction* action : actions)
            if (!action->isSeparator()) captions.append(action->text());
          checkMnemonics(captions, where);
          for (QAction* action : actions)
            if (QMenu* menu = action->menu()) check(menu->actions(), action->text());
        };
    check(form_->menuBar()->actions(), QStringLiteral("menu bar"));
    QCOMPARE(form_->menuBar()->actions().size(), 7);

    // Alt and the underlined letter open the menu.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_, kPatienceMs));
    QFETCH(bool, english);
    pressAltWith(form_, english ? u'C' : u'В');
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->menuAction()->text(),
             english ? QStringLiteral("&Computation") : QStringLiteral("&Вычисления"));
    menu->close();
  }

  void theChartInWordsAndKeys_data() {
    QTest::addColumn<int>("neurons");
    QTest::newRow("start-up chart") << 0;
    QTest::newRow("N = 1") << 1;
    QTest::newRow("N = 3") << 3;
    QTest::newRow("N = 1000") << 1000;
  }

  void theChartInWordsAndKeys() {
    QFETCH(int, neurons);
    CompetenceChart* chart = form_->Chart1;
    QAccessibleInterface* words = accessible(chart);
    QCOMPARE(words->text(QAccessible::Name), QStringLiteral("Диаграмма Компетентности"));
    if (neurons > 0) {
      compare(neurons);
      QCOMPARE(words->text(QAccessible::Description),
               QStringLiteral("Нейронов: %1, наибольшая разность выхода и результата 0,5 у "
                              "нейрона 1.")
                   .arg(neurons));
    } else {
      // The demonstration series before any Compare: neurons 0 to 10.
      QVERIFY(words->text(QAccessible::Description).startsWith(QStringLiteral("Нейронов: 10, ")));
    }
    const int last = neurons > 0 ? neurons : 10;
    QVERIFY(words->text(QAccessible::Value).isEmpty());

    focusOn(chart);
    QTest::keyClick(chart, Qt::Key_Right);
    QTest::keyClick(chart, Qt::Key_Right);
    QCOMPARE(chart->cursorIndex(), std::optional<int>(1));
    QCOMPARE(words->text(QAccessible::Value), chart->pointText(1));
    QVERIFY(words->text(QAccessible::Value).startsWith(QStringLiteral("Нейрон 1\nВыход: ")));
    QCOMPARE(QToolTip::text(), chart->pointText(1));
    if (neurons > 0)
      QCOMPARE(words->text(QAccessible::Value),
               QStringLiteral("Нейрон 1\nВыход: 1\nРезультат: 0,5\nРазность: 0,5"));

    QTest::keyClick(chart, Qt::Key_End);
    QCOMPARE(chart->cursorIndex(), std::optional<int>(last));
    QCOMPARE(words->text(QAccessible::Value), chart->pointText(last));
    QVERIFY(words->text(QAccessible::Value).startsWith(QStringLiteral("Нейрон %1\n").arg(last)));
    QCOMPARE(QToolTip::text(), chart->pointText(last));
    QTest::keyClick(chart, Qt::Key_Right);  // stays on the last neuron
    QCOMPARE(chart->cursorIndex(), std::optional<int>(last));
    QTest::keyClick(chart, Qt::Key_Left);
    QCOMPARE(chart->cursorIndex(), std::optional<int>(last - 1));
    QTest::keyClick(chart, Qt::Key_Home);
    QCOMPARE(chart->cursorIndex(), std::optional<int>(0));
    QTest::keyClick(chart, Qt::Key_Left);
    QCOMPARE(chart->cursorIndex(), std::optional<int>(0));

    // A zoomed chart follows the cursor to the end.
    for (int i = 0; i < 10; ++i) chart->zoomIn();
    QTest::keyClick(chart, Qt::Key_End);
    QVERIFY(chart->xRange().max >= last);

    // A new Compare starts the cursor afresh.
    compare(2);
    QCOMPARE(chart->cursorIndex(), std::optional<int>());
    QVERIFY(words->text(QAccessible::Value).isEmpty());
  }

  void enterOnTheMapShowsItAndTheCurrentLineReads() {
    auto& state = form_->state();
    state.NeuronCount = 3;
    state.AxonCount = 2;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 2; ++j) state.Weights(i, j) = i * 10 + j;
    focusOn(form_->Memo1);
    QTest::keyClick(form_->Memo1, Qt::Key_Return);
    const perceptron::LineBuffer expected = perceptron::synapseMapLines(state);
    QCOMPARE(form_->Memo1->lineCount(), 3);
    for (int k = 0; k < 3; ++k) QCOMPARE(form_->Memo1->line(k), std::string(expected[k]));

    QAccessibleInterface* map = accessible(form_->Memo1);
    QAccessibleTextInterface* text = map->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(map->text(QAccessible::Value), fromUtf8(expected[0]));
    QTest::keyClick(form_->Memo1, Qt::Key_Down);
    QTest::keyClick(form_->Memo1, Qt::Key_Down);
    QCOMPARE(form_->Memo1->currentLine(), 2);
    QCOMPARE(map->text(QAccessible::Value), fromUtf8(expected[2]));
    int start = 0, end = 0;
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
             fromUtf8(expected[2]));
    QCOMPARE(text->text(start, end), fromUtf8(expected[2]));
    QCOMPARE(text->characterCount(), form_->Memo1->toPlainText().size());
    QTest::keyClick(form_->Memo1, Qt::Key_Down);  // the last line stays current
    QCOMPARE(form_->Memo1->currentLine(), 2);
    QTest::keyClick(form_->Memo1, Qt::Key_Up);
    QCOMPARE(map->text(QAccessible::Value), fromUtf8(expected[1]));

    // Enter again builds the map afresh, as a double click does.
    state.Weights(1, 1) = -1;
    QTest::keyClick(form_->Memo1, Qt::Key_Enter);
    QCOMPARE(form_->Memo1->line(0), std::string(perceptron::synapseMapLines(state)[0]));
    QCOMPARE(form_->Memo1->currentLine(), 0);
  }

  void aClickPutsTheCurrentLineWithoutScrolling() {
    perceptron::LineBuffer text;
    for (int k = 0; k < 100; ++k) text.append(std::to_string(k));
    TextView* map = form_->Memo1;
    map->setLines(std::move(text));
    QWidget* lines = map->viewport();
    // The lowest pixel row, where a line may show only in part.
    QTest::mouseClick(lines, Qt::LeftButton, {}, QPoint(10, lines->height() - 1));
    QCOMPARE(map->verticalScrollBar()->value(), 0);
    const int clicked = map->currentLine();
    QVERIFY(clicked > 0);
    QTest::keyClick(map, Qt::Key_Up);
    QCOMPARE(map->currentLine(), clicked - 1);
    QCOMPARE(accessible(map)->text(QAccessible::Value), QString::number(clicked - 1));
  }

  void focusComesBackAfterAModalWindow() {
    struct Case {
      const char* name;
      QWidget* control;
      std::function<void()> open;
    };
    const Case cases[] = {
        {"about box", form_->Edit3,
         [&] {
           answerNextModal<QDialog>([](QDialog* box) { box->reject(); });
           form_->N16->trigger();
         }},
        {"create dialog", form_->Memo4,
         [&] {
           answerNextModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
           window_->press(Qt::Key_N, Qt::ControlModifier);
         }},
        {"vector kind dialog", form_->SpinEdit2,
         [&] {
           answerNextModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
           window_->press(Qt::Key_F4);
         }},
        // The menu bar holds the focus while the keyboard walks the menus; the dialog an item
        // opens hands it back to the control the walk started from.
        {"about box from the menu by the keyboard", form_->Chart1,
         [&] {
           answerNextModal<QDialog>([](QDialog* box) { box->reject(); });
           pressAltWith(form_, u'С');
           QWidget* menu = QApplication::activePopupWidget();
           QVERIFY(menu != nullptr);
           QTest::sendKeyEvent(QTest::Click, menu, Qt::Key(u'О'), QStringLiteral("о"),
                               Qt::NoModifier);
         }},
        // A long training: its progress window goes, and the report of its end follows.
        {"training window, then its report", form_->Edit2,
         [&] {
           auto progress = std::make_unique<QDialog>(form_);
           progress->setWindowModality(Qt::ApplicationModal);
           auto* cancel = new QPushButton(QStringLiteral("Отмена"), progress.get());
           progress->show();
           progress->activateWindow();
           QVERIFY(QTest::qWaitForWindowActive(progress.get(), kPatienceMs));
           cancel->setFocus();
           progress->hide();
           progress.reset();
           answerNextModal<QDialog>([](QDialog* report) { report->accept(); });
           TrainingReport report(QStringLiteral("Обучение остановлено."),
                                 QStringLiteral("Нейрон\tПроходы\n1\t5"), form_);
           report.exec();
         }},
        {"create dialog after a menu left by Escape", form_->Memo3,
         [&] {
           pressAltWith(form_, u'П');
           QWidget* menu = QApplication::activePopupWidget();
           QVERIFY(menu != nullptr);
           // The menu closes; its title stays lit in the bar, which keeps the focus.
           QTest::keyClick(menu, Qt::Key_Escape);
           answerNextModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
           QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
         }},
        {"error box", form_->Edit1,
         [&] {
           // The program's own box, not the recording one of the harness.
           window_->errorBox.setPresenter([](QWidget* parent, const QString& text) {
             QMessageBox::critical(parent, QStringLiteral("x"), text, QMessageBox::Ok);
           });
           answerNextModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
           QTest::keyClick(form_->Edit1, Qt::Key_Backspace);  // an empty field does not parse
         }},
    };
    auto dialogs = std::make_unique<TForm4>(form_);
    NoHost host;
    auto create =
        std::make_unique<TForm2>(form_->state(), form_->random(), window_->errorBox, host, form_);
    auto kinds = std::make_unique<TForm3>(form_->bufferChoice(), form_);
    form_->setDialogs(create.get(), kinds.get(), dialogs.get());
    for (const Case& c : cases) {
      focusOn(c.control);
      c.open();
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeModalWidget(), nullptr, kPatienceMs);
      QTRY_VERIFY2_WITH_TIMEOUT(focused() == c.control, c.name, kPatienceMs);
    }
  }

  // Every caption of the main window fits its control, and every control the window. The
  // windows' font is sized in pixels and the whole window grows with the system's scale, so
  // what fits here fits at 144 dpi as well.
  void noCaptionOfTheMainWindowIsCut_data() { both_languages::addRows(); }
  void noCaptionOfTheMainWindowIsCut() {
    QWidget* client = form_->centralWidget();
    for (QWidget* control : client->findChildren<QWidget*>()) {
      if (control->isHidden() || control == form_->Image1) continue;
      // What must fit is the caption beside its glyph; size hints add margins of their own.
      int needed = 0;
      if (auto* button = qobject_cast<QPushButton*>(control)) {
        needed = button->fontMetrics().horizontalAdvance(button->text()) + 8;
      } else if (auto* choice = qobject_cast<QAbstractButton*>(control)) {
        const bool radio = qobject_cast<QRadioButton*>(control) != nullptr;
        const QStyle* style = choice->style();
        needed = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                          : QStyle::PM_IndicatorWidth) +
                 style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                          : QStyle::PM_CheckBoxLabelSpacing) +
                 choice->fontMetrics().horizontalAdvance(choice->text());
      } else if (qobject_cast<QLabel*>(control)) {
        needed = control->sizeHint().width();
      }
      const QString name = QStringLiteral("%1 '%2': needs %3, has %4, ends at %5")
                               .arg(control->objectName(), control->property("text").toString())
                               .arg(needed)
                               .arg(control->width())
                               .arg(control->mapTo(client, QPoint(control->width(), 0)).x());
      QVERIFY2(needed <= control->width(), qPrintable(name));
      QVERIFY2(control->mapTo(client, QPoint(control->width(), 0)).x() <= client->width(),
               qPrintable(name));
    }
  }

  void theMainTextsStayReadableOnADarkPalette() {
    // On the default palette the fixed colours are the design's.
    QCOMPARE(labelColour(*form_->Label5), QColor(Qt::blue));
    compare(3);
    QList<ChartMark> marks = form_->Chart1->shownMarks();
    QVERIFY(!marks.isEmpty());
    for (const ChartMark& mark : marks)
      QCOMPARE(form_->Chart1->shownMarkColour(mark),
               form_->Chart1->pointColours(mark.series).at(mark.index));

    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    QCoreApplication::processEvents();

    // Every label of the window, the blue short name included.
    for (QLabel* label : form_->findChildren<QLabel*>()) {
      if (label == form_->Image1) continue;
      const double ratio = contrastRatio(labelColour(*label), labelBackground(*label));
      QVERIFY2(ratio >= kReadableContrast,
               qPrintable(QStringLiteral("%1: %2").arg(label->objectName()).arg(ratio)));
    }
    QVERIFY(labelColour(*form_->Label5) != QColor(Qt::blue));
    QVERIFY(labelColour(*form_->Label5).blue() > labelColour(*form_->Label5).red());

    // The chart: its background is the palette's, its marks and outlines readable on it.
    CompetenceChart* chart = form_->Chart1;
    const QColor base = chart->palette().color(QPalette::Base);
    QCOMPARE(base, darkPalette().color(QPalette::Base));
    QCOMPARE(chart->picture().pixelColor(2, 2), base);
    QVERIFY(contrastRatio(chart->palette().color(QPalette::Text), base) >= kReadableContrast);
    marks = chart->shownMarks();
    QVERIFY(!marks.isEmpty());
    for (const ChartMark& mark : marks)
      QVERIFY2(contrastRatio(chart->shownMarkColour(mark), base) >= kReadableContrast,
               qPrintable(mark.text));
    for (int series = 1; series <= chart->seriesCount(); ++series)
      QVERIFY(contrastRatio(chart->shownSeriesColour(series), base) >= kReadableContrast);

    // The create dialog's short name as well.
    NoHost host;
    TForm2 dialog(form_->state(), form_->random(), window_->errorBox, host);
    QVERIFY(contrastRatio(labelColour(*dialog.Label10), labelBackground(*dialog.Label10)) >=
            kReadableContrast);
  }
};

REGISTER_UI_TEST(AccessibilityTest);

// The create dialog, the vector kind dialog, the about box and the training window.
class DialogAccessibilityTest : public QObject {
  Q_OBJECT

 private:
  ErrorBox errorBox_;
  QStringList errors_;
  NoHost host_;
  std::unique_ptr<perceptron::PerceptronState> state_;
  perceptron::RandomSequence random_;
  std::unique_ptr<TForm2> dialog_;
  std::optional<LanguageScope> language_;

  // Each page's labels and choices with the buttons beside the pages.
  void checkPageMnemonics() {
    const QStringList buttons{dialog_->BitBtn1->text(), dialog_->BitBtn2->text(),
                              dialog_->BitBtn3->text()};
    QStringList perceptron = buttons;
    for (QLabel* label : {dialog_->Label1, dialog_->Label2, dialog_->Label3, dialog_->Label4,
                          dialog_->Label5, dialog_->Label6, dialog_->Label7})
      perceptron.append(label->text());
    perceptron.append(dialog_->RadioGroup1->title());
    checkMnemonics(perceptron, QStringLiteral("page Перцептрон"));
    QStringList synapses = buttons;
    for (QAbstractButton* fill : {dialog_->RadioButton1, dialog_->RadioButton2,
                                  dialog_->RadioButton3, dialog_->RadioButton4})
      synapses.append(fill->text());
    synapses.append(dialog_->Label8->text());
    checkMnemonics(synapses, QStringLiteral("page Синапсы"));
  }

  void showDialog() {
    dialog_->show();
    // Without a window manager (a bare X server) nothing activates a new window.
    dialog_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get(), kPatienceMs));
    QCoreApplication::processEvents();
  }

 private slots:
  void init() {
    chooseRowLanguage(language_);
    perceptron::setDecimalSeparator(',');
    errorBox_.setPresenter([this](QWidget*, const QString& text) { errors_.append(text); });
    state_ = std::make_unique<perceptron::PerceptronState>();
    dialog_ = std::make_unique<TForm2>(*state_, random_, errorBox_, host_);
  }
  void cleanup() {
    dialog_.reset();
    language_.reset();
  }

  void eachPageOfTheCreateDialogHasUniqueMnemonics_data() { both_languages::addRows(); }
  void eachPageOfTheCreateDialogHasUniqueMnemonics() { checkPageMnemonics(); }

  void createDialogControlsHaveTheirNames() {
    checkNamesUniqueIn(*dialog_);
    const struct {
      QWidget* control;
      const char* name;
    } named[] = {
        {dialog_->Edit1, "Имя перцептрона"},
        {dialog_->Edit2, "Количество нейронов"},
        {dialog_->Edit3, "Количество аксонов"},
        {dialog_->Edit4, "Запаздывание (T)"},
        {dialog_->Edit5, "Наклон (альфа)"},
        {dialog_->Edit6, "Скорость обучения, %"},
        {dialog_->Edit7, "Точность"},
        {dialog_->Edit8, "Граница случайных весов"},
        {dialog_->Edit9, "Вес синапса"},
        {dialog_->SpinEdit1, "Строка синапса"},
        {dialog_->SpinEdit2, "Столбец синапса"},
        {dialog_->Memo1, "Карта синапсов"},
        {dialog_->RadioButton3, "Случайное заполнение"},
        {dialog_->BitBtn2, "Отмена"},
        {dialog_->BitBtn3, "Справка"},
        {dialog_->Image1, "Значок программы"},
    };
    for (const auto& entry : named)
      QCOMPARE(accessible(entry.control)->text(QAccessible::Name), QString::fromUtf8(entry.name));
    // Labels with mnemonics lead to their fields.
    QCOMPARE(dialog_->Label2->buddy(), dialog_->Edit2);
    QCOMPARE(dialog_->Label8->buddy(), dialog_->Edit8);
    checkPageMnemonics();
  }

  void createDialogStartsInTheNameAndTabsThroughTheForm() {
    showDialog();
    QCOMPARE(focused(), dialog_->Edit1);
    QStringList expected{"Имя перцептрона", "Количество нейронов", "Количество аксонов"};
    expected.append(dialog_->RadioGroup1->button(0)->text());
    expected << "Запаздывание (T)"
             << "Наклон (альфа)"
             << "Скорость обучения, %"
             << "Точность"
             << "OK"
             << "Отмена"
             << "Справка"
             << "Перцептрон";  // the tab bar says its page
    QCOMPARE(tabWalk(true, 60), expected);
    QCOMPARE(tabWalk(false, 60), reversedWalk(expected));

    // The page "Синапсы" with every control enabled. The fill buttons are one stop, at the
    // chosen one, which here stands below the bound field: the cell editor and the map follow
    // it, then the buttons, the tabs, and from the top of the page the bound field.
    dialog_->RadioButton3->click();
    dialog_->RadioButton4->click();
    QTest::keyClick(focused(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(focused(), dialog_->RadioButton4);
    const QStringList synapses{"Ручное заполнение",
                               "Вес синапса",
                               "Строка синапса",
                               "Столбец синапса",
                               "Карта синапсов",
                               "OK",
                               "Отмена",
                               "Справка",
                               "Синапсы",
                               "Граница случайных весов"};
    QCOMPARE(tabWalk(true, 60), synapses);
    QCOMPARE(tabWalk(false, 60), reversedWalk(synapses));
    QTest::keyClick(focused(), Qt::Key_PageUp, Qt::ControlModifier);

    // Shown again after OK or Cancel, it starts in the name once more.
    dialog_->BitBtn2->setFocus();
    dialog_->hide();
    showDialog();
    QTRY_COMPARE_WITH_TIMEOUT(dialog_->focusWidget(), dialog_->Edit1, kPatienceMs);
  }

  void pageKeysTurnThePagesFromAnywhere() {
    showDialog();
    const struct {
      const char* name;
      QWidget* (*from)(TForm2&);
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Ctrl+Tab in the name", [](TForm2& d) -> QWidget* { return d.Edit1; }, Qt::Key_Tab,
         Qt::ControlModifier},
        {"Ctrl+PgDn on OK", [](TForm2& d) -> QWidget* { return d.BitBtn1; }, Qt::Key_PageDown,
         Qt::ControlModifier},
        {"Ctrl+Shift+Tab in the accuracy", [](TForm2& d) -> QWidget* { return d.Edit7; },
         Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+PgUp on Help", [](TForm2& d) -> QWidget* { return d.BitBtn3; }, Qt::Key_PageUp,
         Qt::ControlModifier},
    };
    for (const auto& c : cases) {
      dialog_->PageControl1->setCurrentIndex(0);
      c.from(*dialog_)->setFocus(Qt::TabFocusReason);
      QTest::keyClick(focused(), c.key, c.modifiers);
      QVERIFY2(dialog_->PageControl1->currentIndex() == 1, c.name);
      // The page's first control takes the focus.
      QVERIFY2(focused() == dialog_->RadioButton1, c.name);
      QTest::keyClick(focused(), c.key, c.modifiers);
      QVERIFY2(dialog_->PageControl1->currentIndex() == 0, c.name);
      QVERIFY2(focused() == dialog_->Edit1, c.name);
    }

    // Alt and a label's letter lead to its field.
    pressAltWith(focused(), u'Н');
    QCOMPARE(focused(), dialog_->Edit2);
  }

  void vectorKindDialogAndAboutBoxAreNamed() {
    VectorBufferChoice choice;
    TForm3 kinds(choice);
    checkNamesUniqueIn(kinds);
    kinds.show();
    kinds.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&kinds, kPatienceMs));
    kinds.RadioButton1->setFocus(Qt::TabFocusReason);
    // The radio buttons as one stop, then the buttons.
    const QStringList expected{"Вход", "OK", "Отмена", "Справка"};
    QCOMPARE(tabWalk(true, 60), expected);
    QCOMPARE(tabWalk(false, 60), reversedWalk(expected));
    kinds.hide();

    TForm4 about;
    checkNamesUniqueIn(about);
    QCOMPARE(accessible(about.Button1)->text(QAccessible::Name), QStringLiteral("Закрыть"));
    QCOMPARE(accessible(about.Image1)->text(QAccessible::Name), QStringLiteral("Значок программы"));
  }

  void trainingWindowIsNamed() {
    QWidget window;
    window.show();
    TrainingProgress progress(&window);
    QTest::qWait(static_cast<int>(TrainingProgress::kShowAfterMs) + 50);
    QVERIFY(progress.passDone(2, 3, 7, 0.5));
    auto* dialog = window.findChild<QDialog*>();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    checkNamesUniqueIn(*dialog);
    auto* bar = dialog->findChild<QProgressBar*>();
    QCOMPARE(accessible(bar)->text(QAccessible::Name), QStringLiteral("Обученные нейроны"));
    progress.finish();

    // The end of a training with its table of neurons.
    TrainingReport report(QStringLiteral("Обучение остановлено."),
                          QStringLiteral("Нейрон\tПроходы\n1\t5\n2\t5"));
    checkNamesUniqueIn(report);
    // The table, then the buttons as they stand, whichever order the platform puts them in;
    // Tab does not walk the table's cells (the arrows do).
    report.show();
    report.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&report, kPatienceMs));
    QList<QPushButton*> buttons{report.OkButton, report.CopyButton};
    for (const auto& [platformOrder, direction] :
         {std::pair{QDialogButtonBox::WinLayout, Qt::LeftToRight},
          std::pair{QDialogButtonBox::GnomeLayout, Qt::LeftToRight},
          std::pair{QDialogButtonBox::WinLayout, Qt::RightToLeft}}) {
      auto* box = report.findChild<QDialogButtonBox*>();
      box->setStyleSheet(QStringLiteral("* { button-layout: %1 }").arg(int(platformOrder)));
      report.setLayoutDirection(direction);
      QCoreApplication::processEvents();
      std::sort(buttons.begin(), buttons.end(), [direction](QPushButton* a, QPushButton* b) {
        return (a->x() < b->x()) == (direction == Qt::LeftToRight);
      });
      report.Table->setFocus(Qt::TabFocusReason);
      const QStringList expected{QStringLiteral("Итоги по нейронам"), buttons[0]->text(),
                                 buttons[1]->text()};
      QCOMPARE(tabWalk(true, 60), expected);
      QCOMPARE(tabWalk(false, 60), reversedWalk(expected));
    }
  }
};

REGISTER_UI_TEST(DialogAccessibilityTest);

#include "accessibility_test.moc"
