// SPDX-License-Identifier: GPL-3.0-or-later
// The window under attack and faults: a NUL in a field or a file line, a link planted under
// the buffer's name, files beyond what a perceptron holds. Each ends in a whole, clear message
// and leaves the perceptron, the lists and the files as they were.

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

#include "harness/file_window_test.h"
#include "harness/ui_test_registry.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/text_view.h"

// Drives the main window through form_ and compares the messages gathered by shown() with the
// exact expected text, or with its start where the rest may vary. Messages pile up between calls,
// so a slot with several steps either calls clearShown() before the next one or expects the whole
// list in order. After a refusal the slots also check that the earlier contents are still there.
class SafetyTest : public FileWindowTest<FileCommandsHarness> {
  Q_OBJECT

 private slots:
  void aNulInAFieldOrAFileLineShowsTheWholeMessage() {
    // Built from a QChar because a NUL inside a plain C string would end it early. The message
    // must show U+FFFD in its place and still carry the text after it, here the x.
    const QString nul(QChar(u'\0'));
    const QString replacement(QChar(QChar::ReplacementCharacter));
    form_->Edit2->setText(QStringLiteral("1") + nul + QStringLiteral("x"));
    QCOMPARE(shown(), QStringList{QStringLiteral("'1") + replacement +
                                  QStringLiteral("x' is not a valid floating point value. "
                                                 "Ошибка в поле «Наклон (альфа)».")});

    clearShown();
    const QString file = path(QStringLiteral("nul.prc"));
    // The NUL is appended as a single char, since QByteArray built from a C string stops at the
    // first NUL. The eighth line becomes 0,5, NUL, tail.
    QVERIFY(
        writeAll(file, QByteArray("N\r\n0\r\n0\r\n1\r\n0\r\n1\r\n1\r\n0,5") + '\0' + "tail\r\n"));
    open(file);
    QCOMPARE(shown(), QStringList{QStringLiteral("'0,5") + replacement +
                                  QStringLiteral("tail' is not a valid floating point value.")});
  }

  void aLinkNamedBuffIsNeitherWrittenNorReadThroughTheMenu() {
    const QString victim = path(QStringLiteral("thesis.prc"));
    QVERIFY(writeAll(victim, "the thesis\r\n"));
    QVERIFY(QFile::link(victim, path(QStringLiteral("buff.txt"))));
    form_->Memo2->setPlainText(QStringLiteral("1\n2"));
    chooseVectorKind(1);
    form_->N10->trigger();
    chooseVectorKind(1);
    form_->N11->trigger();
    const QString reason = QStringLiteral(
        ": это символическая ссылка, буфер через неё не читается и не записывается.");
    // The inner parentheses keep the comma between the two messages from splitting the macro's
    // arguments. N10 gives the first message and N11 the second.
    QCOMPARE(shown(), (QStringList{QStringLiteral("Cannot create file buff.txt") + reason,
                                   QStringLiteral("Cannot open file buff.txt") + reason}));
    QCOMPARE(readAll(victim), QByteArray("the thesis\r\n"));
    QCOMPARE(form_->Memo2->toPlainText(), QStringLiteral("1\n2"));
    // The link must still be a link to the same file, not replaced by a regular one.
    QCOMPARE(QFileInfo(path(QStringLiteral("buff.txt"))).symLinkTarget(), victim);
  }

  // Lines ended by CR alone count as the text edit would split them.
  void aPasteOfAMillionAndOneLinesIsRefused() {
    const struct Case {
      const char* name;
      QString text;
    } cases[] = {
        {"line feeds", QStringLiteral("7\n").repeated(1'000'001)},
        {"carriage returns", QStringLiteral("7\r").repeated(1'000'001)},
        {"CR LF", QStringLiteral("7\r\n").repeated(1'000'001)},
    };
    for (const auto& c : cases) {
      clearShown();
      // Refilled for each case, so a paste that got through cannot affect the next check.
      form_->Memo3->setPlainText(QStringLiteral("kept"));
      QGuiApplication::clipboard()->setText(c.text);
      form_->Memo3->paste();
      QVERIFY2(shown().size() == 1, c.name);
      QVERIFY2(shown().front().startsWith(QStringLiteral("Текст не вставлен.")), c.name);
      QCOMPARE(form_->Memo3->toPlainText(), QStringLiteral("kept"));
    }
    // CR LF is one break and a lone CR another, so this gives three blocks; counting CR LF twice
    // would give four.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\r3"));
    form_->Memo3->clear();
    form_->Memo3->paste();
    QCOMPARE(form_->Memo3->document()->blockCount(), 3);
  }

  void aFileBeyondTheBoundIsRefusedBeforeItIsRead() {
    const QString huge = path(QStringLiteral("huge.prc"));
    {
      // The inner scope closes the file before the window opens it.
      QFile file(huge);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // 256 × 2^20 + 1 = 268435457 bytes, one past the bound.
      QVERIFY(file.resize((qint64{256} << 20) + 1));  // sparse: costs no disk space
    }
    // A marker that would be lost if opening replaced the state before refusing the file.
    form_->state().PerceptronName = "kept";
    open(huge);
    QCOMPARE(shown(), QStringList{QStringLiteral("Cannot open file ") + huge +
                                  QStringLiteral(": файл больше 256 МиБ.")});
    QCOMPARE(form_->state().PerceptronName, std::string("kept"));
    QCOMPARE(form_->Memo1->lineCount(), 0);
  }
};

REGISTER_UI_TEST(SafetyTest);
#include "safety_test.moc"
