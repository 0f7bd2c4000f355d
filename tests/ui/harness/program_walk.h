// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every window of the program, each opened the way a user opens it (a menu item, a key, a
// button), with the list of every text it shows or tells a screen reader (visible_texts::of).
// The language tests walk it: today's texts under Russian, no Cyrillic letter under English.
// What varies from run to run or belongs to the user (paths, times, the manual's own text) is
// masked, so that a list can be kept in the tests.

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

#include "core/number_text.h"
#include "language_scope.h"
#include "main_window_harness.h"
#include "patience.h"
#include "ui/common/program_language.h"
#include "ui/dialogs/Unit2.h"
#include "ui/dialogs/Unit3.h"
#include "ui/dialogs/Unit4.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/set_training_dialog.h"
#include "ui/dialogs/training_progress.h"
#include "ui/dialogs/training_report.h"
#include "ui/dialogs/weights_window.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/radio_group.h"
#include "visible_texts.h"

namespace program_walk {

using ::LanguageScope;

// The four windows the program builds at start, as ProgramWindows builds them, over a main
// window whose messages are recorded; a training's report is kept as its window's texts.
struct Program {
  MainWindowHarness main;
  TForm2 create;
  TForm3 vectorKind;
  TForm4 about;
  QStringList reportTexts;
  const char separator;

  explicit Program(char separator_)
      : main(separator_),
        create(main.form->state(), main.form->random(), main.errorBox, *main.form, main.form.get()),
        vectorKind(main.form->bufferChoice(), main.form.get()),
        about(main.form.get()),
        separator(separator_) {
    main.form->setDialogs(&create, &vectorKind, &about);
    main.errorBox.setReportPresenter(
        [this](QWidget* parent, const QString& text, const QString& table) {
          TrainingReport report(text, table, parent);
          report.show();
          reportTexts = visible_texts::of(&report);
        });
  }
  TForm1& form() { return *main.form; }
};

// Runs `trigger`, and while the modal window of type `Modal` it opens is up, takes its texts
// and closes it.
template <class Modal>
QStringList textsOfModal(const std::function<void()>& trigger,
                         const std::function<void(Modal&)>& before = {}) {
  QStringList texts;
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* shown = QApplication::activeModalWidget();
    auto* modal = qobject_cast<Modal*>(shown);
    if (shown != nullptr && modal == nullptr) {
      // Another window than the one looked for: say so and close it, so that the walk goes on.
      texts << QStringLiteral("(opened instead: %1)")
                   .arg(QLatin1String(shown->metaObject()->className()));
      if (auto* other = qobject_cast<QDialog*>(shown)) other->reject();
      return;
    }
    if (modal == nullptr || !modal->isVisible()) return;
    poll.stop();
    seen = true;
    if (before) before(*modal);
    texts = visible_texts::of(modal);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (auto* cancel = box->template findChild<QPushButton*>(QStringLiteral("CancelButton")))
        cancel->click();
      else
        box->reject();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    }
  });
  poll.start();
  trigger();
  poll.stop();
  if (!seen) texts << QStringLiteral("(the window did not open)");
  return texts;
}

inline QString examplePath(const char* name) {
  return QStringLiteral(EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

// Paths and times vary; the manual's text is the manual's, not the window's.
inline QStringList masked(QStringList texts) {
  static const QRegularExpression time(QStringLiteral("\\d+([.,]\\d+)? ?(мс|с|ms|s)\\b"));
  for (QString& line : texts) {
    line.replace(u'\n', QStringLiteral("\\n"));  // one text, one line of the list
    line.replace(QStringLiteral(EXAMPLES_DIR), QStringLiteral("<examples>"));
    line.replace(time, QStringLiteral("<time>"));
    if (line.startsWith(QStringLiteral("HelpWindow/")) &&
        (line.contains(QStringLiteral("QTextBrowser | text |")) ||
         line.contains(QStringLiteral("| cell |")) || line.contains(QStringLiteral("| row |"))))
      line = line.section(QStringLiteral(" | "), 0, 1) + QStringLiteral(" | <the manual>");
  }
  texts.removeDuplicates();
  return texts;
}

struct Window {
  const char* name;
  std::function<QStringList(Program&)> texts;
};

inline QStringList mainWindow(Program& program) { return visible_texts::of(&program.form()); }

inline QStringList createDialog(Program& program) {
  return textsOfModal<TForm2>([&] { program.form().N2->trigger(); });
}

inline QStringList vectorKindDialog(Program& program) {
  return textsOfModal<TForm3>([&] { program.form().N10->trigger(); });
}

inline QStringList aboutBox(Program& program) {
  return textsOfModal<TForm4>([&] { program.form().N16->trigger(); });
}

// "Копировать диаграмму в размере…": the picture's size asked for first.
inline QStringList chartPictureSize(Program& program) {
  return textsOfModal<QDialog>([&] { program.form().CopyChartSized1->trigger(); });
}

// A weight changed, then "Создать": the question before the changes are lost.
inline QStringList saveChangesQuestion(Program& program) {
  TForm1& form = program.form();
  setSmallPerceptron(form.state());
  form.Edit9->setText(QStringLiteral("5"));
  form.Button2->click();
  return textsOfModal<QMessageBox>([&] { form.N2->trigger(); });
}

// Ctrl+F8 before any training, then again once AND has been learned (its checker and results
// filled in).
inline QStringList setTrainingDialog(Program& program) {
  QStringList texts =
      textsOfModal<SetTrainingDialog>([&] { program.form().TrainOnSet1->trigger(); });
  texts << QStringLiteral("--- after training on and.csv ---");
  texts << textsOfModal<SetTrainingDialog>([&] { program.form().TrainOnSet1->trigger(); },
                                           [](SetTrainingDialog& dialog) {
                                             dialog.fileEdit->setText(examplePath("and.csv"));
                                             dialog.testShareSpin->setValue(0);
                                             QTest::mouseClick(dialog.startButton, Qt::LeftButton);
                                           });
  return texts;
}

// The dialog a long training shows after half a second.
inline QStringList trainingProgress(Program& program) {
  TrainingProgress progress(&program.form(), 0.01);
  progress.trainingStarted(3);
  const QDeadlineTimer deadline(kPatienceMs);
  for (std::int64_t pass = 1; !progress.wasShown() && !deadline.hasExpired(); ++pass) {
    (void)progress.passDone(1, 3, pass, -1);
    QTest::qWait(5);
  }
  QStringList texts;
  for (QDialog* dialog :
       program.form().findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly))
    if (dialog->isVisible()) texts = visible_texts::of(dialog);
  progress.finish();
  // How many passes half a second holds depends on the machine.
  static const QRegularExpression passes(QStringLiteral("\\d\\d+"));
  texts.replaceInStrings(passes, QStringLiteral("<n>"));
  return texts.isEmpty() ? QStringList{QStringLiteral("(the window did not open)")} : texts;
}

// F8 on two neurons, one of which cannot reach its result: the report of the training's end.
inline QStringList trainingReport(Program& program) {
  TForm1& form = program.form();
  form.state().NeuronCount = 2;
  form.state().AxonCount = 1;
  form.RadioGroup1->setItemIndex(static_cast<int>(perceptron::SFunction::Heaviside));
  form.Edit3->setText(QStringLiteral("50"));
  form.Memo2->setPlainText(QStringLiteral("1"));
  form.Memo4->setPlainText(QStringLiteral("1\n0") + QLatin1Char(program.separator) +
                           QStringLiteral("5"));
  program.main.press(Qt::Key_F8);
  return program.reportTexts.isEmpty() ? QStringList{QStringLiteral("(no report)")}
                                       : program.reportTexts;
}

// F7, over AND learned in the set training, so that every page has something to show.
inline QStringList weightsWindow(Program& program) {
  (void)textsOfModal<SetTrainingDialog>([&] { program.form().TrainOnSet1->trigger(); },
                                        [](SetTrainingDialog& dialog) {
                                          dialog.fileEdit->setText(examplePath("and.csv"));
                                          dialog.testShareSpin->setValue(0);
                                          QTest::mouseClick(dialog.startButton, Qt::LeftButton);
                                        });
  program.form().Weights1->trigger();
  auto* window = program.form().findChild<WeightsWindow*>();
  if (window == nullptr) return {QStringLiteral("(the window did not open)")};
  QStringList texts;
  for (int page = 0; page < window->pages->count(); ++page) {
    window->pages->setCurrentIndex(page);
    QCoreApplication::processEvents();
    texts << visible_texts::of(window);
  }
  window->close();
  return texts;
}

// F1 in the main window.
inline QStringList helpWindow(Program& program) {
  program.form().N14->trigger();
  QStringList texts;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<HelpWindow*>(top); help && help->isVisible()) {
      texts = visible_texts::of(help);
      help->close();
    }
  if (texts.isEmpty())
    if (auto* help = program.form().findChild<HelpWindow*>()) {
      texts = visible_texts::of(help);
      help->close();
    }
  return texts.isEmpty() ? QStringList{QStringLiteral("(the window did not open)")} : texts;
}

inline const std::vector<Window>& windows() {
  static const std::vector<Window> all{
      {"main_window", mainWindow},
      {"create_dialog", createDialog},
      {"vector_kind_dialog", vectorKindDialog},
      {"about_box", aboutBox},
      {"chart_picture_size", chartPictureSize},
      {"save_changes_question", saveChangesQuestion},
      {"set_training_dialog", setTrainingDialog},
      {"training_progress", trainingProgress},
      {"training_report", trainingReport},
      {"weights_window", weightsWindow},
      {"help_window", helpWindow},
  };
  return all;
}

// The texts of one window, opened afresh in a program of its own.
inline QStringList textsOf(const Window& window, char separator) {
  Program program(separator);
  if (!program.main.exposed()) return {QStringLiteral("(the main window did not show)")};
  QStringList texts = masked(window.texts(program));
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != &program.form() && top->isVisible()) top->close();
  return texts;
}

}  // namespace program_walk
