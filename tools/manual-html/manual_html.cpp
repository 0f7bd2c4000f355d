// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the user's manual (Markdown) into the HTML page the help window shows:
//   manual-html MANUAL.md OUTPUT.html
// Every heading gets an anchor named as the manual's own links name it (the heading's words
// in lower case, joined by hyphens, without punctuation), so that a link and a window's Help
// can lead to it. Fonts and colours are left to the window that shows the page, so it follows
// the user's palette.

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>

namespace {

QString anchorOf(const QString& heading) {
  QString anchor;
  for (const QChar c : heading.toLower()) {
    if (c.isLetterOrNumber() || c == u'-' || c == u'_')
      anchor += c;
    else if (c == u' ')
      anchor += u'-';
  }
  return anchor;
}

}  // namespace

int main(int argc, char** argv) {
  // Built and run where no display may be.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 3) {
    std::fputs("usage: manual-html MANUAL.md OUTPUT.html\n", stderr);
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "manual-html: cannot read %s\n", argv[1]);
    return 1;
  }
  QTextDocument document;
  document.setMarkdown(QString::fromUtf8(source.readAll()));

  QString title;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 0) continue;
    if (title.isEmpty()) title = block.text();
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorNames({anchorOf(block.text())});
    cursor.mergeCharFormat(anchor);
  }
  document.setMetaInformation(QTextDocument::DocumentTitle, title);

  QString html = document.toHtml();
  // The builder's own default font is no business of the page.
  html.replace(QRegularExpression(QStringLiteral("<body style=\"[^\"]*\">")),
               QStringLiteral("<body>"));
  html.replace(QRegularExpression(QStringLiteral(" ?font-family:'[^']*';")), QString());
  // Links take the palette's link colour, readable on a dark palette too.
  html.replace(QRegularExpression(QStringLiteral(" ?color:#0000ff;")), QString());

  QFile output(QString::fromLocal8Bit(argv[2]));
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "manual-html: cannot write %s\n", argv[2]);
    return 1;
  }
  output.write(html.toUtf8());
  return output.flush() ? 0 : 1;
}
