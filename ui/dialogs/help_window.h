// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Справка": the user's manual inside the program, shown when no help program is found. The
// page is the HTML that the build makes from docs/manual.md, or from docs/manual.en.md when the
// program speaks English, with its pictures beside it. The
// window has the manual's contents, a search (Ctrl+F, F3 and Shift+F3 go on, round the end),
// back and forward; Escape closes it and the focus goes back where it was.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/language.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

// The windows with a Help of their own, each with the manual's section about it.
enum class HelpSection {
  MainWindow,
  CreateDialog,
  VectorKindDialog,
  SetTrainingDialog,
  WeightsWindow
};

// The anchor of the section in the page of the language's manual; the second form takes the
// language the program speaks.
QString helpAnchor(HelpSection section, perceptron::Language language);
QString helpAnchor(HelpSection section);

// F1 and the Help buttons: the help program when there is one, else the help window at the
// section of `from`'s window. Returns at once; `from` stays as it was.
void showHelp(QWidget& from, HelpSection section);
// F1 in `window` shows its section.
void addHelpKey(QWidget& window, HelpSection section);

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  // Each window has at most one help window of its own, which a modal dialog does not block.
  static HelpWindow& of(QWidget& window);

  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the section, brings the window up and remembers where the focus goes back to.
  void showSection(const QString& anchor, QWidget* returnTo);
  // The page's file of the language's manual (the second form: of the language the program
  // speaks); empty when the build left none where the program looks.
  static QString manualPath(perceptron::Language language);
  static QString manualPath();

  QPushButton* backButton = nullptr;
  QPushButton* forwardButton = nullptr;
  QLineEdit* searchField = nullptr;
  QPushButton* previousButton = nullptr;
  QPushButton* nextButton = nullptr;
  QLabel* searchState = nullptr;
  QTreeWidget* contents = nullptr;
  QTextBrowser* page = nullptr;

  // Shows the heading with `anchor`, as a step that Back undoes.
  void goTo(const QString& anchor);
  void goForward();
  // Finds the search field's text after (or before) the cursor, going round the end.
  bool findNext(bool backwards = false);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void load();
  void fillContents();
  void describeForAccessibility();

  QPointer<QWidget> returnTo_;
};
