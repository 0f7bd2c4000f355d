// SPDX-License-Identifier: GPL-3.0-or-later
// The change mark and the question before unsaved changes are lost: which commands set and
// clear the mark, and closing the window, Open and Create with each answer to the question.

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

#include "harness/editor_harness.h"
#include "harness/typing.h"
#include "harness/ui_test_registry.h"
#include "ui/dialogs/Unit2.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/radio_group.h"

namespace {

// Drives the main window through its menu actions and fields and checks the window's modified
// mark, which stands for changes not yet in a file. init() builds a fresh EditorHarness for each
// test row and puts a named 2 x 2 perceptron straight into the form's state, so a test starts
// unmarked. change() then sets the mark. Handlers in modals() answer the dialogs a command opens,
// so they are put in place before the command is triggered. Afterwards the tests compare
// modals().seen, the mark, the reported errors and the bytes on disk.
const QByteArray kOrmak = "Ormak-001\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n-3\r\n";

// A named 2 x 2 perceptron, as if it had been opened.
void smallPerceptron(TForm1& form) {
  // Written to the state directly instead of typed into the fields, so the perceptron is there
  // without the mark being set.
  setSmallPerceptron(form.state());
  form.state().PerceptronName = "Сеть 2";
}

// Row and column are chosen before the click, because the button acts on the cell the two spin
// boxes show. Button2 sets that cell to the value, Button1 adds the value to it.
void setCell(TForm1& form, int row, int column, const QString& value, QPushButton* button) {
  form.SpinEdit1->setValue(row);
  form.SpinEdit2->setValue(column);
  typeInto(form.Edit9, value);
  QTest::mouseClick(button, Qt::LeftButton);
}

// What the title bar's close button and Alt+F4 do: the platform asks the window to close.
void closeFromThePlatform(TForm1& form) {
  // Sent to the QWindow and not to the form, so the request takes the route of one from the
  // windowing system. windowHandle() is null until the native window exists, which is why init()
  // waits for the window to be exposed first.
  QCloseEvent event;
  QCoreApplication::sendEvent(form.windowHandle(), &event);
}

enum class Closing { ExitItem, Platform };

void closeWindow(TForm1& form, Closing way) {
  if (way == Closing::ExitItem)
    form.N7->trigger();
  else
    closeFromThePlatform(form);
}

struct MarkCase {
  const char* name;
  std::function<void(EditorHarness&)> command;
  bool marks;
};

// "The corner" is the part of the weight grid the perceptron uses, here rows 1 to 2 and columns 1
// to 2. A saved file holds just those four weights, so a change to cell (3, 1) loses nothing on
// closing and must not set the mark.
const MarkCase kMarkCases[] = {
    {"delay typed", [](EditorHarness& h) { typeInto(h.form.Edit1, QStringLiteral("1,5")); }, true},
    {"rate typed", [](EditorHarness& h) { typeInto(h.form.Edit3, QStringLiteral("50")); }, true},
    {"a keystroke that does not parse", [](EditorHarness& h) { typeInto(h.form.Edit4, QString()); },
     false},
    {"cell set in the corner",
     [](EditorHarness& h) { setCell(h.form, 2, 2, QStringLiteral("5"), h.form.Button2); }, true},
    {"cell added to in the corner",
     [](EditorHarness& h) { setCell(h.form, 1, 2, QStringLiteral("1"), h.form.Button1); }, true},
    {"cell set outside the corner",
     [](EditorHarness& h) { setCell(h.form, 3, 1, QStringLiteral("5"), h.form.Button2); }, false},
    {"cell value that does not parse",
     [](EditorHarness& h) { setCell(h.form, 1, 1, QStringLiteral("x"), h.form.Button2); }, false},
    {"compute and compare",
     [](EditorHarness& h) {
       h.form.Memo2->setPlainText(QStringLiteral("1\n1"));
       h.form.N18->trigger();
       h.form.Memo4->setPlainText(QStringLiteral("0\n1"));
       h.form.N20->trigger();
     },
     false},
    {"training",
     [](EditorHarness& h) {
       // Same steps as the case above, but training alters the perceptron itself, where computing
       // and comparing only read it.
       h.form.Memo2->setPlainText(QStringLiteral("1\n1"));
       h.form.N18->trigger();
       h.form.Memo4->setPlainText(QStringLiteral("2\n2"));
       h.form.RadioGroup2->setItemIndex(0);
       h.form.N19->trigger();
     },
     true},
    {"manual fill in the corner, then Cancel",
     [](EditorHarness& h) {
       // The value typed in the dialog reaches the weights before the dialog ends, and Cancel does
       // not take it back. The mark is therefore expected although no new perceptron was created.
       h.modals.createDialog = [](TForm2* dialog) {
         dialog->RadioButton4->setChecked(true);
         typeInto(dialog->Edit9, QStringLiteral("7"));
         dialog->BitBtn2->click();
       };
       h.form.N2->trigger();
     },
     true},
    {"manual fill outside the corner, then Cancel",
     [](EditorHarness& h) {
       h.modals.createDialog = [](TForm2* dialog) {
         dialog->RadioButton4->setChecked(true);
         // Row 5 lies outside the 2 x 2 corner, so the same fill changes nothing that a file would
         // hold.
         dialog->SpinEdit1->setValue(5);
         typeInto(dialog->Edit9, QStringLiteral("7"));
         dialog->BitBtn2->click();
       };
       h.form.N2->trigger();
     },
     false},
    {"create dialog cancelled",
     [](EditorHarness& h) {
       h.modals.createDialog = [](TForm2* dialog) { dialog->BitBtn2->click(); };
       h.form.N2->trigger();
     },
     false},
};

}  // namespace

class UnsavedChangesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<EditorHarness> harness_;
  // Points into *harness_, so it is valid from init() until cleanup() and has to be set again with
  // each new harness.
  TForm1* form_ = nullptr;

  QString path(const char* name) const { return harness_->path(QString::fromUtf8(name)); }
  ModalWatch& modals() { return harness_->modals; }
  bool marked() const { return form_->isWindowModified(); }
  // Changes the perceptron as a user does, which sets the mark.
  void change() {
    typeInto(form_->Edit1, QStringLiteral("2"));
    // A failing QVERIFY returns from change() alone; the calling test is marked as failed but runs
    // on.
    QVERIFY(marked());
  }
  // Reads the name at the time of the call. Where a command replaces the perceptron, the text has
  // to be taken before the command runs, as openAndCreateAskFirst() does.
  QString question() const {
    return QStringLiteral("question: Сохранить изменения в перцептроне «%1»?")
        .arg(QString::fromStdString(form_->state().PerceptronName));
  }

 private slots:
  void init() {
    harness_ = std::make_unique<EditorHarness>();
    form_ = &harness_->form;
    QVERIFY(harness_->files.window.exposed());
    smallPerceptron(*form_);
    // Never left waiting: a question nobody expects is answered with "Отмена".
    modals().question = clickQuestionButton(QStringLiteral("CancelButton"));
  }

  void cleanup() { harness_.reset(); }

  void commandsThatChangeTheFileSetTheMark_data() {
    QTest::addColumn<int>("index");
    // Only the index goes through Qt's data table; the test looks the case up in kMarkCases, so
    // the std::function needs no place in the table.
    for (int i = 0; i < int(std::size(kMarkCases)); ++i) QTest::newRow(kMarkCases[i].name) << i;
  }
  void commandsThatChangeTheFileSetTheMark() {
    QFETCH(int, index);
    const MarkCase& c = kMarkCases[index];
    QVERIFY(!marked());
    c.command(*harness_);
    QCOMPARE(marked(), c.marks);
    // Qt puts the star into the platform window's title while the window is marked as modified, so
    // this checks what the user sees and not just the flag.
    QCOMPARE(form_->windowHandle()->title().endsWith(u'*'), c.marks);
    // Nothing asked along the way.
    QVERIFY(!modals().seen.join(' ').contains(QStringLiteral("question")));
  }

  void createOpenSaveAndSaveAsClearTheMark() {
    QVERIFY(writeAll(path("ormak.prc"), kOrmak));
    // Create and Open below start from a marked perceptron and so ask first; the "Отмена" that
    // init() arranged would stop them.
    modals().question = clickQuestionButton(QStringLiteral("DiscardButton"));

    change();
    modals().createDialog = [](TForm2* dialog) { dialog->BitBtn1->click(); };
    form_->N2->trigger();
    QVERIFY(!marked());
    QCOMPARE(form_->windowHandle()->title(), QStringLiteral("Редактор однослойных перцептронов"));

    change();
    modals().fileDialog = chooseFile(path("ormak.prc"));
    form_->N3->trigger();
    QVERIFY(!marked());

    change();
    modals().fileDialog = chooseFile(path("saved.prc"));
    form_->N5->trigger();
    QVERIFY(!marked());

    // The delay is already 2 here, and typing 2 again still has to set the mark: it follows the
    // typing, not a comparison with the saved value.
    change();
    answerConfirmation(QMessageBox::Ok);
    form_->N4->trigger();
    QVERIFY(!marked());
    QVERIFY(harness_->errors().isEmpty());
    QCOMPARE(readAll(path("saved.prc")).left(9), QByteArray("Ormak-001"));
  }

  // Each command fails once and reports one error, which makes the three counted below. Answering
  // "Не сохранять" before Open does not clear the mark by itself: the changes are still in the
  // window when the load fails, so the mark must stay until a load succeeds.
  void failedCommandsKeepTheMark() {
    // The fifth line, "x", is no number, so the load stops there.
    QVERIFY(writeAll(path("bad.prc"), "Bad\r\n0\r\n0\r\n1\r\nx\r\n"));
    modals().question = clickQuestionButton(QStringLiteral("DiscardButton"));
    change();

    modals().fileDialog = chooseFile(path("bad.prc"));
    form_->N3->trigger();
    QVERIFY(marked());

    modals().fileDialog = chooseFile(path("no such folder/x.prc"));
    form_->N5->trigger();
    QVERIFY(marked());

    // Save goes to the file the failed Save As had chosen, in the folder that does not exist, and
    // so fails as well.
    answerConfirmation(QMessageBox::Ok);
    form_->N4->trigger();
    QVERIFY(marked());
    QCOMPARE(harness_->errors().size(), 3);

    // A dialog that bad text keeps open leaves the mark too.
    modals().createDialog = [](TForm2* dialog) {
      // OK refuses the text and leaves the dialog open, so Cancel is needed to end it and let the
      // trigger return.
      typeInto(dialog->Edit2, QStringLiteral("x"));
      dialog->BitBtn1->click();
      dialog->BitBtn2->click();
    };
    form_->N2->trigger();
    QVERIFY(marked());
  }

  // Each way of closing, with and without changes, and each answer.
  void closingAsksOnlyAboutChanges_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("answer");   // the question's button; empty: no question
    QTest::addColumn<QString>("savedAs");  // chosen earlier in Save As; empty: no file yet
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("written");  // the file expected to hold the changes
    for (const int way : {int(Closing::ExitItem), int(Closing::Platform)}) {
      const char* w = way == int(Closing::ExitItem) ? "Выход" : "title bar";
      QTest::addRow("%s, nothing changed", w) << way << false << ""
                                              << "" << true << "";
      QTest::addRow("%s, Сохранить to the file", w) << way << true << "SaveButton"
                                                    << "work.prc" << true << "work.prc";
      QTest::addRow("%s, Сохранить through Save As", w) << way << true << "SaveButton"
                                                        << "" << true << "chosen.prc";
      // The save error has to keep the window open; closing here would lose the changes the user
      // asked to keep.
      QTest::addRow("%s, Сохранить fails", w) << way << true << "SaveButton"
                                              << "no such folder/work.prc" << false << "";
      QTest::addRow("%s, Не сохранять", w) << way << true << "DiscardButton"
                                           << "work.prc" << true << "";
      QTest::addRow("%s, Отмена", w) << way << true << "CancelButton"
                                     << "work.prc" << false << "";
    }
  }
  void closingAsksOnlyAboutChanges() {
    QFETCH(int, way);
    QFETCH(bool, changed);
    QFETCH(QString, answer);
    QFETCH(QString, savedAs);
    QFETCH(bool, closes);
    QFETCH(QString, written);
    // Save As runs before any change, so work.prc first holds a delay of 0. For "no such folder"
    // this step already fails, yet the path stays chosen; its error is cleared so that the count
    // below covers the closing alone.
    if (!savedAs.isEmpty()) {
      modals().fileDialog = chooseFile(harness_->path(savedAs));
      form_->N5->trigger();
      harness_->files.window.errors.clear();
    }
    const QByteArray before = readAll(harness_->path(QStringLiteral("work.prc")));
    if (changed) change();
    if (!answer.isEmpty()) modals().question = clickQuestionButton(answer);
    // Forgets the file dialog of the Save As above; from here on one is expected only if the save
    // has no file to go to.
    modals().seen.clear();
    modals().fileDialog = chooseFile(path("chosen.prc"));

    closeWindow(*form_, Closing(way));

    QCOMPARE(form_->isVisible(), !closes);
    QCOMPARE(modals().seen.filter(QStringLiteral("question")),
             changed ? QStringList{question()} : QStringList{});
    QCOMPARE(modals().seen.contains(QStringLiteral("file dialog")), written == "chosen.prc");
    // Only writing clears the mark. After "Не сохранять" the window is closed and still marked,
    // because nothing was saved.
    QCOMPARE(marked(), changed && written.isEmpty());
    const bool fails = savedAs.startsWith(QStringLiteral("no such"));
    QCOMPARE(harness_->errors().size(), fails ? 1 : 0);
    if (!written.isEmpty()) {
      // The second line is the delay of 2 typed by change(), the sixth and seventh are the
      // perceptron's size, 2 by 2, and the last four are its weights. Text is UTF-8 with CR LF
      // line ends.
      QCOMPARE(
          readAll(harness_->path(written)),
          QStringLiteral("Сеть 2\r\n2\r\n0\r\n0\r\n0\r\n2\r\n2\r\n1\r\n-2\r\n0\r\n3\r\n").toUtf8());
    } else {
      QCOMPARE(readAll(harness_->path(QStringLiteral("work.prc"))), before);
    }
    if (!closes) QCOMPARE(form_->state().Delay, changed ? 2.0 : 0.0);
  }

  void openAndCreateAskFirst_data() {
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("goesOn");
    for (const bool create : {false, true}) {
      const char* c = create ? "Создать" : "Открыть";
      QTest::addRow("%s, nothing changed", c) << create << false << "" << true;
      QTest::addRow("%s, Сохранить", c) << create << true << "SaveButton" << true;
      QTest::addRow("%s, Не сохранять", c) << create << true << "DiscardButton" << true;
      QTest::addRow("%s, Отмена", c) << create << true << "CancelButton" << false;
    }
  }
  void openAndCreateAskFirst() {
    QFETCH(bool, create);
    QFETCH(bool, changed);
    QFETCH(QString, answer);
    QFETCH(bool, goesOn);
    QVERIFY(writeAll(path("ormak.prc"), kOrmak));
    // Gives the perceptron a file first, so "Сохранить" writes there without a file dialog and the
    // one dialog expected later is the command's own.
    modals().fileDialog = chooseFile(path("work.prc"));
    form_->N5->trigger();
    const QByteArray saved = readAll(path("work.prc"));
    if (changed) change();
    if (!answer.isEmpty()) modals().question = clickQuestionButton(answer);
    modals().seen.clear();
    modals().fileDialog = chooseFile(path("ormak.prc"));
    modals().createDialog = [](TForm2* dialog) { dialog->BitBtn1->click(); };
    // Taken now, since the command may replace the perceptron and with it the name in the
    // question.
    const QString asked = question();

    (create ? form_->N2 : form_->N3)->trigger();

    const QString shown = create ? QStringLiteral("create dialog") : QStringLiteral("file dialog");
    // The order counts: the question comes before the command's own dialog, and "Отмена" means
    // that dialog is not shown at all.
    QStringList expected;
    if (changed) expected << asked;
    if (goesOn) expected << shown;
    QCOMPARE(modals().seen, expected);
    QVERIFY(harness_->errors().isEmpty());
    QCOMPARE(marked(), !goesOn);
    // "Сохранить" wrote the changes to the file Save As chose before.
    QCOMPARE(readAll(path("work.prc")) != saved, answer == "SaveButton");
    if (goesOn) {
      QCOMPARE(form_->state().PerceptronName, std::string("Ormak-001"));
      // Both commands end with the name "Ormak-001", so the neuron count tells them apart: 10 for
      // a newly created perceptron, 1 from the sixth line of kOrmak.
      QCOMPARE(form_->state().NeuronCount, create ? 10 : 1);
    } else {
      QCOMPARE(form_->state().NeuronCount, 2);
      QCOMPARE(form_->state().Delay, 2.0);
    }
  }

  // "Сохранить" with no file chosen yet goes through Save As; cancelling that dialog stops the
  // command as "Отмена" would.
  void cancellingSaveAsFromTheQuestionStopsTheCommand() {
    change();
    modals().question = clickQuestionButton(QStringLiteral("SaveButton"));
    modals().fileDialog = [](QFileDialog* dialog) { dialog->reject(); };
    form_->N7->trigger();
    QVERIFY(form_->isVisible());
    QVERIFY(marked());
    QCOMPARE(modals().seen, (QStringList{question(), QStringLiteral("file dialog")}));
    // The cancelled dialog must not leave a chosen file behind, or the next save would skip Save
    // As.
    QCOMPARE(form_->currentFile().FileOrigin, perceptron::CurrentFile::kNothingChosen);
  }

  void theQuestionsButtons() {
    change();
    QStringList buttons;
    QString caption;
    bool cancelIsEscape = false;
    // The handler only collects, and the checks follow after the trigger. A failing check in here
    // would return before Escape is pressed and leave the box open.
    modals().question = [&](QMessageBox* box) {
      caption = box->windowTitle();
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
      cancelIsEscape = box->escapeButton() == box->findChild<QPushButton*>("CancelButton");
      QTest::keyClick(box, Qt::Key_Escape);
    };
    form_->N7->trigger();
    QVERIFY(form_->isVisible());
    QCOMPARE(caption, QStringLiteral("Редактор однослойных перцептронов"));
    // The order of a message box's buttons depends on the platform's style, so they are compared
    // sorted.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("Не сохранять"), QStringLiteral("Отмена"),
                                   QStringLiteral("Сохранить")}));
    QVERIFY(cancelIsEscape);
  }
};

REGISTER_UI_TEST(UnsavedChangesTest);

#include "unsaved_changes_test.moc"
