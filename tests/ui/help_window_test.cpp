// SPDX-License-Identifier: GPL-3.0-or-later
// "Справка": F1 and the Help buttons open the manual at the section of their window, or start
// "help.exe" when the search path holds one; search, links, back and forward, Escape.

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

#include <functional>
#include <memory>

#include "harness/accessibility_walk.h"
#include "harness/help_search_path.h"
#include "harness/main_window_harness.h"
#include "harness/modal_answer.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "ui/dialogs/Unit2.h"
#include "ui/dialogs/Unit3.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/set_training_dialog.h"
#include "ui/dialogs/weights_window.h"
#include "ui/main_window/Unit1.h"

namespace {

// The heading block that carries `anchor`.
QTextBlock headingOf(const QTextBrowser& page, const QString& anchor) {
  for (QTextBlock block = page.document()->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 0) continue;
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().anchorNames().contains(anchor)) return block;
  }
  return {};
}

// Whether the heading stands in the page's visible part.
bool headingShown(const QTextBrowser& page, const QString& anchor) {
  const QTextBlock block = headingOf(page, anchor);
  if (!block.isValid()) return false;
  const QRectF box = page.document()->documentLayout()->blockBoundingRect(block);
  const double top = box.top() - page.verticalScrollBar()->value();
  return top >= 0 && top < page.viewport()->height();
}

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
        QTest::qWait(20);
        // A dialog counts as active while the window under it is; keys go by the real one.
        return QApplication::activeWindow() == &window;
      },
      kPatienceMs);
  QTest::keyClick(&window, key, modifiers);
}

// Runs `drive` on the modal window of type Modal once `open` has shown it.
template <class Modal>
bool driveModal(const std::function<void()>& open, const std::function<void(Modal&)>& drive) {
  bool driven = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
    if (modal == nullptr || !modal->isVisible()) return;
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

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindowHarness> window_;
  std::unique_ptr<TForm2> create_;
  std::unique_ptr<TForm3> vectorKind_;
  std::unique_ptr<HelpSearchPath> path_;
  TForm1* form_ = nullptr;

  HelpWindow* openFromMain() {
    window_->press(Qt::Key_F1);
    HelpWindow* help = helpOf(*form_);
    if (help != nullptr) (void)QTest::qWaitForWindowExposed(help, kPatienceMs);
    return help;
  }

 private slots:
  void init() {
    // No help program anywhere, whatever the machine has.
    path_ = std::make_unique<HelpSearchPath>();
    window_ = std::make_unique<MainWindowHarness>();
    form_ = window_->form.get();
    create_ =
        std::make_unique<TForm2>(form_->state(), form_->random(), window_->errorBox, *form_, form_);
    vectorKind_ = std::make_unique<TForm3>(form_->bufferChoice(), form_);
    form_->setDialogs(create_.get(), vectorKind_.get(), nullptr);
    QVERIFY(window_->exposed());
  }
  void cleanup() {
    vectorKind_.reset();
    create_.reset();
    window_.reset();
    path_.reset();
  }

  void theManualIsBuiltWithItsPictures() {
    const QString page = HelpWindow::manualPath();
    QVERIFY2(!page.isEmpty(), "no manual.html beside the program or in the build tree");
    for (const char* picture : {"main-window.png", "weights-window.png"})
      QVERIFY(QFile::exists(QFileInfo(page).dir().filePath(QString::fromLatin1(picture))));
  }

  void f1InTheMainWindowOpensItsSection() {
    HelpWindow* help = openFromMain();
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("Справка"));
    QCOMPARE(help->accessibleName(), QStringLiteral("Справка"));
    QTRY_VERIFY_WITH_TIMEOUT(headingShown(*help->page, helpAnchor(HelpSection::MainWindow)),
                             kPatienceMs);
    QVERIFY(window_->errors.isEmpty());
    // The contents list every section of the manual, the subsections under theirs.
    QVERIFY(help->contents->topLevelItemCount() >= 17);
    // The window can be made larger and smaller.
    QVERIFY(help->minimumSize() != help->maximumSize());
  }

  void f1AndHelpInTheDialogsOpenTheirSections() {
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
          shown = QTest::qWaitFor([&] {
            return headingShown(*help->page, helpAnchor(HelpSection::SetTrainingDialog));
          });
          help->close();
        }));
    QVERIFY(shown);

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
    QVERIFY(path_->installHelpProgram());
    window_->press(Qt::Key_F1);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path_->markerPath()), kPatienceMs);
    const HelpWindow* help = helpOf(*form_);
    QVERIFY(help == nullptr || !help->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void searchFindsAWordAndGoesRound() {
    HelpWindow* help = openFromMain();
    QVERIFY(help != nullptr);
    const QString word = QStringLiteral("буфер");
    int occurrences = 0;
    for (QTextCursor at = help->page->document()->find(word); !at.isNull();
         at = help->page->document()->find(word, at))
      ++occurrences;
    QVERIFY(occurrences >= 3);

    pressIn(*help, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(help->searchField->hasFocus());
    help->searchField->insert(word);
    QTest::keyClick(help->searchField, Qt::Key_Return);
    const int first = help->page->textCursor().selectionStart();
    QCOMPARE(help->page->textCursor().selectedText().toLower(), word);
    for (int k = 1; k < occurrences; ++k) QTest::keyClick(help->searchField, Qt::Key_Return);
    QVERIFY(help->page->textCursor().selectionStart() != first);
    // One more goes round to the first place, and back once more to the last.
    QTest::keyClick(help->searchField, Qt::Key_Return);
    QCOMPARE(help->page->textCursor().selectionStart(), first);
    const int last = [&] {
      QTextCursor at = help->page->document()->find(word);
      QTextCursor previous;
      for (; !at.isNull(); at = help->page->document()->find(word, at)) previous = at;
      return previous.selectionStart();
    }();
    help->previousButton->click();
    QCOMPARE(help->page->textCursor().selectionStart(), last);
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
    QVERIFY(link.charFormat().isAnchor());
    page.setTextCursor(link);
    page.ensureCursorVisible();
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
    emit help->contents->itemActivated(items.first(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(headingShown(page, QStringLiteral("файл-перцептрона-prc")),
                             kPatienceMs);
  }

  void escapeClosesAndTheFocusGoesBack() {
    form_->Memo2->setFocus();
    HelpWindow* help = openFromMain();
    QVERIFY(help != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(help, kPatienceMs));
    QTest::keyClick(help->page, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(form_->Memo2->hasFocus(), kPatienceMs);
  }

  // The page brings no colours of its own: on a dark palette its text and links are light on
  // dark, as the palette has them.
  void thePageFollowsADarkPalette() {
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    QApplication::setPalette(accessibility_walk::darkPalette());
    HelpWindow* help = openFromMain();
    QVERIFY(help != nullptr);
    QCoreApplication::processEvents();
    const QImage shot = help->page->viewport()->grab().toImage();
    int dark = 0, light = 0;
    for (int y = 0; y < shot.height(); y += 2) {
      for (int x = 0; x < shot.width(); x += 2) {
        const int lightness = shot.pixelColor(x, y).lightness();
        if (lightness < 80) ++dark;
        if (lightness > 170) ++light;
      }
    }
    QVERIFY2(dark > light * 4,
             qPrintable(QStringLiteral("%1 dark, %2 light").arg(dark).arg(light)));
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
      while (next != from && !(next->focusPolicy() & Qt::TabFocus && next->isVisible()))
        next = next->nextInFocusChain();
      return next;
    };
    for (qsizetype i = 1; i < order.size(); ++i) QCOMPARE(nextStop(order[i - 1]), order[i]);
  }
};

REGISTER_UI_TEST(HelpWindowTest);

#include "help_window_test.moc"
