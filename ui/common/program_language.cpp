// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/program_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ui/common/qt_translations.h"

namespace {

// Marks the translators installed here, so that removeInstalled finds them and leaves others in
// place.
constexpr char kInstalledName[] = "programLanguage";

// The value of the first language option: nullopt when there is none, an empty string when the
// option comes last with no value after it.
std::optional<QString> languageArgument(const QStringList& arguments) {
  const QString joined = QStringLiteral("--") + QLatin1String(kLanguageOption);
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // A bare "--" ends the options; what follows is file names.
    if (argument == QStringLiteral("--")) break;
    if (argument.startsWith(joined + u'=')) return argument.mid(joined.size() + 1);
    if (argument == joined) return i + 1 < arguments.size() ? arguments[i + 1] : QString();
  }
  return std::nullopt;
}

void removeInstalled(QCoreApplication& app) {
  for (QTranslator* translator : app.findChildren<QTranslator*>(QLatin1String(kInstalledName),
                                                               Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

// Hands the translator to `app` as its parent. If Qt refuses it, the unique_ptr deletes it on
// return.
void install(QCoreApplication& app, std::unique_ptr<QTranslator> translator) {
  if (!QCoreApplication::installTranslator(translator.get())) return;
  translator->setObjectName(QLatin1String(kInstalledName));
  translator->setParent(&app);
  translator.release();
}

}  // namespace

// The command line wins over the system's languages, and the flag in the result tells
// installProgramLanguage so. An unknown value ends the process with code 2.
LanguageChoice editorLanguage(const QStringList& arguments, const QLocale& system) {
  if (const std::optional<QString> value = languageArgument(arguments)) {
    const QByteArray text = value->toUtf8();
    if (const auto language = perceptron::languageFromOption(text.toStdString()))
      return {*language, true};
    std::fprintf(stderr, "perceptron-editor: --lang=%s: ru | en\n", text.constData());
    std::exit(2);
  }
  const QStringList languages = system.uiLanguages();
  // Only the first interface language counts, even if a later one is supported.
  const QString first = languages.isEmpty() ? QString() : languages.first();
  return {perceptron::languageOfLocaleName(first.toStdString()), false};
}

void installProgramLanguage(QCoreApplication& app, LanguageChoice choice, const QLocale& system) {
  // Comes first so that a repeated call switches the language instead of stacking translators.
  removeInstalled(app);
  perceptron::chooseLanguage(choice.language);
  if (choice.language == perceptron::Language::English) {
    auto windows = std::make_unique<QTranslator>();
    // If loading fails, the translator is dropped and the windows keep their source texts.
    if (windows->load(QStringLiteral(":/i18n/perceptron-editor_en.qm"))) install(app, std::move(windows));
    return;  // Qt's own texts are English already
  }
  // Russian chosen by option needs Qt's texts in Russian even on a German system; otherwise they
  // follow the system locale.
  const QLocale qtLocale = choice.fromCommandLine ? QLocale(QLocale::Russian) : system;
  if (QTranslator* qt = installQtTranslations(app, qtLocale)) qt->setObjectName(QLatin1String(kInstalledName));
}
