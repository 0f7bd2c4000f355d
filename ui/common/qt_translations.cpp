// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

QTranslator* installQtTranslations(QCoreApplication& app, const QLocale& locale) {
  auto translator = std::make_unique<QTranslator>();
  // For a locale such as de_DE, load() falls back from the full name to shorter ones like
  // qtbase_de.
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
  // The parent is set before release(), so the translator has an owner once the unique_ptr lets
  // go.
  translator->setParent(&app);
  return translator.release();
}
