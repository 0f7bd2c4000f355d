// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

#include "core/messages.h"
#include "ui/common/program_language.h"
#include "ui/common/utf8_text.h"

// Feeds the arguments to a QCommandLineParser and reduces the positional ones to one path or an
// empty string. Help, version and unknown options end the program inside process(), and a second
// file name ends it here, so a return means the line was accepted. The application object must
// already exist with its version set, because the version option prints it.
QString fileToOpenAtStart(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(fromUtf8(perceptron::messages::kProgramTitle) + u'.');
  parser.addHelpOption();
  parser.addVersionOption();
  // Read before the windows' texts are made (ui/common/program_language); named here so that the
  // help lists it and the parser takes it.
  parser.addOption(QCommandLineOption(
      QLatin1String(kLanguageOption),
      QCoreApplication::translate(
          "CommandLine",
          "Язык программы: ru (русский) или en (английский); без него — язык системы."),
      QStringLiteral("ru|en")));
  parser.addPositionalArgument(
      QCoreApplication::translate("CommandLine", "файл"),
      QCoreApplication::translate("CommandLine",
                                  "Файл перцептрона (*.prc), открываемый при запуске."),
      QCoreApplication::translate("CommandLine", "[файл.prc]"));
  parser.process(arguments);
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    // One window holds one perceptron.
    const QString text = fromUtf8(perceptron::messages::kOneFileToOpen) + QStringLiteral("\n\n");
    // The temporary behind qPrintable lives until the end of this statement, so fputs reads valid
    // bytes.
    std::fputs(qPrintable(text + parser.helpText()), stderr);
    std::exit(EXIT_FAILURE);
  }
  return files.isEmpty() ? QString() : files.first();
}
