/*
 * Turns the command line into the path of the one file to open at start, or an empty string when
 * none is named. A second file ends the process with a failure code and the help text on stderr.
 */
#include "ui/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

QString fileToOpenAtStart(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Редактор однослойных перцептронов."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("файл"),
                               QStringLiteral("Файл перцептрона (*.prc), открываемый при запуске."),
                               QStringLiteral("[файл.prc]"));
  // Exits by itself after --help, --version or an unknown option, so the code below runs only with
  // accepted arguments.
  parser.process(arguments);
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    // One window holds one perceptron.
    std::fputs(
        qPrintable(QStringLiteral("Можно открыть только один файл.\n\n") + parser.helpText()),
        stderr);
    std::exit(EXIT_FAILURE);
  }
  return files.isEmpty() ? QString() : files.first();
}
