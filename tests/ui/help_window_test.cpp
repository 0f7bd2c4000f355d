// SPDX-License-Identifier: GPL-3.0-or-later
// "Справка": F1 and the Help buttons open the manual at the section of their window, or start
// "help.exe" when the search path holds one; search, links, back and forward, Escape. Under
// English the windows open the English manual at their sections.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>

#include "harness/accessibility_walk.h"
#include "harness/help_search_path.h"
#include "harness/main_window_harness.h"
#include "harness/modal_answer.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "ui/common/program_language.h"
#include "ui/dialogs/Unit2.h"
#include "ui/dialogs/Unit3.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/set_training_dialog.h"
#include "ui/dialogs/weights_window.h"
#include "ui/main_window/Unit1.h"

namespace {

using perceptron::Language;

// Each window with a Help of its own and its section's anchor in the Russian manual, as it has
// always been.
struct WindowSection {
  // Goes into the failure messages of the anchor checks, so that a failing row tells which window
  // it stands for.
  const char* window;
  HelpSection section;
  // Written out here instead of being taken from helpAnchor(), because the tests compare the two.
  // The bytes are UTF-8, hence fromUtf8() wherever it is read.
  const char* russianAnchor;
};
// The tests that loop over sections take them from this table, so a section without a row here is
// not checked by them. A new row also needs its case in helpShownFor(), which knows how to open
// the window.
const WindowSection kWindowSections[] = {
    {"main window", HelpSection::MainWindow, "главное-окно"},
    {"create dialog", HelpSection::CreateDialog, "окно-создать"},
    {"vector kind dialog", HelpSection::VectorKindDialog, "буфер-векторов"},
    {"set-training dialog", HelpSection::SetTrainingDialog, "окно-обучение-на-наборе-примеров"},
    {"weights window", HelpSection::WeightsWindow, "окно-веса-перцептрона"},
};

// The heading block that carries `anchor`.
QTextBlock headingOf(const QTextBrowser& page, const QString& anchor) {
  // Blocks come in document order, so the first heading that carries the anchor is the one
  // returned.
  for (QTextBlock block = page.document()->begin(); block.isValid(); block = block.next()) {
    // Level 0 is an ordinary paragraph: a name set in running text does not count as a section.
    if (block.blockFormat().headingLevel() == 0) continue;
    // Qt keeps anchor names in the character format, not in the block's, so each fragment of the
    // heading has to be asked.
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().anchorNames().contains(anchor)) return block;
  }
  // An invalid block stands for "no such heading"; headingShown() turns it into false.
  return {};
}

// Whether the heading stands in the page's visible part.
bool headingShown(const QTextBrowser& page, const QString& anchor) {
  const QTextBlock block = headingOf(page, anchor);
  if (!block.isValid()) return false;
  // The rectangle is in document coordinates, so the scroll position is taken off to get the place
  // in the viewport. A heading at 1200 with the page scrolled to 1150 stands at 50 and is shown;
  // scrolled to 1250 it stands at -50 and is not. Its top edge alone decides.
  const QRectF box = page.document()->documentLayout()->blockBoundingRect(block);
  const double top = box.top() - page.verticalScrollBar()->value();
  return top >= 0 && top < page.viewport()->height();
}

// Direct children only: a dialog's help belongs to that dialog, and a search through the whole
// tree from the main window could return it instead of the main window's own. The result is null
// when there is none, and a closed help window that still exists is found too.
HelpWindow* helpOf(QWidget& window) {
  return window.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

// Keys reach a window only while it is active.
// The window that opened it may take the activation back a moment later: ask again until the
// window stays active.
void pressIn(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  (void)QTest::qWaitFor(
      [&] {
        window.activateWindow();
        // Runs the event loop for a moment, so that the activation, or its loss to the opener, has
        // arrived before the check below.
        QTest::qWait(20);
        // A dialog counts as active while the window under it is; keys go by the real one.
        return QApplication::activeWindow() == &window;
      },
      kPatienceMs);
  // Sent even when the wait has run out; the caller then notices by what the key failed to do.
  QTest::keyClick(&window, key, modifiers);
}

// Runs `drive` on the modal window of type Modal once `open` has shown it.
template <class Modal>
bool driveModal(const std::function<void()>& open, const std::function<void(Modal&)>& drive) {
  bool driven = false;
  // `open` does not return while the dialog runs its own event loop, so the work has to come from
  // a timer that fires inside that loop.
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
    if (modal == nullptr || !modal->isVisible()) return;
    // Stopped before `drive` runs: `drive` waits and processes events itself, and another tick
    // would start it a second time on the same dialog.
    poll.stop();
    driven = true;
    drive(*modal);
    // A dialog left open by `drive` is closed here, otherwise `open` would never return.
    if (modal->isVisible()) static_cast<QDialog*>(modal)->reject();
  });
  poll.start();
  open();
  // Still running when `open` came back without showing such a window; the result is then false.
  poll.stop();
  return driven;
}

}  // namespace

// Each test runs between init() and cleanup(), with a main window, dialogs and help search path of
// its own. The non-modal windows are driven directly, the dialogs through driveModal().
class HelpWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindowHarness> window_;
  std::unique_ptr<TForm2> create_;
  std::unique_ptr<TForm3> vectorKind_;
  std::unique_ptr<HelpSearchPath> path_;
  // Owned by window_; init() sets it anew, and it is good until cleanup().
  TForm1* form_ = nullptr;

  // Opens the window of `section` the way a user does, asks it for help (F1; in the vector kind
  // dialog its Help button) and tells which page the help window shows at which heading:
  // "manual.html#главное-окно", or the page alone when the section's heading does not come into
  // view.
  QString helpShownFor(HelpSection section) {
    // Stays empty when no help window was opened, which tells that failure from a page shown at
    // the wrong place.
    QString shown;
    // Without a language the anchor follows the one the program speaks, so the same steps serve
    // the Russian and the English test.
    const QString anchor = helpAnchor(section);
    // Has to run while `window` is still open, since the help window is looked up among its
    // children.
    const auto look = [&](QWidget& window) {
      HelpWindow* help = helpOf(window);
      if (help == nullptr) return;
      // The local path leaves out the fragment, so this is the file name alone; the anchor is
      // added only once its heading is really in view.
      shown = QFileInfo(help->page->source().toLocalFile()).fileName();
      if (QTest::qWaitFor([&] { return headingShown(*help->page, anchor); }, kPatienceMs))
        shown += u'#' + anchor;
      // Closed so that it does not stand in the way of the next section, as the callers go through
      // the whole table with one main window.
      help->close();
    };
    switch (section) {
      case HelpSection::MainWindow:
        // Neither this window nor its help is modal, so no driveModal() is needed.
        window_->press(Qt::Key_F1);
        look(*form_);
        break;
      case HelpSection::CreateDialog:
        (void)driveModal<TForm2>([this] { form_->N2Click(); },
                                 [&](TForm2& dialog) {
                                   pressIn(dialog, Qt::Key_F1);
                                   look(dialog);
                                 });
        break;
      case HelpSection::VectorKindDialog:
        (void)driveModal<TForm3>([this] { form_->N10Click(); },
                                 [&](TForm3& dialog) {
                                   dialog.BitBtn3->click();  // Help
                                   look(dialog);
                                 });
        break;
      case HelpSection::SetTrainingDialog:
        (void)driveModal<SetTrainingDialog>([this] { form_->TrainOnSet1Click(); },
                                            [&](SetTrainingDialog& dialog) {
                                              pressIn(dialog, Qt::Key_F1);
                                              look(dialog);
                                            });
        break;
      case HelpSection::WeightsWindow: {
        form_->Weights1->trigger();
        WeightsWindow* weights = form_->weightsWindow();
        // Leaving early keeps the result empty, so the caller's comparison fails instead of a null
        // window being used.
        if (weights == nullptr || !QTest::qWaitForWindowExposed(weights, kPatienceMs)) break;
        pressIn(*weights, Qt::Key_F1);
        look(*weights);
        weights->close();
        break;
      }
    }
    return shown;
  }

  // Null when F1 brought up no help window, so callers check before use. The window is left open
  // and belongs to the main window.
  HelpWindow* openFromMain() {
    window_->press(Qt::Key_F1);
    HelpWindow* help = helpOf(*form_);
    // Scroll positions and click points mean something only once the window has been laid out on
    // the screen.
    if (help != nullptr) (void)QTest::qWaitForWindowExposed(help, kPatienceMs);
    return help;
  }

 private slots:
  void init() {
    // No help program anywhere, whatever the machine has.
    path_ = std::make_unique<HelpSearchPath>();
    // Made after the search path is in place, so that the window never runs with the machine's
    // own.
    window_ = std::make_unique<MainWindowHarness>();
    form_ = window_->form.get();
    create_ =
        std::make_unique<TForm2>(form_->state(), form_->random(), window_->errorBox, *form_, form_);
    vectorKind_ = std::make_unique<TForm3>(form_->bufferChoice(), form_);
    // No test here opens the about box, so none is given.
    form_->setDialogs(create_.get(), vectorKind_.get(), nullptr);
    QVERIFY(window_->exposed());
  }
  void cleanup() {
    // The dialogs were built on the form and its state, so they go before the window; the search
    // path goes last, to hold as long as any window lives.
    vectorKind_.reset();
    create_.reset();
    window_.reset();
    path_.reset();
  }

  void theManualIsBuiltWithItsPictures() {
    const QString page = HelpWindow::manualPath();
    QVERIFY2(!page.isEmpty(), "no manual.html beside the program or in the build tree");
    QCOMPARE(QFileInfo(page).fileName(), QStringLiteral("manual.html"));
    // Asked for without a language, the manual is the Russian one, as the program speaks Russian
    // here.
    QCOMPARE(HelpWindow::manualPath(Language::Russian), page);
    const QString english = HelpWindow::manualPath(Language::English);
    QVERIFY2(!english.isEmpty(), "no manual.en.html beside the program or in the build tree");
    QCOMPARE(QFileInfo(english).fileName(), QStringLiteral("manual.en.html"));
    // With both pages in one folder, the pictures looked for below beside the Russian page are
    // beside the English one too.
    QCOMPARE(QFileInfo(english).dir(), QFileInfo(page).dir());
    for (const char* picture : {"main-window.png", "weights-window.png"})
      QVERIFY(QFile::exists(QFileInfo(page).dir().filePath(QString::fromLatin1(picture))));
  }

  // Each window's section is a heading of both manuals: a heading renamed in one of them, or an
  // anchor mistyped in the table, fails here.
  void everySectionHasItsHeadingInBothManuals() {
    for (const Language language : {Language::Russian, Language::English}) {
      // Reads the HTML file itself, so a missing heading is found without any window or scrolling.
      QFile page(HelpWindow::manualPath(language));
      QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
      const QString html = QString::fromUtf8(page.readAll());
      for (const WindowSection& entry : kWindowSections) {
        const QString anchor = helpAnchor(entry.section, language);
        // Checked first, so that a section without an anchor is reported by its window's name and
        // not as a heading missing from the manual.
        QVERIFY2(!anchor.isEmpty(), entry.window);
        QVERIFY2(html.contains(QStringLiteral("<a name=\"%1\">").arg(anchor)),
                 qPrintable(QStringLiteral("%1: no heading %2 in %3")
                                .arg(QLatin1String(entry.window), anchor, page.fileName())));
      }
    }
    for (const WindowSection& entry : kWindowSections) {
      QCOMPARE(helpAnchor(entry.section, Language::Russian),
               QString::fromUtf8(entry.russianAnchor));
      // The program speaks Russian here, as every other window test expects.
      QCOMPARE(helpAnchor(entry.section), QString::fromUtf8(entry.russianAnchor));
    }
  }

  void underRussianEachWindowOpensTheRussianManualAtItsSection() {
    // A result without "#" means the right page at the wrong place; an empty one means that no
    // help window came.
    for (const WindowSection& entry : kWindowSections)
      QCOMPARE(helpShownFor(entry.section),
               QStringLiteral("manual.html#") + QString::fromUtf8(entry.russianAnchor));
  }

  void underEnglishEachWindowOpensTheEnglishManualAtItsSection() {
    QCoreApplication& app = *QCoreApplication::instance();
    installProgramLanguage(app, {Language::English, true}, QLocale::system());
    // Runs even when a comparison below fails and leaves the test early; otherwise the tests after
    // this one would run in English.
    const auto backToRussian = qScopeGuard([&] {
      installProgramLanguage(app, {Language::Russian, false}, QLocale::system());
    });
    // The windows are made anew, as the program makes them once it speaks English.
    cleanup();
    // The test framework calls cleanup() only once more at the end, for the set of windows made
    // here.
    init();
    for (const WindowSection& entry : kWindowSections) {
      const QString anchor = helpAnchor(entry.section, Language::English);
      // helpShownFor() waits for the anchor of the current language, so the two have to agree
      // before its result means anything.
      QCOMPARE(helpAnchor(entry.section), anchor);
      QCOMPARE(helpShownFor(entry.section), QStringLiteral("manual.en.html#") + anchor);
    }
    // Its contents are the English manual's.
    HelpWindow* help = openFromMain();
    QVERIFY(help != nullptr);
    QVERIFY(!help->contents->findItems(QStringLiteral("The vector buffer"), Qt::MatchExactly)
                 .isEmpty());
    // No Russian word is left in it.
    const QString text = help->page->toPlainText();
    const auto cyrillic = std::find_if(
        text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
    // The message shows the surroundings of the first Cyrillic letter: 80 characters, starting 40
    // before it. For a letter at position 10 the start would be -30, so it is held at 0.
    QVERIFY2(cyrillic == text.end(),
             qPrintable(text.mid(std::max<qsizetype>(0, (cyrillic - text.begin()) - 40), 80)));
  }

  void f1InTheMainWindowOpensItsSection() {
    HelpWindow* help = openFromMain();
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("Справка"));
    QCOMPARE(help->accessibleName(), QStringLiteral("Справка"));
    // The page may scroll to its section after the window has appeared, so the check is repeated
    // until it holds.
    QTRY_VERIFY_WITH_TIMEOUT(headingShown(*help->page, helpAnchor(HelpSection::MainWindow)),
                             kPatienceMs);
    QVERIFY(window_->errors.isEmpty());
    // The contents list every section of the manual, the subsections under theirs.
    QVERIFY(help->contents->topLevelItemCount() >= 17);
    // The window can be made larger and smaller.
    QVERIFY(help->minimumSize() != help->maximumSize());
  }

  void f1AndHelpInTheDialogsOpenTheirSections() {
    // The lambdas note what they saw and the checks follow once the dialog has closed: a QVERIFY
    // inside a lambda would leave only the lambda, not the test.
    QString shownInCreate, shownInVectorKind;
    QVERIFY(driveModal<TForm2>([this] { form_->N2Click(); },
                               [&](TForm2& dialog) {
                                 pressIn(dialog, Qt::Key_F1);
                                 HelpWindow* help = helpOf(dialog);
                                 if (help == nullptr) return;
                                 if (QTest::qWaitFor([&] {
                                       return headingShown(*help->page,
                                                           helpAnchor(HelpSection::CreateDialog));
                                     }))
                                   shownInCreate = QStringLiteral("shown");
                                 // The dialog stays open and usable under its help.
                                 if (!dialog.isVisible()) shownInCreate = QStringLiteral("closed");
                                 help->close();
                               }));
    QCOMPARE(shownInCreate, QStringLiteral("shown"));

    QVERIFY(driveModal<TForm3>([this] { form_->N10Click(); },
                               [&](TForm3& dialog) {
                                 dialog.BitBtn3->click();  // Help
                                 HelpWindow* help = helpOf(dialog);
                                 if (help == nullptr) return;
                                 if (QTest::qWaitFor([&] {
                                       return headingShown(
                                           *help->page, helpAnchor(HelpSection::VectorKindDialog));
                                     }))
                                   shownInVectorKind = QStringLiteral("shown");
                                 help->close();
                               }));
    QCOMPARE(shownInVectorKind, QStringLiteral("shown"));
  }

  void f1InTheSetTrainingAndWeightsWindowsOpensTheirSections() {
    bool shown = false;
    QVERIFY(driveModal<SetTrainingDialog>(
        [this] { form_->TrainOnSet1Click(); },
        [&](SetTrainingDialog& dialog) {
          pressIn(dialog, Qt::Key_F1);
          HelpWindow* help = helpOf(dialog);
          if (help == nullptr) return;
          // The outcome is kept for the check after driveModal(), which is reached only when the
          // dialog has closed.
          shown = QTest::qWaitFor([&] {
            return headingShown(*help->page, helpAnchor(HelpSection::SetTrainingDialog));
          });
          help->close();
        }));
    QVERIFY(shown);

    // This window is not modal: the command returns with it open, so the test can check it
    // directly.
    form_->Weights1->trigger();
    WeightsWindow* weights = form_->weightsWindow();
    QVERIFY(weights != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(weights, kPatienceMs));
    pressIn(*weights, Qt::Key_F1);
    HelpWindow* help = helpOf(*weights);
    QVERIFY(help != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(headingShown(*help->page, helpAnchor(HelpSection::WeightsWindow)),
                             kPatienceMs);
    help->close();
    weights->close();
  }

  void aHelpProgramOnThePathIsStartedInstead() {
    // The main window already exists at this point, so the program is found only if the path is
    // searched when help is asked for.
    QVERIFY(path_->installHelpProgram());
    window_->press(Qt::Key_F1);
    // The marker file is the sign that the program ran. It is another process, so the file may
    // appear some time after the key.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path_->markerPath()), kPatienceMs);
    const HelpWindow* help = helpOf(*form_);
    QVERIFY(help == nullptr || !help->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void searchFindsAWordAndGoesRound() {
    HelpWindow* help = openFromMain();
    QVERIFY(help != nullptr);
    const QString word = QStringLiteral("буфер");
    // Counted from the document, so the test needs no change when the manual's text gains or loses
    // the word. Each find() goes on from the match before it.
    int occurrences = 0;
    for (QTextCursor at = help->page->document()->find(word); !at.isNull();
         at = help->page->document()->find(word, at))
      ++occurrences;
    // With a single occurrence the next match would be the same place, and going round could not
    // be told from standing still.
    QVERIFY(occurrences >= 3);

    pressIn(*help, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(help->searchField->hasFocus());
    help->searchField->insert(word);
    QTest::keyClick(help->searchField, Qt::Key_Return);
    // Has to be the document's first occurrence, as one step back from it is expected to land on
    // the last.
    const int first = help->page->textCursor().selectionStart();
    // The search ignores case, so the match may begin with a capital letter.
    QCOMPARE(help->page->textCursor().selectedText().toLower(), word);
    // With 5 occurrences, the Return above selects the first and these four reach the fifth; the
    // one after them comes round to the first.
    for (int k = 1; k < occurrences; ++k) QTest::keyClick(help->searchField, Qt::Key_Return);
    QVERIFY(help->page->textCursor().selectionStart() != first);
    // One more goes round to the first place, and back once more to the last.
    QTest::keyClick(help->searchField, Qt::Key_Return);
    QCOMPARE(help->page->textCursor().selectionStart(), first);
    const int last = [&] {
      QTextCursor at = help->page->document()->find(word);
      QTextCursor previous;
      // The loop ends on a null cursor, so the match before it is kept.
      for (; !at.isNull(); at = help->page->document()->find(word, at)) previous = at;
      return previous.selectionStart();
    }();
    help->previousButton->click();
    QCOMPARE(help->page->textCursor().selectionStart(), last);
    // Going round is not a failed search, so nothing is reported.
    QVERIFY(help->searchState->text().isEmpty());

    help->searchField->setText(QStringLiteral("такого слова нет"));
    help->nextButton->click();
    QCOMPARE(help->searchState->text(), QStringLiteral("Не найдено"));
  }

  void linksAndBackAndForwardWork() {
    HelpWindow* help = openFromMain();
    QVERIFY(help != nullptr);
    QTextBrowser& page = *help->page;
    help->goTo(QStringLiteral("содержание"));
    // The contents of the manual itself link to every section.
    QTextCursor link = page.document()->find(QStringLiteral("Буфер векторов"));
    QVERIFY(!link.isNull());
    // The first occurrence in the document has to be the link in the contents; a click on plain
    // text would lead nowhere.
    QVERIFY(link.charFormat().isAnchor());
    page.setTextCursor(link);
    // The click below is in viewport coordinates, so the link has to be scrolled into view before
    // its place is taken.
    page.ensureCursorVisible();
    // The rectangle belongs to the cursor's position, the end of the found text. Four pixels to
    // the left puts the click on the last letter and not past it.
    const QPoint at = page.cursorRect(link).center() - QPoint(4, 0);
    QTest::mouseClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    const QString buffer = helpAnchor(HelpSection::VectorKindDialog);
    QTRY_VERIFY_WITH_TIMEOUT(headingShown(page, buffer), kPatienceMs);
    QVERIFY(help->backButton->isEnabled());

    help->backButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(headingShown(page, QStringLiteral("содержание")), kPatienceMs);
    QVERIFY(help->forwardButton->isEnabled());
    help->forwardButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(headingShown(page, buffer), kPatienceMs);

    // An entry of the window's contents leads to its section too.
    const QList<QTreeWidgetItem*> items =
        help->contents->findItems(QStringLiteral("Файл перцептрона .prc"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    // Stands for the user activating the entry, without depending on how the platform activates
    // items.
    emit help->contents->itemActivated(items.first(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(headingShown(page, QStringLiteral("файл-перцептрона-prc")),
                             kPatienceMs);
  }

  void escapeClosesAndTheFocusGoesBack() {
    // Gives the focus a known place in the main window before help takes it away.
    form_->Memo2->setFocus();
    HelpWindow* help = openFromMain();
    QVERIFY(help != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(help, kPatienceMs));
    // Sent to the page, where a reader's focus would be, so Escape has to work from inside the
    // window and not just on its frame.
    QTest::keyClick(help->page, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(form_->Memo2->hasFocus(), kPatienceMs);
  }

  // The page brings no colours of its own: on a dark palette its text and links are light on
  // dark, as the palette has them.
  void thePageFollowsADarkPalette() {
    const QPalette before = QApplication::palette();
    // The palette belongs to the whole application, so it is put back even when a check fails.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    // Set before the help window is made, so that the page is built under it.
    QApplication::setPalette(accessibility_walk::darkPalette());
    HelpWindow* help = openFromMain();
    QVERIFY(help != nullptr);
    QCoreApplication::processEvents();
    const QImage shot = help->page->viewport()->grab().toImage();
    int dark = 0, light = 0;
    // Every second pixel of every second row is enough. Lightness runs from 0 to 255, and values
    // from 80 to 170, such as the smoothed edges of letters, count as neither.
    for (int y = 0; y < shot.height(); y += 2) {
      for (int x = 0; x < shot.width(); x += 2) {
        const int lightness = shot.pixelColor(x, y).lightness();
        if (lightness < 80) ++dark;
        if (lightness > 170) ++light;
      }
    }
    // The background has to outweigh the text clearly: 1000 dark samples pass with 200 light ones
    // but not with 250. A light page fails at once.
    QVERIFY2(dark > light * 4,
             qPrintable(QStringLiteral("%1 dark, %2 light").arg(dark).arg(light)));
    // Dark text on a dark page would pass the ratio above, so some light samples are required as
    // well.
    QVERIFY(light > 0);
  }

  void everyControlHasARussianNameAndItsPlaceInTheTabOrder() {
    HelpWindow* help = openFromMain();
    QVERIFY(help != nullptr);
    const QList<QWidget*> order{
        help->backButton, help->forwardButton, help->searchField, help->previousButton,
        help->nextButton, help->contents,      help->page};
    for (QWidget* control : order) QVERIFY(!control->accessibleName().isEmpty());
    const auto nextStop = [](QWidget* from) {
      QWidget* next = from->nextInFocusChain();
      // Passes over hidden widgets and those that Tab does not stop at. Whether a control is
      // enabled is not asked, so a disabled button keeps its place. Coming back to the start ends
      // the loop when there is no other stop.
      while (next != from && !(next->focusPolicy() & Qt::TabFocus && next->isVisible()))
        next = next->nextInFocusChain();
      return next;
    };
    // Compares neighbours: back leads to forward, forward to the search field, and so on up to the
    // page. Where Tab goes from the page is left open.
    for (qsizetype i = 1; i < order.size(); ++i) QCOMPARE(nextStop(order[i - 1]), order[i]);
  }
};

// Adds the class to the list during static initialisation, before main() runs; the test object
// itself is made only when its factory is called.
REGISTER_UI_TEST(HelpWindowTest);

#include "help_window_test.moc"
