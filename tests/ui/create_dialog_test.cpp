// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "core/random_sequence.h"
#include "core/weight_fill.h"
#include "harness/dialog_answer.h"
#include "harness/help_search_path.h"
#include "harness/language_scope.h"
#include "harness/typing.h"
#include "harness/ui_test_registry.h"
#include "ui/common/error_box.h"
#include "ui/dialogs/Unit2.h"
#include "ui/dialogs/create_dialog_host.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/text_view.h"

using perceptron::kMaxAxons;
using perceptron::kMaxNeurons;
using perceptron::PerceptronState;
using perceptron::RandomSequence;

namespace {

// Drives the create dialog TForm2 through synthetic mouse clicks and key presses, and checks what
// it stores, draws, reports and displays. Before each test or data row, init() builds a new
// PerceptronState, random sequence and dialog, with a RecordingHost standing in for the main
// window and a presenter that gathers error texts in errors_. A test passes a lambda to run(),
// which plays the user while the dialog is open. The outcome is then read from state_, host_,
// errors_ and random_. Tests that need another decimal separator set it first and build the dialog
// again.
class RecordingHost : public CreateDialogHost {
 public:
  void setSFunction(perceptron::SFunction function) override { sFunctions.push_back(function); }
  void setDimensionCaption(const QString& caption) override { captions << caption; }
  void showCreatedPerceptron() override { ++createdShown; }
  void weightEdited(int row, int column) override { editedCells.emplace_back(row, column); }

  // Calls are appended rather than overwriting a last value, so a comparison with a one-element
  // list proves that the call came exactly once, and an empty list that it never came.
  std::vector<perceptron::SFunction> sFunctions;
  QStringList captions;
  int createdShown = 0;
  // Row and column pairs in the order reported, counted from 1 like the indices of Weights.
  std::vector<std::pair<int, int>> editedCells;
};

// Copies the whole matrix, not just the part in use, by reading on from row 1 through contiguous
// storage. Cell (r, c) lands at index (r - 1) * kMaxAxons + (c - 1), the formula the tests use to
// look up old values.
std::vector<double> allWeights(const PerceptronState& state) {
  const double* first = state.Weights.row(1);
  return std::vector<double>(first, first + kMaxNeurons * kMaxAxons);
}

// Clicks six pixels from the left edge at half height, where a left-to-right layout puts the
// indicator. The centre of a wide radio button can lie beyond its short caption, where Qt does not
// count the click as a hit.
void check(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

QString boxText(const std::string& message) { return ErrorBox::boxText(message); }

// A push button's size hint has a minimum width of its own; what must fit is glyph and caption.
int neededWidth(const QWidget& control) {
  // The '&' marking a mnemonic is not drawn, so it is removed before measuring. The 12 pixels are
  // an allowance on top of caption and icon.
  if (const auto* button = qobject_cast<const QPushButton*>(&control))
    return button->fontMetrics().horizontalAdvance(button->text().remove('&')) +
           button->iconSize().width() + 12;
  return control.sizeHint().width();
}

}  // namespace

class CreateDialogTest : public QObject {
  Q_OBJECT

 private:
  // The dialog is given references to the state, random sequence, error box and host, so these are
  // declared before dialog_ and are therefore destroyed after it. Keep that order when adding
  // members.
  std::unique_ptr<PerceptronState> state_;
  RandomSequence random_;
  ErrorBox errorBox_;
  QStringList errors_;
  RecordingHost host_;
  std::unique_ptr<TForm2> dialog_;
  std::optional<LanguageScope> language_;

  // Returns the dialog's result code, to be compared with QDialog::Accepted or Rejected. The
  // answer has to end with the dialog closing, which is why the lambdas finish with OK, Cancel or
  // a key that does the same.
  int run(const std::function<void()>& answer) { return execAnswered(*dialog_, answer); }
  // Switches page with a real click on the tab. A failed QCOMPARE in a helper or lambda marks the
  // test as failed but returns only from that function, so the calling test runs on.
  void showTab(int index) {
    QTabBar* bar = dialog_->PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(dialog_->PageControl1->currentIndex(), index);
  }
  // The fill buttons sit on the second page, so it has to be brought to the front before the
  // click. The final check catches a click that missed the indicator.
  void chooseFill(QRadioButton* button) {
    showTab(1);
    check(button);
    QVERIFY(button->isChecked());
  }
  void clickOk() { QTest::mouseClick(dialog_->BitBtn1, Qt::LeftButton); }
  void clickCancel() { QTest::mouseClick(dialog_->BitBtn2, Qt::LeftButton); }
  // Looks a line edit up by object name, which lets data rows name their field as text. The result
  // is null if no such child exists.
  QLineEdit* field(const QString& name) { return dialog_->findChild<QLineEdit*>(name); }

 private slots:
  // Qt Test runs this before every data row as well as before every plain test, so no row sees
  // weights, draws or errors left by another. The dialog comes last because language, separator,
  // weights and host must be in place when it is built.
  void init() {
    chooseRowLanguage(language_);
    // Comma is the default for the tests that never set a separator. Literals such as "2,5" and
    // the Qt::Key_Comma stroke depend on it.
    perceptron::setDecimalSeparator(',');
    state_ = std::make_unique<PerceptronState>();
    random_ = RandomSequence();
    perceptron::fillStartupWeights(*state_, random_);
    errors_.clear();
    // Error texts are collected instead of being shown, so no message box waits for a click and
    // tests can compare the exact wording and number of errors.
    errorBox_.setPresenter([this](QWidget*, const QString& text) { errors_ << text; });
    host_ = RecordingHost();
    dialog_ = std::make_unique<TForm2>(*state_, random_, errorBox_, host_);
  }

  // The dialog is destroyed while its language is still in force. Without these explicit resets
  // language_, declared last, would be the first to go.
  void cleanup() {
    dialog_.reset();
    language_.reset();
  }

  void designValuesCreateTenByTenWithoutTouchingWeights_data() {
    QTest::addColumn<char>("separator");
    QTest::newRow("comma") << ',';
    QTest::newRow("full stop") << '.';
  }
  void designValuesCreateTenByTenWithoutTouchingWeights() {
    QFETCH(char, separator);
    perceptron::setDecimalSeparator(separator);
    // The dialog from init() was built under the comma, and its design texts do not change by
    // themselves, so a new one is built under this row's separator.
    dialog_ = std::make_unique<TForm2>(*state_, random_, errorBox_, host_);
    QCOMPARE(dialog_->Edit7->text(), withSeparator(QStringLiteral("0,0001"), separator));
    // No fill button is chosen in this test, so both the weights and the random seed must come
    // through OK unchanged. These two copies are what they are compared with.
    const std::vector<double> before = allWeights(*state_);
    const std::uint32_t seedBefore = random_.seed();

    QCOMPARE(run([&] { clickOk(); }), int(QDialog::Accepted));

    QVERIFY(!dialog_->isVisible());
    QCOMPARE(state_->PerceptronName, std::string("Ormak-001"));
    QCOMPARE(state_->NeuronCount, 10);
    QCOMPARE(state_->AxonCount, 10);
    QCOMPARE(state_->Delay, 0.0);
    QCOMPARE(state_->Slope, 0.0);
    QCOMPARE(state_->LearningRate, 1.0);  // the field's 100 % is the factor 1
    QCOMPARE(state_->Accuracy, 0.0001);
    // No item of the S-function group is selected at the start, and OK passes that on to the host
    // as SFunction::None instead of refusing it.
    QCOMPARE(host_.sFunctions, std::vector<perceptron::SFunction>{perceptron::SFunction::None});
    QCOMPARE(host_.captions, QStringList{QStringLiteral("Перцептрон 10x10")});
    QCOMPARE(host_.createdShown, 1);
    QVERIFY(allWeights(*state_) == before);
    QCOMPARE(random_.seed(), seedBefore);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n')));
  }

  // A field still showing its design text follows a change of separator; typed text stays, and
  // the perceptron is not touched.
  void designTextsFollowTheSeparator_data() { separatorChangeRows(); }
  // With a change from comma to full stop, the untouched accuracy field goes from "0,0001" to
  // "0.0001", while the "0,5" typed into Edit5 keeps its comma. What counts is whether the user
  // typed in the field, not whether its text equals the design text.
  void designTextsFollowTheSeparator() {
    QFETCH(char, from);
    QFETCH(char, to);
    perceptron::setDecimalSeparator(from);
    dialog_ = std::make_unique<TForm2>(*state_, random_, errorBox_, host_);
    // Design texts of Edit4 to Edit7 in order, hence the offset of 4 in the loop. Only the last
    // contains a separator.
    const QStringList design{"0", "0", "100", withSeparator(QStringLiteral("0,0001"), from)};
    for (int i = 0; i < design.size(); ++i)
      QCOMPARE(field("Edit" + QString::number(i + 4))->text(), design[i]);
    const QString typed = withSeparator(QStringLiteral("0,5"), from);
    typeInto(dialog_->Edit5, typed);
    // Typed back to the design text: still the user's text.
    typeInto(dialog_->Edit6, QStringLiteral("1000"));
    QTest::keyClick(dialog_->Edit6, Qt::Key_Backspace);

    perceptron::setDecimalSeparator(to);
    dialog_->followDecimalSeparator();

    QCOMPARE(dialog_->Edit7->text(), withSeparator(QStringLiteral("0,0001"), to));
    QCOMPARE(dialog_->Edit4->text(), QStringLiteral("0"));
    QCOMPARE(dialog_->Edit5->text(), typed);
    QCOMPARE(dialog_->Edit6->text(), QStringLiteral("100"));
    // OK was never pressed, so the accuracy is still the zero of a new state although the field
    // shows a value.
    QCOMPARE(state_->Accuracy, 0.0);
    QVERIFY(errors_.isEmpty());

    // Once typed into, the accuracy field keeps its text through the next change.
    typeInto(dialog_->Edit7, withSeparator(QStringLiteral("0,0001"), to));
    perceptron::setDecimalSeparator(from);
    dialog_->followDecimalSeparator();
    QCOMPARE(dialog_->Edit7->text(), withSeparator(QStringLiteral("0,0001"), to));
  }

  void enterTakesOkAndEscapeCancels_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
  }
  void enterTakesOkAndEscapeCancels() {
    QFETCH(int, key);
    QFETCH(int, result);
    QCOMPARE(run([&] {
               typeInto(dialog_->Edit1, QStringLiteral("Keyed"));
               // The key goes to the line edit, as it would for a user who has just typed a name,
               // so it also has to get from there to the dialog.
               QTest::keyClick(dialog_->Edit1, Qt::Key(key));
             }),
             result);
    const bool stored = result == QDialog::Accepted;
    // One comparison covers both rows: after Enter the name must be "Keyed", after Escape it must
    // not be.
    QCOMPARE(state_->PerceptronName == "Keyed", stored);
    QCOMPARE(host_.captions.size(), stored ? 1 : 0);
  }

  void sFunctionChoiceReachesMainWindow() {
    // Pins the caption of index 3 first, so that the click below is known to choose the hyperbolic
    // tangent and not merely the fourth item.
    QCOMPARE(dialog_->RadioGroup1->button(3)->text(), QStringLiteral("Гипербол. Тангенс"));
    run([&] {
      check(dialog_->RadioGroup1->button(3));
      clickOk();
    });
    QCOMPARE(host_.sFunctions,
             std::vector<perceptron::SFunction>{perceptron::SFunction::HyperbolicTangent});
  }

  void fillModes_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("bound");
    // The number is cast to perceptron::FillMode when compared, so the rows depend on the
    // enumerator values: 1 for zeros, 2 for ones, 3 for random.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("drawBound");  // -1: the corner holds `value` instead of draws
    QTest::addColumn<double>("value");
    QTest::newRow("zeros") << "RadioButton1"
                           << "" << 1 << -1 << 0.0;
    QTest::newRow("ones") << "RadioButton2"
                          << "" << 2 << -1 << 1.0;
    QTest::newRow("random, bound 1") << "RadioButton3"
                                     << "1" << 3 << 1 << 0.0;
    QTest::newRow("random, bound 0") << "RadioButton3"
                                     << "0" << 3 << 0 << 0.0;
    QTest::newRow("random, bound 5") << "RadioButton3"
                                     << "5" << 3 << 5 << 0.0;
  }
  void fillModes() {
    QFETCH(QString, radio);
    QFETCH(QString, bound);
    QFETCH(int, mode);
    QFETCH(int, drawBound);
    QFETCH(double, value);
    const std::vector<double> before = allWeights(*state_);
    const std::uint32_t seedBefore = random_.seed();
    // A copy taken before the dialog runs. Drawing from it later replays the numbers the fill
    // should have taken, without moving the shared sequence.
    RandomSequence expectedDraws = random_;

    QCOMPARE(run([&] {
               typeInto(dialog_->Edit2, QStringLiteral("3"));
               typeInto(dialog_->Edit3, QStringLiteral("4"));
               chooseFill(dialog_->findChild<QRadioButton*>(radio));
               // Typed only after the fill is chosen, because the bound field stays disabled until
               // the random fill has been selected.
               if (!bound.isEmpty()) typeInto(dialog_->Edit8, bound);
               clickOk();
             }),
             int(QDialog::Accepted));

    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n')));
    QCOMPARE(dialog_->fillMode(), static_cast<perceptron::FillMode>(mode));
    for (int row = 1; row <= 3; ++row) {
      for (int column = 1; column <= 4; ++column) {
        // The copy is drawn from row by row, left to right, and each draw must match its cell, so
        // the test also fixes the order in which the fill visits the cells. The comparison is
        // exact, whereas QCOMPARE on doubles allows a small tolerance.
        const double expected = drawBound < 0 ? value : expectedDraws.draw(drawBound);
        QVERIFY2(state_->Weights(row, column) == expected,
                 qPrintable(QStringLiteral("cell %1, %2").arg(row).arg(column)));
        // The bound itself is excluded: bound 5 yields 0 to 4.
        if (drawBound == 5) QVERIFY(expected >= 0 && expected <= 4);
      }
    }
    // The generator is the program's one sequence: the fill took exactly one draw per cell.
    QCOMPARE(random_.seed(), drawBound < 0 ? seedBefore : expectedDraws.seed());
    // Checks the cells bordering the 3 by 4 corner: row 4 below it and column 5 to its right. A
    // fill running one row or column too far, or swapping the two counts, would change them.
    for (int i = 1; i <= 5; ++i) {
      QCOMPARE(state_->Weights(4, i), before[(4 - 1) * kMaxAxons + (i - 1)]);
      QCOMPARE(state_->Weights(i, 5), before[(i - 1) * kMaxAxons + (5 - 1)]);
    }
  }

  // OK reads every field before it stores anything: a bad one is reported with the message of
  // its reader, the dialog stays open on that field, and nothing changes until it is mended.
  void badFieldKeepsTheDialogOpenAndChangesNothing_data() {
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("error");
    // Texts and messages are written with a comma, and the loop below converts both, giving two
    // rows for each entry. The entries for Edit8 choose the random fill, since the bound is not
    // read for the other fills.
    const struct {
      const char* name;
      const char* field;
      QString text;
      const char* fill;
      QString error;  // with a comma for the separator
    } rows[] = {
        {"neurons not a number", "Edit2", "1O", "RadioButton2",
         "'1O' is not a valid integer value. Ошибка в поле «Количество нейронов»."},
        {"axons emptied", "Edit3", "", "RadioButton2",
         "'' is not a valid integer value. Поле «Количество аксонов» пусто."},
        {"neurons out of range", "Edit2", "1001", "RadioButton2",
         boxText(perceptron::messages::neuronCountOutOfRange("1001"))},
        {"axons out of range", "Edit3", "-1", "RadioButton2",
         boxText(perceptron::messages::axonCountOutOfRange("-1"))},
        {"delay with two separators", "Edit4", "0,5,", "RadioButton2",
         "'0,5,' is not a valid floating point value. Ошибка в поле «Запаздывание (Т)»."},
        {"slope a letter", "Edit5", "a", "RadioButton2",
         "'a' is not a valid floating point value. Ошибка в поле «Наклон (альфа)»."},
        {"rate with a percent sign", "Edit6", "50%", "RadioButton2",
         "'50%' is not a valid floating point value. Ошибка в поле «Скорость обучения %»."},
        {"accuracy a lone minus", "Edit7", "-", "RadioButton2",
         "'-' is not a valid floating point value. Ошибка в поле «Точность»."},
        {"bound empty", "Edit8", "", "RadioButton3",
         "'' is not a valid integer value. Поле «с границей» пусто."},
        {"bound a fraction", "Edit8", "2,5", "RadioButton3",
         "'2,5' is not a valid integer value. Ошибка в поле «с границей»."},
    };
    for (const char separator : {',', '.'}) {
      for (const auto& row : rows) {
        QTest::addRow("%s, separator %c", row.name, separator)
            << separator << QString::fromLatin1(row.field) << withSeparator(row.text, separator)
            << QString::fromLatin1(row.fill) << withSeparator(row.error, separator);
      }
    }
    // The other separator in a typed field is refused, as in every typed number.
    QTest::newRow("delay with a full stop under a comma")
        << ',' << "Edit4"
        << "0.5"
        << "RadioButton2"
        << "'0.5' is not a valid floating point value. Ошибка в поле «Запаздывание (Т)». Дробную "
           "часть пишите через запятую: 0,5.";
    // Written out by hand, like the row above, because the text must keep the wrong separator; the
    // loop would convert it. The message gains a hint showing the number with the right one.
    QTest::newRow("delay with a comma under a full stop")
        << '.' << "Edit4"
        << "0,5"
        << "RadioButton2"
        << "'0,5' is not a valid floating point value. Ошибка в поле «Запаздывание (Т)». Дробную "
           "часть пишите через точку: 0.5.";
  }
  // Presses OK twice within one showing: first with one bad field, then with only that field
  // mended. The second OK can succeed only if the other fields kept their typed texts through the
  // refusal.
  void badFieldKeepsTheDialogOpenAndChangesNothing() {
    QFETCH(char, separator);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, fill);
    QFETCH(QString, error);
    perceptron::setDecimalSeparator(separator);
    dialog_ = std::make_unique<TForm2>(*state_, random_, errorBox_, host_);
    const std::vector<double> before = allWeights(*state_);
    const QMap<QString, QString> good{
        {"Edit2", "3"},
        {"Edit3", "4"},
        {"Edit4", withSeparator(QStringLiteral("0,5"), separator)},
        {"Edit5", withSeparator(QStringLiteral("0,25"), separator)},
        {"Edit6", "50"},
        {"Edit7", withSeparator(QStringLiteral("0,01"), separator)},
        {"Edit8", "7"},
    };
    // The local QString named field hides the member function, so the call needs this->.
    QLineEdit* bad = this->field(field);
    const int badPage = field == "Edit8" ? 1 : 0;
    // These are filled in while the dialog is open and checked after it has closed. A failing
    // check macro inside the lambda would return from it at once, before the second OK.
    bool stayedOpen = false;
    QWidget* focused = nullptr;
    QString selected;
    int page = -1;
    QStringList errorsAfterBadOk;
    bool unchanged = false;

    QCOMPARE(run([&] {
               typeInto(dialog_->Edit1, QStringLiteral("Net-7"));
               for (auto it = good.begin(); it != good.end(); ++it)
                 typeInto(this->field(it.key()), it.value());
               check(dialog_->RadioGroup1->button(1));
               chooseFill(dialog_->findChild<QRadioButton*>(fill));
               showTab(badPage);
               // Typed after all the good values, so it replaces the good one for this field and
               // leaves exactly one thing wrong.
               typeInto(bad, text);
               showTab(1 - badPage);  // OK must bring the field's page back
               clickOk();

               // Recorded between the two OK clicks, because mending the field and accepting will
               // change all of it.
               stayedOpen = dialog_->isVisible();
               focused = dialog_->focusWidget();
               selected = bad->selectedText();
               page = dialog_->PageControl1->currentIndex();
               errorsAfterBadOk = errors_;
               // A new PerceptronState has an empty name and zero numbers, so any value stored
               // before the bad field was found would show here, as would any call to the host or
               // any changed weight.
               unchanged = state_->PerceptronName.empty() && state_->NeuronCount == 0 &&
                           state_->AxonCount == 0 && state_->Delay == 0 && state_->Slope == 0 &&
                           state_->LearningRate == 0 && state_->Accuracy == 0 &&
                           allWeights(*state_) == before && host_.sFunctions.empty() &&
                           host_.captions.isEmpty() && host_.createdShown == 0;

               // The user mends the field and takes OK again.
               typeInto(bad, good.value(field));
               clickOk();
             }),
             int(QDialog::Accepted));

    QVERIFY(stayedOpen);
    // Exactly one message is expected, so reading must stop at the bad field and report it once.
    QCOMPARE(errorsAfterBadOk, QStringList{error});
    QCOMPARE(focused, static_cast<QWidget*>(bad));
    // The whole bad text is selected, so that the user's next keystroke replaces it. In the rows
    // with an empty field the selection is empty too.
    QCOMPARE(selected, text);
    QCOMPARE(page, badPage);
    QVERIFY(unchanged);

    QCOMPARE(errors_, QStringList{error});
    QCOMPARE(state_->PerceptronName, std::string("Net-7"));
    QCOMPARE(state_->NeuronCount, 3);
    QCOMPARE(state_->AxonCount, 4);
    QCOMPARE(host_.sFunctions,
             std::vector<perceptron::SFunction>{perceptron::SFunction::Heaviside});
    QCOMPARE(state_->Delay, 0.5);
    QCOMPARE(state_->Slope, 0.25);
    // The field holds a percentage and the state a factor: the typed 50 is stored as 0.5.
    QCOMPARE(state_->LearningRate, 0.5);
    QCOMPARE(state_->Accuracy, 0.01);
    QCOMPARE(host_.captions, QStringList{QStringLiteral("Перцептрон 3x4")});
    QCOMPARE(host_.createdShown, 1);
    for (int row = 1; row <= 3; ++row) {
      for (int column = 1; column <= 4; ++column) {
        // The rows that do not fill with ones are the bound rows, mended to 7, so their draws lie
        // between 0 and 6.
        if (fill == "RadioButton2")
          QCOMPARE(state_->Weights(row, column), 1.0);
        else
          QVERIFY(state_->Weights(row, column) >= 0 && state_->Weights(row, column) <= 6);
      }
    }
    // Row 4 lies just below the 3 neurons; its first cell has index 3 * kMaxAxons in the copy and
    // must keep its old value.
    QCOMPARE(state_->Weights(4, 1), before[3 * kMaxAxons]);
  }

  // Not all rows are refusals: the last two have an empty error and must be accepted. Together the
  // rows fix the limits, with 1000 and 0 allowed and 1001 and -1 refused.
  void countsOutsideTheMatrixRefused_data() {
    QTest::addColumn<QString>("neurons");
    QTest::addColumn<QString>("axons");
    QTest::addColumn<QString>("error");  // empty: accepted
    QTest::newRow("1001 neurons") << "1001"
                                  << "10"
                                  << boxText(perceptron::messages::neuronCountOutOfRange("1001"));
    QTest::newRow("1001 axons") << "10"
                                << "1001"
                                << boxText(perceptron::messages::axonCountOutOfRange("1001"));
    QTest::newRow("negative neurons")
        << "-1"
        << "10" << boxText(perceptron::messages::neuronCountOutOfRange("-1"));
    // Both counts are read before either range is checked, as the steps of OK read them.
    QTest::newRow("neurons out of range, axons not a number")
        << "1001"
        << "x"
        << "'x' is not a valid integer value. Ошибка в поле «Количество аксонов».";
    QTest::newRow("the whole matrix") << "1000"
                                      << "1000"
                                      << "";
    QTest::newRow("nothing") << "0"
                             << "0"
                             << "";
  }
  void countsOutsideTheMatrixRefused() {
    QFETCH(QString, neurons);
    QFETCH(QString, axons);
    QFETCH(QString, error);
    // Counts of 2 and 3 differ from every typed value, so a refused OK that had stored something
    // anyway would be noticed.
    state_->NeuronCount = 2;
    state_->AxonCount = 3;
    const double cornerBefore = state_->Weights(1, 1);
    bool stayedOpen = false;

    run([&] {
      typeInto(dialog_->Edit2, neurons);
      typeInto(dialog_->Edit3, axons);
      chooseFill(dialog_->RadioButton2);
      clickOk();
      stayedOpen = dialog_->isVisible();
      // A refused OK leaves the dialog open, and it has to be cancelled for run() to return. After
      // an accepted OK there is nothing left to close.
      if (stayedOpen) clickCancel();
    });

    if (!error.isEmpty()) {
      QVERIFY(stayedOpen);
      QCOMPARE(errors_, QStringList{error});
      QCOMPARE(state_->NeuronCount, 2);
      QCOMPARE(state_->AxonCount, 3);
      QVERIFY(host_.sFunctions.empty());
      QVERIFY(host_.captions.isEmpty());
      QCOMPARE(state_->Weights(1, 1), cornerBefore);  // not filled
      return;
    }
    QVERIFY(!stayedOpen);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n')));
    const int n = neurons.toInt();
    const int m = axons.toInt();
    QCOMPARE(state_->NeuronCount, n);
    QCOMPARE(state_->AxonCount, m);
    QCOMPARE(host_.captions, QStringList{QStringLiteral("Перцептрон %1x%2").arg(n).arg(m)});
    // The last cell of the new size shows that the fill reached the far corner, at 1000 by 1000
    // the end of the matrix. With no neurons there is no such cell, as indices start at 1.
    if (n > 0) QCOMPARE(state_->Weights(n, m), 1.0);
  }

  // Manual weights go straight into the state as they are typed, so Cancel does not take them
  // back, while the name typed on the first page is dropped because only OK stores it.
  void manualEditsSurviveCancel() {
    QCOMPARE(run([&] {
               chooseFill(dialog_->RadioButton4);
               // Both spin edits start at 1, so one step up in the row and two in the column
               // select cell (2, 3).
               QTest::keyClick(dialog_->SpinEdit1, Qt::Key_Up);
               QTest::keyClick(dialog_->SpinEdit2, Qt::Key_Up);
               QTest::keyClick(dialog_->SpinEdit2, Qt::Key_Up);
               typeInto(dialog_->Edit9, QStringLiteral("2,5"));
               showTab(0);
               typeInto(dialog_->Edit1, QStringLiteral("Never stored"));
               clickCancel();
             }),
             int(QDialog::Rejected));

    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n')));
    QCOMPARE(state_->Weights(2, 3), 2.5);
    QVERIFY(!host_.editedCells.empty());
    // Only the last report is compared, because the value is typed key by key and may be reported
    // more than once.
    QCOMPARE(host_.editedCells.back(), std::make_pair(2, 3));
    QCOMPARE(state_->PerceptronName, std::string());
    QCOMPARE(state_->NeuronCount, 0);
    QVERIFY(host_.sFunctions.empty());
    QVERIFY(host_.captions.isEmpty());
  }

  void manualValueStoredAtEveryKeystroke() {
    struct Keystroke {
      const char* name;
      Qt::Key key;
      double weight;
      const char* error;  // nullptr: none
    };
    // The strokes build on each other, so their order matters: the field reads "7", "", "-", "-3",
    // "-3," and "-3,5" in turn. Text that is not a number reports an error and keeps the previous
    // weight, which is why 7 remains until "-3" can be read.
    const Keystroke strokes[] = {
        {"7 stored", Qt::Key_7, 7, nullptr},
        {"emptied: weight kept", Qt::Key_Backspace, 7,
         "'' is not a valid floating point value. Поле «Вес синапса» пусто."},
        {"lone minus: weight kept", Qt::Key_Minus, 7,
         "'-' is not a valid floating point value. Ошибка в поле «Вес синапса»."},
        {"-3 stored", Qt::Key_3, -3, nullptr},
        {"-3, stored", Qt::Key_Comma, -3, nullptr},
        {"-3,5 stored", Qt::Key_5, -3.5, nullptr},
    };
    run([&] {
      chooseFill(dialog_->RadioButton4);
      for (const Keystroke& stroke : strokes) {
        // Cleared before each key, so that an error is matched to the stroke that caused it.
        errors_.clear();
        QTest::keyClick(dialog_->Edit9, stroke.key);
        QVERIFY2(state_->Weights(1, 1) == stroke.weight, stroke.name);
        QVERIFY2(errors_ ==
                     (stroke.error ? QStringList{QString::fromUtf8(stroke.error)} : QStringList{}),
                 stroke.name);
      }
      clickCancel();
    });
  }

  // Edit9 shows a weight rounded to 15 significant digits, so storing that text merely because the
  // cell was displayed would change the weight. Moving through the cells must leave the values
  // alone.
  void showingACellDoesNotWriteItBack() {
    const double third = 1.0 / 3;
    const double pointThree = 0.1 + 0.2;  // its 15-digit text reads back as 0.3
    state_->Weights(1, 2) = pointThree;
    state_->Weights(2, 2) = third;

    run([&] {
      chooseFill(dialog_->RadioButton4);
      // Moves from cell (1, 1) to (1, 2); the row step further down then leads to (2, 2).
      QTest::keyClick(dialog_->SpinEdit2, Qt::Key_Up);
      QCOMPARE(dialog_->Edit9->text(), QStringLiteral("0,3"));
      QTest::keyClick(dialog_->SpinEdit1, Qt::Key_Up);
      QCOMPARE(dialog_->Edit9->text(), QStringLiteral("0,333333333333333"));
      // Row 1 is the first cell there is; the spin edit goes no lower.
      QTest::keyClick(dialog_->SpinEdit1, Qt::Key_Down);
      QTest::keyClick(dialog_->SpinEdit1, Qt::Key_Down);
      QCOMPARE(dialog_->SpinEdit1->value(), 1);
      clickCancel();
    });

    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n')));
    // Compared with == on purpose. The sum 0.1 + 0.2 differs from 0.3 only around the 17th digit,
    // which QCOMPARE would accept as equal, so it would not notice a write-back.
    QVERIFY(state_->Weights(1, 2) == pointThree);
    QVERIFY(state_->Weights(2, 2) == third);
  }

  // Choosing a fill enables its controls, and choosing another never disables them again. The
  // count goes from 0 to 2 with the random fill, to 7 with the manual one, and stays at 7 when
  // zeros are chosen.
  void fillControlsEnabledForGood() {
    const std::vector<QWidget*> bound{dialog_->Label8, dialog_->Edit8};
    const std::vector<QWidget*> manual{dialog_->Label9, dialog_->Edit9, dialog_->SpinEdit1,
                                       dialog_->SpinEdit2, dialog_->Memo1};
    const auto enabled = [](const std::vector<QWidget*>& controls) {
      int count = 0;
      for (QWidget* control : controls) count += control->isEnabled() ? 1 : 0;
      return count;
    };
    QCOMPARE(dialog_->fillMode(), perceptron::FillMode::None);

    run([&] {
      showTab(1);
      QCOMPARE(enabled(bound) + enabled(manual), 0);
      check(dialog_->RadioButton3);
      QCOMPARE(dialog_->fillMode(), perceptron::FillMode::Random);
      QCOMPARE(enabled(bound), 2);
      QCOMPARE(enabled(manual), 0);
      check(dialog_->RadioButton4);
      QCOMPARE(dialog_->fillMode(), perceptron::FillMode::Manual);
      QCOMPARE(enabled(manual), 5);
      check(dialog_->RadioButton1);
      clickOk();
    });
    QCOMPARE(dialog_->fillMode(), perceptron::FillMode::Zeros);
    QCOMPARE(enabled(bound) + enabled(manual), 7);
    // Zeros, although the bound field is enabled and empty.
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n')));
    // The counts were left at their design value of 10, so (10, 10) is the last cell of the filled
    // area.
    QCOMPARE(state_->Weights(10, 10), 0.0);

    // The next showing finds the same choice and controls.
    run([&] {
      QCOMPARE(dialog_->PageControl1->currentIndex(), 1);
      QVERIFY(dialog_->RadioButton1->isChecked());
      QCOMPARE(enabled(bound) + enabled(manual), 7);
      clickCancel();
    });
    QCOMPARE(dialog_->fillMode(), perceptron::FillMode::Zeros);
  }

  void mapShowsTheCurrentPerceptron() {
    state_->NeuronCount = 2;
    state_->AxonCount = 2;
    state_->Weights(1, 1) = 1;
    state_->Weights(1, 2) = -2;
    state_->Weights(2, 1) = 0;
    state_->Weights(2, 2) = 3;
    // Memo1 is a scrolling view whose mouse events arrive at its viewport, so the double clicks
    // are sent there.
    QWidget* map = dialog_->Memo1->viewport();

    run([&] {
      chooseFill(dialog_->RadioButton4);
      QCOMPARE(dialog_->Memo1->lineCount(), 1);
      QCOMPARE(dialog_->Memo1->line(0), std::string("Карта синапсов"));
      // The dialog's own 10 x 10 is not created yet: the map shows the perceptron's 2 x 2.
      QTest::mouseDClick(map, Qt::LeftButton);
      QCOMPARE(dialog_->Memo1->lineCount(), 2);
      // Each neuron gives one line with its axon weights side by side. A minus sign takes one of
      // the leading spaces, four before 1 and three before -2, so the columns stay aligned.
      QCOMPARE(dialog_->Memo1->line(0),
               std::string("    1,00000000000000E+000   -2,00000000000000E+000"));
      QCOMPARE(dialog_->Memo1->line(1),
               std::string("    0,00000000000000E+000    3,00000000000000E+000"));
      // Changed while the dialog is open, to show that every double click reads the state afresh.
      // With no neurons the map is empty, without even the initial caption line.
      state_->NeuronCount = 0;
      QTest::mouseDClick(map, Qt::LeftButton);
      QCOMPARE(dialog_->Memo1->lineCount(), 0);
      clickCancel();
    });
  }

  void helpWithoutHelpProgramLeavesDialogOpen() {
    // Has to be a named local, so that it stays in force until the end of the test and not just
    // for one statement.
    const HelpSearchPath nowhere;
    bool openAfterHelp = false;
    QCOMPARE(run([&] {
               typeInto(dialog_->Edit1, QStringLiteral("Not yet"));
               QTest::mouseClick(dialog_->BitBtn3, Qt::LeftButton);
               // Lets the event loop run for a moment, so that a late effect of the Help click,
               // such as the dialog closing or an error, would show before the checks.
               QTest::qWait(50);
               openAfterHelp = dialog_->isVisible();
               clickCancel();
             }),
             int(QDialog::Rejected));
    QVERIFY(openAfterHelp);
    QVERIFY(errors_.isEmpty());
    QCOMPARE(state_->PerceptronName, std::string());
    QVERIFY(host_.captions.isEmpty());
  }

  void designTexts() {
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Создать"));
    QCOMPARE(dialog_->size(), QSize(361, 303));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
    QVERIFY(!(dialog_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(dialog_->PageControl1->tabText(0), QStringLiteral("Перцептрон"));
    QCOMPARE(dialog_->PageControl1->tabText(1), QStringLiteral("Синапсы"));
    QCOMPARE(dialog_->PageControl1->currentIndex(), 0);
    // The captions carry mnemonics; the letters shown are the design's.
    QCOMPARE(dialog_->BitBtn1->text().remove('&'), QStringLiteral("OK"));
    QCOMPARE(dialog_->BitBtn2->text().remove('&'), QStringLiteral("Cancel"));
    QCOMPARE(dialog_->BitBtn3->text(), QStringLiteral("&Help"));
    QVERIFY(dialog_->BitBtn1->isDefault());
    QCOMPARE(dialog_->Panel1->width(), 89);
    QCOMPARE(dialog_->Label10->text(), QStringLiteral("Ormak-1"));

    const QStringList labels{QStringLiteral("Имя перцептрона"),
                             QStringLiteral("Количество нейронов"),
                             QStringLiteral("Количество аксонов"),
                             QStringLiteral("Запаздывание (Т)"),
                             QStringLiteral("Наклон (альфа)"),
                             QStringLiteral("Скорость обучения %"),
                             QStringLiteral("Точность")};
    const QStringList texts{"Ormak-001", "10", "10", "0", "0", "100", "0,0001"};
    // Label and edit with the same number belong together, so one loop checks caption and initial
    // text for numbers 1 to 7.
    for (int i = 0; i < labels.size(); ++i) {
      const QString number = QString::number(i + 1);
      QCOMPARE(dialog_->findChild<QLabel*>("Label" + number)->text().remove('&'), labels[i]);
      QCOMPARE(field("Edit" + number)->text(), texts[i]);
    }
    QCOMPARE(dialog_->RadioGroup1->title().remove('&'), QStringLiteral("S-функция"));
    const QStringList items{QStringLiteral("Аналитическая"), QStringLiteral("Хевисайда"),
                            QStringLiteral("Гистерезис"), QStringLiteral("Гипербол. Тангенс"),
                            QStringLiteral("Сигмоид")};
    QCOMPARE(dialog_->RadioGroup1->count(), int(items.size()));
    for (int i = 0; i < items.size(); ++i)
      QCOMPARE(dialog_->RadioGroup1->button(i)->text(), items[i]);
    // Index -1 means that no item is selected, the state in which OK reports SFunction::None.
    QCOMPARE(dialog_->RadioGroup1->itemIndex(), -1);

    const QStringList fills{QStringLiteral("0-е заполнение"), QStringLiteral("1-е заполнение"),
                            QStringLiteral("Случайное заполнение"),
                            QStringLiteral("Ручное заполнение")};
    for (int i = 0; i < fills.size(); ++i) {
      auto* button = dialog_->findChild<QRadioButton*>("RadioButton" + QString::number(i + 1));
      QCOMPARE(button->text().remove('&'), fills[i]);
      QVERIFY(!button->isChecked());
    }
    QCOMPARE(dialog_->Label8->text().remove('&'), QStringLiteral("с границей"));
    // A single label serves as the heading for three controls, and the runs of spaces place each
    // word above its own, so they are part of the expected text.
    QCOMPARE(dialog_->Label9->text(),
             QStringLiteral("Вес синапса                   Строка         Столбец"));
    QCOMPARE(dialog_->Edit8->text(), QString());
  }

  // Every caption fits its control in the windows' font, in both languages.
  void captionsAreNotClipped_data() { both_languages::addRows(); }
  void captionsAreNotClipped() {
    dialog_->show();  // lays out the tabs and the radio group
    for (QWidget* control : dialog_->findChildren<QWidget*>()) {
      // In Qt isHidden() is true only for a widget that was hidden itself, not for one whose
      // parent is hidden. Controls on the tab page at the back are therefore measured too, which a
      // test of isVisible() would skip.
      if (control->isHidden()) continue;
      const bool captioned =
          qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control);
      if (!captioned || control == dialog_->Image1) continue;
      const int needed = neededWidth(*control);
      const QString name = QStringLiteral("%1 '%2': needs %3, has %4")
                               .arg(control->objectName(), control->property("text").toString())
                               .arg(needed)
                               .arg(control->width());
      QVERIFY2(needed <= control->width(), qPrintable(name));
      // A control can be wide enough and still be cut off by its parent. QRect::right() is the
      // last pixel inside, x + width - 1, so it has to be less than the parent's width.
      QVERIFY2(control->geometry().right() < control->parentWidget()->width(), qPrintable(name));
    }
    dialog_->hide();
  }
};

REGISTER_UI_TEST(CreateDialogTest);

#include "create_dialog_test.moc"
