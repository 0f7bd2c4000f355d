// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of every window under Russian, compared with the lists kept in tests/data/ui_texts:
// a Russian user, and one whose system speaks another language than English (C, German), gets
// exactly the program it had before the program spoke English. Qt's own texts and the decimal
// separator follow the system, so a window whose list differs under a locale has a list of its
// own there (<window>.<locale>.txt). UPDATE_UI_TEXTS=1 writes the lists anew instead.

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

#include "harness/program_walk.h"
#include "harness/ui_test_registry.h"

namespace {

const QString kListFolder = QStringLiteral(UI_TEXTS_DIR);

QString listPath(const QString& window, const QString& locale) {
  return kListFolder + u'/' + window + (locale.isEmpty() ? QString() : u'.' + locale) +
         QStringLiteral(".txt");
}

QStringList readList(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  if (text.endsWith(u'\n')) text.chop(1);
  return text.split(u'\n');
}

void writeList(const QString& path, const QStringList& lines) {
  QDir().mkpath(kListFolder);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    file.write((lines.join(u'\n') + u'\n').toUtf8());
}

// The lines of `expected` missing from `actual` ("-") and the new ones ("+").
QString difference(const QStringList& expected, const QStringList& actual) {
  QStringList lines;
  for (const QString& line : expected)
    if (!actual.contains(line)) lines << QStringLiteral("- ") + line;
  for (const QString& line : actual)
    if (!expected.contains(line)) lines << QStringLiteral("+ ") + line;
  return lines.join(u'\n');
}

}  // namespace

class RussianTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyWindowShowsTodaysTexts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<char>("separator");
    // ru_RU is the program's own language and its lists are the plain ones.
    for (const program_walk::Window& window : program_walk::windows())
      for (const auto& [locale, separator] :
           {std::pair{"ru_RU", ','}, std::pair{"C", '.'}, std::pair{"de_DE", ','}})
        QTest::addRow("%s %s", window.name, locale)
            << QString::fromLatin1(window.name) << QString::fromLatin1(locale) << separator;
  }

  void everyWindowShowsTodaysTexts() {
    QFETCH(QString, window);
    QFETCH(QString, locale);
    QFETCH(char, separator);
    const QLocale system(locale);
    const QStringList arguments{QStringLiteral("perceptron-editor")};
    QCOMPARE(editorLanguage(arguments, system).language, perceptron::Language::Russian);
    const program_walk::LanguageScope language(arguments, system);
    QStringList actual;
    for (const program_walk::Window& each : program_walk::windows())
      if (window == QLatin1String(each.name)) actual = program_walk::textsOf(each, separator);
    perceptron::setDecimalSeparator('.');

    const bool russian = locale == QStringLiteral("ru_RU");
    const QString own = listPath(window, russian ? QString() : locale);
    if (qEnvironmentVariableIntValue("UPDATE_UI_TEXTS") == 1) {
      // A locale's own list only where it differs from the Russian one.
      if (russian || actual != readList(listPath(window, QString())))
        writeList(own, actual);
      else
        QFile::remove(own);
      return;
    }
    const QStringList expected =
        QFile::exists(own) ? readList(own) : readList(listPath(window, QString()));
    QVERIFY2(!expected.isEmpty(), qPrintable(QStringLiteral("no list ") + own));
    QVERIFY2(actual == expected, qPrintable(difference(expected, actual)));
  }
};

REGISTER_UI_TEST(RussianTextsTest);
#include "russian_texts_test.moc"
