// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/help_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/language.h"
#include "core/messages.h"
#include "ui/common/help_launcher.h"
#include "ui/common/utf8_text.h"

namespace {
// Shows the user's manual at the section that belongs to a window. showHelp() turns a HelpSection
// into an anchor and hands it to the window's own HelpWindow, where showSection() brings the
// window up and goTo() moves the page. The page's source URL is the shared state: goTo() puts the
// anchor into it as the fragment, and goForward() reads it back from there. The contents tree
// keeps the headings' anchors in its items, so a choice there takes the same path through goTo().
struct SectionAnchor {
  HelpSection section;
  // The manuals' own links to the heading: in the Russian manual and in the English one.
  const char* russian;
  const char* english;
};
// One row for each HelpSection. A section without a row would get an empty anchor, and goTo()
// would then leave the page where it stands, so a new section needs its row here.
constexpr SectionAnchor kSectionAnchors[] = {
    {HelpSection::MainWindow, "главное-окно", "the-main-window"},
    {HelpSection::CreateDialog, "окно-создать", "the-create-window"},
    {HelpSection::VectorKindDialog, "буфер-векторов", "the-vector-buffer"},
    {HelpSection::SetTrainingDialog, "окно-обучение-на-наборе-примеров",
     "the-training-on-a-set-of-examples-window"},
    {HelpSection::WeightsWindow, "окно-веса-перцептрона", "the-perceptron-weights-window"},
};

// The page of each language's manual, beside the other in the same folder.
QString pageName(perceptron::Language language) {
  return language == perceptron::Language::English ? QStringLiteral("manual.en.html")
                                                   : QStringLiteral("manual.html");
}

// The anchor the page gives a heading block: the name of its first anchored fragment.
QString anchorOfBlock(const QTextBlock& block) {
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QStringList names = it.fragment().charFormat().anchorNames();
    if (!names.isEmpty()) return names.first();
  }
  // Empty when no fragment of the block has an anchor; fillContents() leaves such a heading out,
  // since nothing could lead to it.
  return {};
}
}  // namespace

QString helpAnchor(HelpSection section, perceptron::Language language) {
  for (const SectionAnchor& entry : kSectionAnchors)
    if (entry.section == section)
      return QString::fromUtf8(language == perceptron::Language::English ? entry.english
                                                                         : entry.russian);
  return {};
}

QString helpAnchor(HelpSection section) {
  return helpAnchor(section, perceptron::chosenLanguage());
}

void showHelp(QWidget& from, HelpSection section) {
  if (startHelpProgram()) return;
  QWidget& window = *from.window();
  // The control that has the focus inside the window, so that closing the help returns there and
  // not merely to the window. When nothing in the window has it, `from` itself is remembered.
  QWidget* focused = window.focusWidget();
  HelpWindow::of(window).showSection(helpAnchor(section), focused != nullptr ? focused : &from);
}

void addHelpKey(QWidget& window, HelpSection section) {
  auto* key = new QShortcut(QKeySequence::HelpContents, &window);
  key->setContext(Qt::WindowShortcut);
  QObject::connect(key, &QShortcut::activated, &window,
                   [&window, section] { showHelp(window, section); });
  // Two shortcuts with the same key in one window make Qt emit this signal in place of
  // activated(), and no help opens. Calling addHelpKey() twice for a window would lead here, so
  // the clash is logged.
  QObject::connect(key, &QShortcut::activatedAmbiguously, &window,
                   [] { qWarning("ambiguous F1"); });
}

HelpWindow& HelpWindow::of(QWidget& window) {
  QWidget* top = window.window();
  // Only direct children count: a dialog is itself a child of the main window, and a deeper search
  // from there would find the dialog's help window. Closing merely hides the window, so the next
  // call finds it again; `top` owns it and deletes it.
  if (auto* existing = top->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly))
    return *existing;
  return *new HelpWindow(top);
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(tr("Справка"));
  // The order matters: load() writes into the page and the contents, and
  // describeForAccessibility() needs all the controls, which are null until build() has made them.
  build();
  load();
  describeForAccessibility();
  resize(900, 640);
}

QString HelpWindow::manualPath() { return manualPath(perceptron::chosenLanguage()); }

QString HelpWindow::manualPath(perceptron::Language language) {
  const QStringList places{
      QCoreApplication::applicationDirPath() + QStringLiteral("/" PERCEPTRON_MANUAL_FROM_BIN),
      QStringLiteral(PERCEPTRON_MANUAL_BUILD_DIR)};
  // The first place that has the page wins: the folder relative to the program comes before the
  // build folder.
  for (const QString& place : places) {
    const QFileInfo page(place + u'/' + pageName(language));
    if (page.isFile()) return page.absoluteFilePath();
  }
  return {};
}

void HelpWindow::build() {
  backButton = new QPushButton(tr("← Назад"), this);
  forwardButton = new QPushButton(tr("Вперёд →"), this);
  backButton->setEnabled(false);
  forwardButton->setEnabled(false);
  auto* findLabel = new QLabel(tr("&Найти:"), this);
  searchField = new QLineEdit(this);
  searchField->setClearButtonEnabled(true);
  findLabel->setBuddy(searchField);
  previousButton = new QPushButton(tr("&Ранее"), this);
  nextButton = new QPushButton(tr("&Далее"), this);
  searchState = new QLabel(this);

  auto* bar = new QHBoxLayout;
  bar->addWidget(backButton);
  bar->addWidget(forwardButton);
  bar->addSpacing(16);
  bar->addWidget(findLabel);
  bar->addWidget(searchField, 1);
  bar->addWidget(previousButton);
  bar->addWidget(nextButton);
  bar->addWidget(searchState);

  contents = new QTreeWidget(this);
  contents->setHeaderHidden(true);
  contents->setColumnCount(1);
  page = new QTextBrowser(this);
  page->setOpenExternalLinks(true);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(contents);
  splitter->addWidget(page);
  splitter->setStretchFactor(1, 1);
  // Together 900, the width the constructor gives the window; on widening, the stretch factor
  // gives the extra room to the page.
  splitter->setSizes({260, 640});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(splitter, 1);

  connect(backButton, &QPushButton::clicked, page, &QTextBrowser::backward);
  connect(forwardButton, &QPushButton::clicked, this, &HelpWindow::goForward);
  connect(page, &QTextBrowser::backwardAvailable, backButton, &QPushButton::setEnabled);
  connect(page, &QTextBrowser::forwardAvailable, forwardButton, &QPushButton::setEnabled);
  connect(nextButton, &QPushButton::clicked, this, [this] { findNext(false); });
  connect(previousButton, &QPushButton::clicked, this, [this] { findNext(true); });
  // returnPressed() does not tell which keys are held, so Shift is asked of the application to
  // search backwards.
  connect(searchField, &QLineEdit::returnPressed, this,
          [this] { findNext(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
  // A "not found" belongs to the text just searched for and is wiped as soon as that text changes.
  connect(searchField, &QLineEdit::textChanged, searchState, &QLabel::clear);
  const auto openItem = [this](QTreeWidgetItem* item) {
    goTo(item->data(0, Qt::UserRole).toString());
  };
  // Activation covers Enter; the click is connected as well because on many platforms a single
  // click does not activate an item.
  connect(contents, &QTreeWidget::itemActivated, this, openItem);
  connect(contents, &QTreeWidget::itemClicked, this, openItem);

  const auto shortcut = [this](const QKeySequence& keys, auto action) {
    auto* key = new QShortcut(keys, this);
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, action);
  };
  shortcut(QKeySequence::Find, [this] {
    searchField->setFocus(Qt::ShortcutFocusReason);
    searchField->selectAll();
  });
  shortcut(QKeySequence::FindNext, [this] { findNext(false); });
  shortcut(QKeySequence::FindPrevious, [this] { findNext(true); });
  shortcut(QKeySequence::Back, [this] { page->backward(); });
  shortcut(QKeySequence::Forward, [this] { goForward(); });
}

void HelpWindow::load() {
  const QString path = manualPath();
  if (path.isEmpty()) {
    // Without a manual the page has no source and the contents stay empty; goTo() then returns
    // early, so this message stays in view.
    page->setPlainText(fromUtf8(perceptron::messages::kManualNotFound));
    return;
  }
  page->setSource(QUrl::fromLocalFile(path));
  fillContents();
}

void HelpWindow::fillContents() {
  contents->clear();
  QTreeWidgetItem* section = nullptr;
  for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    // The title heads the page, not a section.
    if (level < 2) continue;
    const QString anchor = anchorOfBlock(block);
    if (anchor.isEmpty()) continue;
    // The tree has two levels: a level 2 heading starts a section and all deeper ones hang
    // directly under the latest section. Levels 1, 2, 3, 4, 2 give two top items, the first with
    // two children. A deeper heading before any level 2 one becomes a top item itself.
    QTreeWidgetItem* item = level == 2 || section == nullptr ? new QTreeWidgetItem(contents)
                                                             : new QTreeWidgetItem(section);
    if (level == 2) section = item;
    item->setText(0, block.text());
    item->setData(0, Qt::UserRole, anchor);
  }
  contents->expandAll();
}

void HelpWindow::showSection(const QString& anchor, QWidget* returnTo) {
  // A QPointer, so it turns null if the control is destroyed while the help is open; closeEvent()
  // checks for that.
  returnTo_ = returnTo;
  show();
  raise();
  activateWindow();
  goTo(anchor);
  page->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::goTo(const QString& anchor) {
  // A link of the page's own goes within the page's file, whatever the page showed last.
  QUrl url = page->source();
  if (anchor.isEmpty() || !url.isLocalFile()) return;
  url.setFragment(anchor);
  page->setSource(url);
}

// Back returns to where the reader was; forward goes to the heading again, as the link did
// (the browser's history keeps the place from before the link's scrolling).
void HelpWindow::goForward() {
  if (!page->isForwardAvailable()) return;
  page->forward();
  const QString anchor = page->source().fragment();
  if (!anchor.isEmpty()) page->scrollToAnchor(anchor);
}

bool HelpWindow::findNext(bool backwards) {
  const QString text = searchField->text();
  if (text.isEmpty()) return false;
  const QTextDocument::FindFlags flags =
      backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  bool found = page->find(text, flags);
  if (!found) {
    // Round the end: on from the other end of the page.
    QTextCursor cursor(page->document());
    // For example, with the cursor on the last of three matches the first search fails, the cursor
    // jumps to the start and the second search selects the first match. If that fails too, the
    // text is nowhere in the page.
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    page->setTextCursor(cursor);
    found = page->find(text, flags);
  }
  searchState->setText(found ? QString() : fromUtf8(perceptron::messages::kNotFoundInManual));
  return found;
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (QWidget* back = returnTo_) {
    QWidget* window = back->window();
    // The window is activated before its control gets the focus, since a control receives the
    // keyboard only in the active window.
    window->raise();
    window->activateWindow();
    back->setFocus(Qt::OtherFocusReason);
  }
}
