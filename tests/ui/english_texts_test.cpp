// SPDX-License-Identifier: GPL-3.0-or-later
// The program in English: every window opened the way a user opens it shows no Cyrillic letter
// in any text, tooltip or accessible name, menus included; --lang overrides the system's
// language both ways; and the language the editor takes from its command line and its system.

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include "harness/program_walk.h"
#include "harness/ui_test_registry.h"

namespace {

const QStringList kEditor{QStringLiteral("perceptron-editor")};

}  // namespace

class EnglishTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void noWindowShowsACyrillicLetter_data() {
    QTest::addColumn<QString>("window");
    for (const program_walk::Window& window : program_walk::windows())
      QTest::newRow(window.name) << QString::fromLatin1(window.name);
  }

  void noWindowShowsACyrillicLetter() {
    QFETCH(QString, window);
    const program_walk::LanguageScope language(kEditor, QLocale(QStringLiteral("en_US")));
    QStringList texts;
    for (const program_walk::Window& each : program_walk::windows())
      if (window == QLatin1String(each.name)) texts = program_walk::textsOf(each, '.');
    perceptron::setDecimalSeparator('.');
    QVERIFY(!texts.isEmpty());
    // The walk writes "(…)" where a window did not open: no text of it is then checked.
    for (const QString& line : texts) QVERIFY2(!line.startsWith(u'('), qPrintable(line));
    const QStringList russian = visible_texts::cyrillicLines(texts);
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(u'\n')));
  }

  // Qt's own texts are English under English, on a Russian system too: the file dialogs and
  // their buttons.
  void theFileDialogsSpeakEnglishOnARussianSystem() {
    const program_walk::LanguageScope language(kEditor + QStringList{QStringLiteral("--lang=en")},
                                               QLocale(QStringLiteral("ru_RU")));
    program_walk::Program program(',');
    for (QAction* command : {program.form().N3, program.form().N5, program.form().SaveChart1,
                             program.form().ExportWeights1}) {
      QStringList texts;
      const QStringList all = program_walk::textsOfModal<QFileDialog>(
          [&] { command->trigger(); },
          [&](QFileDialog& dialog) {
            texts << dialog.windowTitle() << dialog.nameFilters();
            for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
            for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
              texts << button->text() << button->toolTip();
          });
      QVERIFY2(!all.isEmpty() && !all.first().startsWith(u'('), qPrintable(all.join(u'\n')));
      QVERIFY2(visible_texts::cyrillicLines(texts).isEmpty(),
               qPrintable(visible_texts::cyrillicLines(texts).join(u'\n')));
    }
  }

  // A user's --lang wins over the system's language, whichever way.
  void theCommandLineOverridesTheSystem_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("create");  // the caption of "Создать" in the menu
    QTest::addColumn<QString>("about");   // the about box's title
    QTest::newRow("en over ru") << "--lang=en"
                                << "ru_RU"
                                << "&Create"
                                << "About";
    QTest::newRow("ru over en") << "--lang=ru"
                                << "en_US"
                                << "&Создать"
                                << "О программе";
    QTest::newRow("en system") << QString() << "en_GB"
                               << "&Create"
                               << "About";
    QTest::newRow("ru system") << QString() << "ru_RU"
                               << "&Создать"
                               << "О программе";
  }

  void theCommandLineOverridesTheSystem() {
    QFETCH(QString, option);
    QFETCH(QString, system);
    QFETCH(QString, create);
    QFETCH(QString, about);
    QStringList arguments = kEditor;
    if (!option.isEmpty()) arguments << option;
    const program_walk::LanguageScope language(arguments, QLocale(system));
    program_walk::Program program(',');
    QCOMPARE(program.form().N2->text(), create);
    QCOMPARE(program.about.windowTitle(), about);
  }

  // What editorLanguage takes from the command line and the system.
  void theLanguageComesFromTheCommandLineOrTheSystem_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("fromCommandLine");
    QTest::newRow("--lang=en") << QStringList{"--lang=en"} << "ru_RU" << true << true;
    QTest::newRow("--lang en") << QStringList{"--lang", "en"} << "ru_RU" << true << true;
    QTest::newRow("--lang=ru") << QStringList{"--lang=ru"} << "en_US" << false << true;
    QTest::newRow("--lang ru, file")
        << QStringList{"--lang", "ru", "a.prc"} << "en_US" << false << true;
    QTest::newRow("after --") << QStringList{"--", "--lang=en"} << "ru_RU" << false << false;
    QTest::newRow("en_US") << QStringList{} << "en_US" << true << false;
    QTest::newRow("en_GB") << QStringList{} << "en_GB" << true << false;
    QTest::newRow("en_DK") << QStringList{} << "en_DK" << true << false;
    QTest::newRow("ru_RU") << QStringList{} << "ru_RU" << false << false;
    QTest::newRow("de_DE") << QStringList{} << "de_DE" << false << false;
    QTest::newRow("C") << QStringList{} << "C" << false << false;
  }

  void theLanguageComesFromTheCommandLineOrTheSystem() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, system);
    QFETCH(bool, english);
    QFETCH(bool, fromCommandLine);
    const LanguageChoice choice = editorLanguage(kEditor + arguments, QLocale(system));
    QCOMPARE(choice.language == perceptron::Language::English, english);
    QCOMPARE(choice.fromCommandLine, fromCommandLine);
  }

  // An en_DK user reads English and writes commas: the language does not choose the separator.
  void englishInDenmarkKeepsTheComma() {
    const QLocale danishEnglish(QStringLiteral("en_DK"));
    QCOMPARE(editorLanguage(kEditor, danishEnglish).language, perceptron::Language::English);
    QCOMPARE(danishEnglish.decimalPoint(), QStringLiteral(","));
  }
};

REGISTER_UI_TEST(EnglishTextsTest);

#include "english_texts_test.moc"
