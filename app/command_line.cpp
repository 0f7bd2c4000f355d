// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

#include "core/messages.h"
#include "ui/common/utf8_text.h"

QString fileToOpenAtStart(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(fromUtf8(perceptron::messages::kProgramTitle) + u'.');
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("файл"),
                               QStringLiteral("Файл перцептрона (*.prc), открываемый при запуске."),
                               QStringLiteral("[файл.prc]"));
  parser.process(arguments);
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    // One window holds one perceptron.
    const QString text = fromUtf8(perceptron::messages::kOneFileToOpen) + QStringLiteral("\n\n");
    std::fputs(qPrintable(text + parser.helpText()), stderr);
    std::exit(EXIT_FAILURE);
  }
  return files.isEmpty() ? QString() : files.first();
}
