// SPDX-License-Identifier: GPL-3.0-or-later
// A vector list shows the lines the program writes before its document holds them: the picture,
// the scroll bars, reading, typing and scrolling are the same as with the document filled.

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/line_buffer.h"
#include "core/number_text.h"
#include "harness/accessibility_walk.h"
#include "harness/main_window_harness.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "ui/widgets/plain_text_list.h"
#include "ui/widgets/vector_list_edit.h"

namespace {

perceptron::LineBuffer bufferOf(const std::vector<std::string>& lines) {
  perceptron::LineBuffer buffer;
  for (const std::string& line : lines) buffer.append(line);
  return buffer;
}

// Compute's output of a full perceptron: a thousand numbers of many widths.
std::vector<std::string> thousandOutputs() {
  std::mt19937_64 engine(3);
  std::uniform_real_distribution<double> value(-1000, 1000);
  std::vector<std::string> lines;
  for (int i = 0; i < 1000; ++i) lines.push_back(perceptron::generalText(value(engine) / (i + 1)));
  return lines;
}

// What the user sees of a list and where its scroll bars stand.
struct Look {
  QImage picture;
  int verticalMaximum, verticalPage, verticalValue;
  int horizontalMaximum, horizontalPage, horizontalValue;

  bool operator==(const Look&) const = default;
};

Look lookOf(VectorListEdit& list) {
  QCoreApplication::processEvents();
  const QScrollBar* vertical = list.verticalScrollBar();
  const QScrollBar* horizontal = list.horizontalScrollBar();
  return {list.grab().toImage(), vertical->maximum(),    vertical->pageStep(), vertical->value(),
          horizontal->maximum(), horizontal->pageStep(), horizontal->value()};
}

QString describe(const Look& look) {
  return QStringLiteral("vertical %1/%2/%3, horizontal %4/%5/%6")
      .arg(look.verticalMaximum)
      .arg(look.verticalPage)
      .arg(look.verticalValue)
      .arg(look.horizontalMaximum)
      .arg(look.horizontalPage)
      .arg(look.horizontalValue);
}

}  // namespace

class VectorListViewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowHarness> window_;
  TForm1* form_ = nullptr;

  VectorListEdit& output() { return *form_->Memo3; }

  // The lines written as Compute writes them, shown without the document.
  bool show(const std::vector<std::string>& lines) {
    PlainTextList(output()).setLines(bufferOf(lines));
    return output().unfilledLines() != nullptr;
  }

 private slots:
  void init() {
    window_ = std::make_unique<MainWindowHarness>();
    form_ = window_->form.get();
    QVERIFY(window_->exposed());
  }
  void cleanup() { window_.reset(); }

  // Pixel for pixel and scroll bar for scroll bar, before and after the document is filled,
  // on the default palette and a dark one.
  void looksAsWithItsDocument() {
    const std::vector<std::string> wide(3, "123456789012345678901234567890");
    std::vector<std::string> wideAtTheBottom(40, "1");
    wideAtTheBottom.back() = "-1,23456789012345E-300";
    const struct {
      const char* name;
      std::vector<std::string> lines;
    } cases[] = {
        {"Compute's thousand outputs", thousandOutputs()},
        {"two short lines", {"-4", "7,5"}},
        {"lines wider than the list", wide},
        {"the widest line only at the bottom", wideAtTheBottom},
        {"an empty last line", {"1", ""}},
        {"one line", {"0"}},
    };
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    for (const bool dark : {false, true}) {
      QApplication::setPalette(dark ? accessibility_walk::darkPalette() : before);
      for (const auto& c : cases) {
        const QString name =
            QString::fromUtf8(c.name) + (dark ? QStringLiteral(" (dark)") : QString());
        QVERIFY2(show(c.lines), qPrintable(name));
        const Look shown = lookOf(output());
        QVERIFY2(output().unfilledLines() != nullptr,
                 qPrintable(name + QStringLiteral(": painting filled it")));
        output().fillDocument();
        const Look filled = lookOf(output());
        QVERIFY2(shown == filled, qPrintable(name + QStringLiteral(": ") + describe(shown) +
                                             QStringLiteral(" against ") + describe(filled)));
      }
    }
  }

  // Commands read the shown lines as they are, without the document; the text edit's own
  // calls and the list's see the same text.
  void readsTheShownLines() {
    QSignalSpy changes(&output(), &QPlainTextEdit::textChanged);
    const std::vector<std::string> lines = thousandOutputs();
    QVERIFY(show(lines));
    QCOMPARE(changes.count(), 1);
    PlainTextList list(output());
    QCOMPARE(list.lineCount(), 1000);
    QCOMPARE(list.line(999), lines[999]);
    QCOMPARE(list.line(1000), std::string());
    QVERIFY(list.lines() == bufferOf(lines));
    QVERIFY(output().unfilledLines() != nullptr);

    QCOMPARE(listLines(&output()).size(), 1000);
    QCOMPARE(listLines(&output()).value(0), QString::fromStdString(lines[0]));
    QCOMPARE(changes.count(), 1);  // filling it changed nothing anybody sees
    QVERIFY(!output().document()->isModified());
    QVERIFY(!output().document()->isUndoAvailable());
    QCOMPARE(output().blockCount(), 1000);
    QCOMPARE(output().textCursor().position(), 0);
  }

  // The whole list read at once holds what the lines read one by one hold, whatever was typed.
  void readsATypedListWholeAsLineByLine() {
    const QString texts[] = {
        QString(),
        QStringLiteral("1"),
        QStringLiteral("1\n"),
        QStringLiteral("1\n\n"),
        QStringLiteral("\n\n2"),
        QStringLiteral("-1,5\r\n2\r3"),
        QStringLiteral("\u00e9\u20ac\n\U0001F600x\n\u00a0 1"),
        QStringLiteral("a\u2028b\n\u2029c"),
        QString(QChar(0xD800)) + QStringLiteral("\n") + QChar(0xDC00) + QStringLiteral("z"),
    };
    for (const QString& text : texts) {
      output().setPlainText(text);
      PlainTextList list(output());
      perceptron::LineBuffer oneByOne;
      for (int i = 0; i < list.lineCount(); ++i) oneByOne.append(list.line(i));
      QVERIFY2(list.lines() == oneByOne, qPrintable(text));
    }
  }

  // Text set through the text edit itself replaces the shown lines.
  void aTextSetOtherwiseReplacesTheShownLines() {
    QVERIFY(show({"1", "2"}));
    QPlainTextEdit& edit = output();
    edit.setPlainText(QStringLiteral("3"));
    QVERIFY(output().unfilledLines() == nullptr);
    QCOMPARE(PlainTextList(output()).lineCount(), 1);
    QCOMPARE(output().toPlainText(), QStringLiteral("3"));

    QVERIFY(show({"1", "2"}));
    PlainTextList(output()).clear();
    QCOMPARE(output().toPlainText(), QString());
    QVERIFY(show({"1", "2"}));
    PlainTextList(output()).append("5");
    QCOMPARE(output().toPlainText(), QStringLiteral("1\n2\n5"));
  }

  // Lines of other characters, a list being typed in, a listening screen reader: the document
  // takes the lines at once.
  void fillsAtOnceWhereTheViewCannotShowAlike() {
    QVERIFY(!show({"-∞%", "50%"}));
    QCOMPARE(output().QPlainTextEdit::toPlainText(), QStringLiteral("-∞%\n50%"));

    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_, kPatienceMs));
    output().setFocus();
    QVERIFY(output().hasFocus());
    QVERIFY(!show({"1"}));
    form_->Memo2->setFocus();

    QVERIFY(show({"1", "2"}));
    QAccessible::setActive(true);
    const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
    QVERIFY(output().unfilledLines() == nullptr);
    QCOMPARE(output().QPlainTextEdit::toPlainText(), QStringLiteral("1\n2"));
    QVERIFY(!show({"3"}));
  }

  // Typing, the mouse, the wheel and the scroll bar act on the filled document and end where
  // they end on a list whose document was filled beforehand.
  void theUserActsOnTheFilledDocument() {
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_, kPatienceMs));
    const std::vector<std::string> lines = thousandOutputs();
    const struct {
      const char* name;
      std::function<void(VectorListEdit&)> act;
    } actions[] = {
        {"typing",
         [](VectorListEdit& list) {
           list.setFocus();
           QTest::keyClicks(&list, "9");
           QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
         }},
        {"typing and undoing it",
         [](VectorListEdit& list) {
           list.setFocus();
           QTest::keyClicks(&list, "12");
           QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
         }},
        {"selecting all and copying",
         [](VectorListEdit& list) {
           list.setFocus();
           QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
           QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
           QTest::keyClick(&list, Qt::Key_End, Qt::ControlModifier);
           QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
         }},
        {"a click",
         [](VectorListEdit& list) {
           QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, 30));
         }},
        {"a click into the scroll bar below its handle",
         [](VectorListEdit& list) {
           QScrollBar* bar = list.verticalScrollBar();
           QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 30));
         }},
        {"the wheel",
         [](VectorListEdit& list) {
           const QPoint at(20, 30);
           QWheelEvent wheel(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
           QCoreApplication::sendEvent(list.viewport(), &wheel);
         }},
    };
    for (const auto& action : actions) {
      const QString name = QString::fromUtf8(action.name);
      form_->Memo2->setFocus();
      QVERIFY2(show(lines), qPrintable(name));
      output().fillDocument();
      action.act(output());
      const Look expected = lookOf(output());
      const QString expectedText = output().toPlainText();
      const int expectedCursor = output().textCursor().position();

      form_->Memo2->setFocus();
      QVERIFY2(show(lines), qPrintable(name));
      action.act(output());
      QVERIFY2(output().unfilledLines() == nullptr, qPrintable(name));
      const Look seen = lookOf(output());
      QCOMPARE(output().toPlainText(), expectedText);
      QCOMPARE(output().textCursor().position(), expectedCursor);
      QVERIFY2(seen == expected, qPrintable(name + QStringLiteral(": ") + describe(seen) +
                                            QStringLiteral(" against ") + describe(expected)));
    }
  }
};

REGISTER_UI_TEST(VectorListViewTest);
#include "vector_list_view_test.moc"
