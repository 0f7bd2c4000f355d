// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in a Russian program: the file dialogs, the standard buttons of message boxes
// and the text fields' context menus speak Russian once Qt's translation is installed. Under
// LANG=ru_RU.UTF-8 (ctest runs it so) the system's own language is used, as the editor does.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "harness/file_commands_harness.h"
#include "harness/ui_test_registry.h"
#include "ui/common/qt_translations.h"
#include "ui/main_window/Unit1.h"

namespace {

// A Russian system locale is passed on as it is, with its territory; on other systems plain
// Russian stands in, so the expected texts are the same everywhere.
QLocale russianOrSystem() {
  const QLocale system = QLocale::system();
  return system.language() == QLocale::Russian ? system : QLocale(QLocale::Russian);
}

// Qt puts the shortcut after a tab in the action's text, so "&Копировать\tCtrl+C" gives
// "&Копировать". Separators have no text and are left out.
QStringList actionTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator()) texts.append(action->text().section(u'\t', 0, 0));
  return texts;
}

}  // namespace

// One translator and one main window serve all the tests. The translator has to be installed
// before the window is built, because widgets and dialogs pick up their texts as they are created.
class RussianQtTextsTest : public QObject {
  Q_OBJECT

 private:
  QTranslator* translator_ = nullptr;
  std::unique_ptr<FileCommandsHarness> harness_;

 private slots:
  void initTestCase() {
    // Without this check a Russian LANG that did not take effect would go unnoticed, as
    // russianOrSystem() would quietly fall back to plain Russian.
    if (qEnvironmentVariable("LANG").startsWith(QStringLiteral("ru")))
      QCOMPARE(QLocale::system().language(), QLocale::Russian);
    translator_ = installQtTranslations(*qApp, russianOrSystem());
    QVERIFY2(translator_ != nullptr, "qtbase_ru.qm (package qt6-translations-l10n) is missing");
    harness_ = std::make_unique<FileCommandsHarness>();
    QVERIFY(harness_->window.exposed());
  }

  // Runs even when initTestCase() failed; the pointers may then be null, which both statements
  // allow.
  void cleanupTestCase() {
    harness_.reset();
    delete translator_;  // takes the translation out again for the tests that follow
  }

  void theFileDialogsSpeakRussian() {
    struct Seen {
      QStringList labels, buttons;
    };
    // Must be called before the action is triggered: the dialog blocks inside trigger() until the
    // prepared answer has run. That answer fills the caller's Seen by reference, so the object has
    // to outlive the dialog.
    auto look = [](Seen& seen) {
      answerNextModal<QFileDialog>([&seen](QFileDialog* dialog) {
        for (const QLabel* label : dialog->findChildren<QLabel*>())
          seen.labels.append(label->text());
        for (const QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
          seen.buttons.append(button->text());
        // Closes the dialog with no file chosen, so trigger() returns and neither command goes on
        // to read or write.
        dialog->reject();
      });
    };
    Seen open, save;
    look(open);
    harness_->window.form->N3->trigger();
    look(save);
    harness_->window.form->N5->trigger();

    const QStringList labels{QStringLiteral("Перейти к:"), QStringLiteral("&Имя файла:"),
                             QStringLiteral("Типы файлов:")};
    QCOMPARE(open.labels, labels);
    QCOMPARE(open.buttons, (QStringList{QStringLiteral("&Открыть"), QStringLiteral("Отмена")}));
    QCOMPARE(save.labels, labels);
    QCOMPARE(save.buttons, (QStringList{QStringLiteral("&Сохранить"), QStringLiteral("Отмена")}));
  }

  void messageBoxButtonsSpeakRussian() {
    // The box is never shown; its standard buttons get their texts on construction, so no modal
    // answer is needed.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Вопрос"), QStringLiteral("Вопрос?"),
                    QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Нет"));
  }

  void aFieldsContextMenuSpeaksRussian() {
    // The caller owns the menu that Qt creates here, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(harness_->window.form->Edit1->createStandardContextMenu());
    QCOMPARE(actionTexts(*menu),
             (QStringList{QStringLiteral("&Отменить действие"),
                          QStringLiteral("&Повторить действие"), QStringLiteral("&Вырезать"),
                          QStringLiteral("&Копировать"), QStringLiteral("В&ставить"),
                          QStringLiteral("Удалить"), QStringLiteral("Выделить всё")}));
  }

  // The program's own captions stay as designed: the confirmation keeps "OK" and "Cancel".
  void theSaveQuestionKeepsItsButtons() {
    QStringList buttons;
    // Registered before the trigger for the same reason as in the file dialog test. Clicking
    // Cancel closes the question without confirming it.
    answerNextModal<QMessageBox>([&buttons](QMessageBox* box) {
      for (const QAbstractButton* button : box->buttons()) buttons.append(button->text());
      box->button(QMessageBox::Cancel)->click();
    });
    harness_->window.form->N4->trigger();
    // The order of the buttons depends on the platform's layout, so they are sorted and only the
    // texts are compared.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
  }
};

REGISTER_UI_TEST(RussianQtTextsTest);

#include "russian_qt_texts_test.moc"
