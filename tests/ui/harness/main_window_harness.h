// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window as the window tests use it: built afresh, shown, with every error, warning
// and training report recorded instead of shown, and a comma (or the given one) as the decimal
// separator.

#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

#include <memory>

#include "core/number_text.h"
#include "patience.h"
#include "ui/common/error_box.h"
#include "ui/common/program_settings.h"
#include "ui/main_window/Unit1.h"

struct MainWindowHarness {
  ErrorBox errorBox;
  QStringList errors;
  QStringList warnings;
  // A training's end with its summary: the sentence goes with the warnings, the table here.
  QStringList reportTables;
  std::unique_ptr<TForm1> form;

  // `keepSettings` keeps the program's settings as an earlier window left them, as a restart
  // of the program would; otherwise every window starts from none.
  explicit MainWindowHarness(char separator = ',', bool keepSettings = false) {
    if (!keepSettings) programSettings()->clear();
    perceptron::setDecimalSeparator(separator);
    errorBox.setPresenter([this](QWidget*, const QString& text) { errors.append(text); });
    errorBox.setWarningPresenter([this](QWidget*, const QString& text) { warnings.append(text); });
    errorBox.setReportPresenter([this](QWidget*, const QString& text, const QString& table) {
      warnings.append(text);
      reportTables.append(table);
    });
    form = std::make_unique<TForm1>(errorBox);
    form->show();
  }

  bool exposed() { return QTest::qWaitForWindowExposed(form.get(), kPatienceMs); }

  // A shortcut reaches the window only while it is active, as after a dialog has closed.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form.get(), kPatienceMs);
    QTest::keyClick(form.get(), key, modifiers);
    QCoreApplication::processEvents();
  }
};

// A 2 x 2 perceptron with weights 1, -2 / 0, 3, put straight into the state.
inline void setSmallPerceptron(perceptron::PerceptronState& state) {
  state.NeuronCount = 2;
  state.AxonCount = 2;
  state.Weights(1, 1) = 1;
  state.Weights(1, 2) = -2;
  state.Weights(2, 1) = 0;
  state.Weights(2, 2) = 3;
}

// The lines of a vector list; a final line end starts no further line. Read through the list's
// own type, whose text is the one it shows.
template <class List>
QStringList listLines(const List* list) {
  QString text = list->toPlainText();
  if (text.isEmpty()) return {};
  if (text.endsWith(u'\n')) text.chop(1);
  return text.split(u'\n');
}
