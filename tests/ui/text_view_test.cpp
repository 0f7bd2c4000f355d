// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "storage/line_file.h"
#include "ui/widgets/text_view.h"

namespace {

perceptron::LineBuffer bufferOf(std::initializer_list<std::string_view> lines) {
  perceptron::LineBuffer buffer;
  for (const std::string_view line : lines) buffer.append(line);
  return buffer;
}

// Counts pieces, not bytes: "ж" takes two bytes in UTF-8, so 5000 repeats make 10 000 bytes. Zero
// or negative times give an empty string.
std::string repeated(std::string_view piece, int times) {
  std::string text;
  for (int k = 0; k < times; ++k) text += piece;
  return text;
}

// A view at the size of the main window's synapse map, shown, with colours that a test can
// find again in the painted pixels.
std::unique_ptr<TextView> shownView() {
  auto view = std::make_unique<TextView>();
  QPalette palette = view->palette();
  palette.setColor(QPalette::Base, QColor(255, 255, 255));
  palette.setColor(QPalette::Text, QColor(0, 0, 0));
  palette.setColor(QPalette::Highlight, QColor(200, 0, 0));
  palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  view->setPalette(palette);
  view->resize(321, 193);
  // show() only requests the window; tests that paint, scroll or send keys wait for its exposure
  // themselves.
  view->show();
  return view;
}

// Counts exact matches only, so blended edge pixels of smoothed glyphs are left out. That suits
// flat areas such as the highlight or an empty background.
int pixelsOf(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour ? 1 : 0;
  return count;
}

// value() is the largest of red, green and blue: the highlight gives 200 and the background 255,
// so neither counts, while black text and its darker edges do.
int darkPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y).value() < 128 ? 1 : 0;
  return count;
}

// Takes the viewport alone, without the scroll bars, so that only the text area is counted or
// compared.
QImage painted(TextView& view) { return view.viewport()->grab().toImage(); }

// Lines written on demand from a list of texts, counting how often one is written.
class ListedLines : public perceptron::GeneratedLines {
 public:
  explicit ListedLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  int size() const override { return static_cast<int>(lines_.size()); }
  // Replaces whatever the string held. The index is not checked, so it has to lie in 0 to size() -
  // 1.
  void write(int index, std::string& into) const override {
    ++writes;
    into = lines_[static_cast<std::size_t>(index)];
  }
  // The size in bytes, equal to what write() produces for the same index. Asking for it does not
  // raise the counter, so measuring a line is not taken for writing it.
  std::size_t lineBytes(int index) const override {
    return lines_[static_cast<std::size_t>(index)].size();
  }
  // Adds up the bytes of the lines alone, with nothing for line ends.
  std::size_t characterBytes() const override {
    std::size_t bytes = 0;
    for (const std::string& line : lines_) bytes += line.size();
    return bytes;
  }
  std::size_t memoryBytes() const override { return characterBytes(); }
  // Mutable because write() is const; a test reads it through its own pointer to the source.
  mutable int writes = 0;

 private:
  std::vector<std::string> lines_;
};

}  // namespace

// Checks the text view by what a user or caller sees of it: lines read back, scroll bar positions,
// the clipboard and painted pixels. Slots that only read text use a view that is never shown;
// those that paint, scroll or send input take one from shownView() and wait until it is exposed.
// Each slot builds its own views, so the slots do not depend on each other's order.
class TextViewTest : public QObject {
  Q_OBJECT

 private slots:
  void appendedLinesReadBackAndNothingBeyondTheEnd() {
    TextView view;
    view.append("Карта синапсов");
    view.append("");
    view.append("    1.00000000000000E+000");
    QCOMPARE(view.lineCount(), 3);
    QCOMPARE(view.line(0), std::string("Карта синапсов"));
    QCOMPARE(view.line(1), std::string());
    QCOMPARE(view.line(2), std::string("    1.00000000000000E+000"));
    QCOMPARE(view.line(3), std::string());
    QCOMPARE(view.line(1'000'000), std::string());
    QCOMPARE(view.line(-1), std::string());
    QCOMPARE(view.toPlainText(), QString::fromUtf8("Карта синапсов\n\n    1.00000000000000E+000"));
  }

  void bulkSetAndGetKeepEveryLineWhole() {
    const std::string longLine = repeated("0123456789", 10'000);
    const perceptron::LineBuffer original = bufferOf({"Ормак", "", longLine, "", "-3"});
    TextView view;
    view.append("replaced");
    view.setLines(original);
    // Five and not six: setLines() replaces the line appended before.
    QCOMPARE(view.lineCount(), 5);
    QVERIFY(view.lines() == original);
    QCOMPARE(view.line(3), std::string());
    QCOMPARE(view.line(4), std::string("-3"));
    // The 100 000 digits are held whole, as the comparison of lines() shows, and only line()
    // shortens them. Digits take one byte each, so substr() cuts at the same place as a count of
    // characters.
    QCOMPARE(view.line(2), longLine.substr(0, perceptron::TextList::kMaxLineLength));
  }

  void oneEmptyLineIsNotAnEmptyList() {
    TextView view;
    QCOMPARE(view.lineCount(), 0);
    QVERIFY(view.lines() == perceptron::LineBuffer());

    // From here on the list holds one line of no characters, which must not compare equal to a
    // list of none.
    view.append("");
    QCOMPARE(view.lineCount(), 1);
    QVERIFY(view.lines() == bufferOf({""}));
    QVERIFY(!(view.lines() == perceptron::LineBuffer()));

    view.append("");
    QCOMPARE(view.lineCount(), 2);
    // Line ends stand between lines, not after them, so two empty lines give a single "\n".
    QCOMPARE(view.toPlainText(), QString("\n"));

    view.clear();
    QCOMPARE(view.lineCount(), 0);
    view.setLines(bufferOf({""}));
    QCOMPARE(view.lineCount(), 1);
    QCOMPARE(view.line(0), std::string());
  }

  // The second column is the number of characters that line(0) must return. The limit counts
  // characters and not bytes: 3000 letters "д" take 6000 bytes and still come back whole. The
  // fixed row lengths rely on a limit from 3000 to 4100; outside that range the expected counts
  // would no longer hold.
  void longLinesAreCutOnACharacterBoundary_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("characters");
    const int most = perceptron::TextList::kMaxLineLength;
    QTest::newRow("ascii at the limit") << QByteArray(repeated("7", most).c_str()) << most;
    QTest::newRow("ascii over the limit") << QByteArray(repeated("7", most + 1).c_str()) << most;
    QTest::newRow("cyrillic at the limit") << QByteArray(repeated("ж", most).c_str()) << most;
    QTest::newRow("cyrillic over the limit") << QByteArray(repeated("ж", 5000).c_str()) << most;
    // The one-byte "a" shifts every two-byte letter to an odd offset, so a cut at an even number
    // of bytes would split a letter.
    QTest::newRow("cyrillic after one ascii character")
        << QByteArray(("a" + repeated("Ю", 5000)).c_str()) << most;
    QTest::newRow("four-byte characters") << QByteArray(repeated("😀", 4100).c_str()) << most;
    QTest::newRow("cyrillic shorter than the limit in characters, longer in bytes")
        << QByteArray(repeated("д", 3000).c_str()) << 3000;
  }

  void longLinesAreCutOnACharacterBoundary() {
    QFETCH(QByteArray, text);
    QFETCH(int, characters);
    TextView view;
    view.append(text.toStdString());
    const std::string cut = view.line(0);
    // The shortened line has to be a prefix byte for byte; a character split at the cut would
    // decode to the replacement character, which the next check rules out.
    QVERIFY(text.startsWith(QByteArray::fromStdString(cut)));
    const QString decoded = QString::fromStdString(cut);
    QVERIFY(!decoded.contains(QChar::ReplacementCharacter));
    // Counted in code points, because QString::size() counts UTF-16 units and each "😀" takes two
    // of them.
    QCOMPARE(static_cast<int>(decoded.toUcs4().size()), characters);
    // Shortening concerns line() alone: the stored line keeps all its bytes.
    QCOMPARE(view.lines()[0].size(), static_cast<std::size_t>(text.size()));
  }

  void selectAllIsPaintedAndCopiesTheWholeText() {
    auto view = shownView();
    QVERIFY(QTest::qWaitForWindowExposed(view.get(), kPatienceMs));
    view->setLines(bufferOf({"Ормак-001", "", "0.5", "-3"}));
    const QImage before = painted(*view);
    // The baseline for the later counts: no highlight colour is present until something is
    // selected.
    QCOMPARE(pixelsOf(before, QColor(200, 0, 0)), 0);
    QVERIFY(darkPixels(before) > 0);

    // A known text on the clipboard shows that copying without a selection leaves it alone instead
    // of emptying it.
    QGuiApplication::clipboard()->setText("untouched");
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("untouched"));

    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(view->hasSelection());
    QVERIFY(pixelsOf(painted(*view), QColor(200, 0, 0)) > 0);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("Ормак-001\n\n0.5\n-3"));

    // A plain click drops the selection, and the repaint must lose the highlight with it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton);
    QVERIFY(!view->hasSelection());
    QCOMPARE(pixelsOf(painted(*view), QColor(200, 0, 0)), 0);

    // Appending drops the selection too, even though the lines selected before are still there.
    view->selectAll();
    view->append("new");
    QVERIFY(!view->hasSelection());
  }

  void selectAllOfNothingSelectsNothing() {
    TextView view;
    view.selectAll();
    QVERIFY(!view.hasSelection());
    // One empty line counts as a line but has no characters, so selecting all of it still leaves
    // no selection.
    view.append("");
    view.selectAll();
    QVERIFY(!view.hasSelection());
    QCOMPARE(view.selectedText(), QString());
  }

  void doubleClickIsSignalled() {
    auto view = shownView();
    QVERIFY(QTest::qWaitForWindowExposed(view.get(), kPatienceMs));
    // The spy records only what is emitted after it is connected, so it has to exist before the
    // click.
    QSignalSpy spy(view.get(), &TextView::doubleClicked);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
  }

  void keyboardReachesBothEndsOfAMillionLines() {
    auto view = shownView();
    QVERIFY(QTest::qWaitForWindowExposed(view.get(), kPatienceMs));
    perceptron::LineBuffer text;
    for (int k = 0; k < 1'000'000; ++k) text.append(k % 2 == 0 ? "0.417022004702574" : "-3");
    view->setLines(std::move(text));
    // The bar counts in lines: its value is the first visible line and its page step the number of
    // lines in a page.
    QScrollBar* vertical = view->verticalScrollBar();
    QVERIFY(vertical->maximum() > 0);

    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(vertical->value(), vertical->maximum());
    // The last line is in view: the page below the first visible line reaches it.
    QVERIFY(vertical->value() + vertical->pageStep() >= view->lineCount());
    QVERIFY(vertical->value() < view->lineCount());
    // Already at the end, so both keys must leave the value at the maximum rather than run past
    // the last line.
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    QTest::keyClick(view.get(), Qt::Key_Down);
    QCOMPARE(vertical->value(), vertical->maximum());
    QVERIFY(darkPixels(painted(*view)) > 0);

    QTest::keyClick(view.get(), Qt::Key_PageUp);
    // One page up moves by exactly one page step.
    QCOMPARE(vertical->value(), vertical->maximum() - vertical->pageStep());
    QTest::keyClick(view.get(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(vertical->value(), 0);
    QTest::keyClick(view.get(), Qt::Key_Up);
    QCOMPARE(vertical->value(), 0);
  }

  void wheelScrollsAndStopsAtTheEnds() {
    auto view = shownView();
    QVERIFY(QTest::qWaitForWindowExposed(view.get(), kPatienceMs));
    perceptron::LineBuffer text;
    for (int k = 0; k < 100; ++k) text.append("-3");
    view->setLines(std::move(text));
    QScrollBar* vertical = view->verticalScrollBar();
    // Sends the event straight to the viewport. sendEvent() returns after it is handled, so the
    // scroll bar can be read at once.
    const auto turn = [&](int delta) {
      const QPointF at(10, 10);
      QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(view->viewport(), &wheel);
    };
    // 120 is one notch of an ordinary wheel; a negative delta scrolls towards the end.
    turn(-120);
    QVERIFY(vertical->value() > 0);
    // With only 100 lines, a hundred more notches of at least one line each must run into the end,
    // so the later ones test the stop.
    for (int k = 0; k < 100; ++k) turn(-120);
    QCOMPARE(vertical->value(), vertical->maximum());
    for (int k = 0; k < 100; ++k) turn(120);
    QCOMPARE(vertical->value(), 0);
  }

  void aLargerFontShowsFewerLinesAndStillReachesTheLast() {
    auto view = shownView();
    QVERIFY(QTest::qWaitForWindowExposed(view.get(), kPatienceMs));
    perceptron::LineBuffer text;
    for (int k = 0; k < 100; ++k) text.append("0.417022004702574");
    view->setLines(std::move(text));
    QScrollBar* vertical = view->verticalScrollBar();
    const int smallPage = vertical->pageStep();
    QFont larger = view->font();
    // Relies on a font sized in points: pointSize() is -1 for one sized in pixels.
    larger.setPointSize(larger.pointSize() * 3);
    view->setFont(larger);
    QVERIFY(vertical->pageStep() < smallPage);
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    // Exact equality means that the last page is full: with a page of 5 lines, the first visible
    // line would be 95 of 100.
    QCOMPARE(vertical->value() + vertical->pageStep(), view->lineCount());
  }

  void wideLinesScrollToTheirEndAndBack() {
    auto view = shownView();
    QVERIFY(QTest::qWaitForWindowExposed(view.get(), kPatienceMs));
    view->setLines(bufferOf({"short", repeated("ю", 100'000), ""}));
    QScrollBar* horizontal = view->horizontalScrollBar();
    // The bar may appear only after events have been processed, so its visibility is polled.
    QTRY_VERIFY_WITH_TIMEOUT(horizontal->isVisible(), kPatienceMs);
    // The range counts characters: 100 000 less the few that fit in the view. Counted in bytes,
    // the two-byte letters would bring it near 200 000.
    QVERIFY(horizontal->maximum() > 99'000 && horizontal->maximum() < 100'000);

    QTest::keyClick(view.get(), Qt::Key_End);
    QCOMPARE(horizontal->value(), horizontal->maximum());
    QVERIFY(darkPixels(painted(*view)) > 0);
    QTest::keyClick(view.get(), Qt::Key_Right);
    QCOMPARE(horizontal->value(), horizontal->maximum());
    QTest::keyClick(view.get(), Qt::Key_Home);
    QCOMPARE(horizontal->value(), 0);

    // Short content replaces the wide one, and the bars have to go away again.
    view->setLines(bufferOf({"0", "1"}));
    QTRY_VERIFY_WITH_TIMEOUT(!horizontal->isVisible(), kPatienceMs);
    QVERIFY(!view->verticalScrollBar()->isVisible());
  }

  // A text as a file gives it is measured from its line index where the line ends are all
  // alike: the widest line is the one that measuring every line finds, whatever the ends.
  void aFileTextIsAsWideAsItsWidestLine() {
    auto fromFile = shownView();
    auto lineByLine = shownView();
    QVERIFY(QTest::qWaitForWindowExposed(fromFile.get(), kPatienceMs));
    // Every line wider than the view, so that the scroll range tells one width from another.
    const auto digits = [](char digit, int count) { return std::string(count, digit); };
    const std::string wide = repeated("ю", 400);  // 800 bytes, 400 characters
    // In the first case 500 digits are wider than the 400 letters, though they take fewer bytes;
    // in the second the letters lose to 450 digits in the same way. Where the widest line has no
    // end, its 302 bytes are fewer than the 301 + 2 of the line before with its CR LF, so line
    // ends must not count towards the width.
    const struct {
      const char* name;
      std::string text;
    } cases[] = {
        {"CR LF throughout",
         digits('1', 300) + "\r\n" + digits('7', 500) + "\r\n" + wide + "\r\n1\r\n"},
        {"LF throughout", digits('1', 300) + "\n" + wide + "\n" + digits('7', 450) + "\n"},
        {"CR and LF alone", digits('1', 300) + "\r" + digits('7', 320) + "\n" + digits('8', 330)},
        {"mixed ends", digits('1', 300) + "\r\n" + digits('7', 320) + "\n" + digits('8', 310)},
        {"widest line last, without an end",
         digits('1', 300) + "\r\n" + digits('2', 301) + "\r\n" + digits('9', 302)},
        {"one character longer than the line before",
         digits('5', 300) + "\r\n" + digits('6', 301) + "\r\n" + digits('7', 299) + "\r\n"},
        {"one character longer, single line ends",
         digits('5', 300) + "\n" + digits('6', 301) + "\n" + digits('7', 299) + "\n"},
    };
    for (const auto& c : cases) {
      perceptron::LineBuffer adopted = perceptron::adoptLines(c.text);
      perceptron::LineBuffer appended;
      // The same lines, copied one at a time into a buffer that never saw the file's text. This
      // has to be done before the adopted buffer is moved into its view.
      for (int k = 0; k < adopted.size(); ++k) appended.append(adopted[k]);
      fromFile->setLines(std::move(adopted));
      lineByLine->setLines(std::move(appended));
      // Without a scroll range both maximums would be 0, and the comparison below would pass
      // whatever the widths.
      QVERIFY2(lineByLine->horizontalScrollBar()->maximum() > 0, c.name);
      QVERIFY2(fromFile->horizontalScrollBar()->maximum() ==
                   lineByLine->horizontalScrollBar()->maximum(),
               c.name);
    }
  }

  // Control characters are measured only once a line holds one; measured, they cut the piece
  // a line shows no shorter than the view is wide.
  void linesWithControlCharactersFillTheViewToItsEdge() {
    auto view = shownView();
    QVERIFY(QTest::qWaitForWindowExposed(view.get(), kPatienceMs));
    // The literal is split after each escape because a hex escape takes in every hex digit that
    // follows: "\x018" would be one escape, not \x01 and "8". The 200 repeats make 800 characters,
    // half of them control characters.
    view->setLines(
        bufferOf({repeated("\x01"
                           "8\x02"
                           "8",
                           200)}));
    const QImage image = painted(*view);
    // Stays -1 if nothing dark is painted, which fails the check at the end.
    int rightmost = -1;
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y).value() < 128) rightmost = std::max(rightmost, x);
    QVERIFY2(rightmost > image.width() - 12, qPrintable(QString::number(rightmost)));
  }

  // A view of generated lines reads, paints, scrolls and takes appends as a view holding the
  // same lines, and writes only the lines it is asked for.
  void generatedLinesReadAsHeldOnes() {
    // 300 lines alternate between two kinds of text, one with two-byte letters, and repeat 30 to
    // 36 times so that neighbours differ in width. Index 300 is the empty line, 302 the last.
    std::vector<std::string> texts;
    for (int k = 0; k < 300; ++k)
      texts.push_back(repeated(k % 2 ? "   -1,50000000000000E-003" : "ю1", 30 + k % 7));
    texts.push_back("");
    texts.push_back(repeated("widest ", 90));
    texts.push_back("last");
    perceptron::LineBuffer buffer;
    for (const std::string& text : texts) buffer.append(text);

    auto held = shownView();
    auto generated = shownView();
    QVERIFY(QTest::qWaitForWindowExposed(generated.get(), kPatienceMs));
    held->setLines(buffer);
    auto source = std::make_shared<ListedLines>(texts);
    generated->setGeneratedLines(source);
    // Lets pending paint events run, so that the counter includes what painting asks for.
    QCoreApplication::processEvents();
    // Out of 303 lines. This must come before lines() and toPlainText(), which need the text of
    // every line.
    QVERIFY(source->writes < 100);

    QCOMPARE(generated->lineCount(), held->lineCount());
    QVERIFY(generated->lines() == buffer);
    QCOMPARE(generated->toPlainText(), held->toPlainText());
    // 303 is one past the end, where both views must give the same answer.
    for (const int k : {0, 1, 150, 300, 301, 302, 303}) QCOMPARE(generated->line(k), held->line(k));
    QCOMPARE(generated->lineText(301), held->lineText(301));
    QCOMPARE(generated->lineOffset(302), held->lineOffset(302));
    QCOMPARE(generated->horizontalScrollBar()->maximum(), held->horizontalScrollBar()->maximum());
    QCOMPARE(generated->verticalScrollBar()->maximum(), held->verticalScrollBar()->maximum());
    QCOMPARE(painted(*generated), painted(*held));
    // Painted while it has the focus, each with its frame on the current line.
    QImage pictures[2];
    // The views take turns because only one window is active at a time; each picture is therefore
    // taken inside the loop, while its view still has the focus.
    for (TextView* view : {held.get(), generated.get()}) {
      view->activateWindow();
      view->setFocus(Qt::TabFocusReason);
      QTRY_VERIFY_WITH_TIMEOUT(view->hasFocus(), kPatienceMs);
      QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
      QTest::keyClick(view, Qt::Key_Up);
      view->selectAll();
      // The held view goes to slot 0, the generated one to slot 1.
      pictures[view == generated.get() ? 1 : 0] = painted(*view);
    }
    QCOMPARE(generated->currentLine(), held->currentLine());
    QCOMPARE(generated->selectedText(), held->selectedText());
    QCOMPARE(pictures[1], pictures[0]);

    held->append("after");
    generated->append("after");
    QCOMPARE(generated->toPlainText(), held->toPlainText());
    // Sets the source again so that clear() is tried on a view of generated lines, not only on one
    // that has taken an append.
    generated->setGeneratedLines(source);
    generated->clear();
    QCOMPARE(generated->lineCount(), 0);
    QCOMPARE(generated->toPlainText(), QString());
  }

  void newContentStartsAtTheTopAndEmptyViewsPaint() {
    auto view = shownView();
    QVERIFY(QTest::qWaitForWindowExposed(view.get(), kPatienceMs));
    // Each line is 40 × 25 = 1000 characters, so the content overflows the view both ways.
    for (int k = 0; k < 500; ++k) view->append(repeated("    1.00000000000000E+000", 40));
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    QScrollBar* vertical = view->verticalScrollBar();
    QVERIFY(vertical->value() > 0);
    QCOMPARE(vertical->value() + vertical->pageStep(), view->lineCount());
    // Ctrl+End goes to the end of the text sideways as well as down, which gives clear() two
    // positions to reset.
    QVERIFY(view->horizontalScrollBar()->value() > 0);

    view->clear();
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
    const QImage empty = painted(*view);
    // Every pixel is background: no text, highlight or frame remains.
    QCOMPARE(pixelsOf(empty, QColor(255, 255, 255)), empty.width() * empty.height());
    // With no lines there is no range to scroll, so the keys must leave the value at 0.
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    QCOMPARE(view->verticalScrollBar()->value(), 0);
  }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file.
REGISTER_UI_TEST(TextViewTest);

#include "text_view_test.moc"
