// SPDX-License-Identifier: GPL-3.0-or-later
// Files and list texts no user means to give the program: each ends in a clear message or a
// sound result, and leaves the perceptron and the files on disk as they were.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "harness/file_window_test.h"
#include "harness/ui_test_registry.h"
#include "storage/current_file.h"
#include "storage/text_encoding.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/text_view.h"

namespace {

// What a file can change in the perceptron: the fields and a few weights spread over the
// matrix, which the start-up fill has made all different.
struct StoredState {
  // The two counts and the name decide how much of the matrix is in use. The weights are therefore
  // sampled separately, including cells outside a small perceptron.
  std::string name;
  std::int32_t neurons = 0;
  std::int32_t axons = 0;
  std::array<double, 4> parameters{};
  // Index 0 is cell (1,1) and index 4 is the far corner (1000,1000). Both appear in the failure
  // text, so the order here must match of() and toString().
  std::array<double, 5> weights{};

  // Copies the values out, so a snapshot taken before a command is unaffected when the command
  // changes the live state.
  static StoredState of(const perceptron::PerceptronState& state) {
    return {state.PerceptronName,
            state.NeuronCount,
            state.AxonCount,
            {state.Delay, state.Slope, state.LearningRate, state.Accuracy},
            {state.Weights(1, 1), state.Weights(1, 2), state.Weights(2, 1), state.Weights(500, 3),
             state.Weights(1000, 1000)}};
  }
  // Compares the doubles exactly, with no tolerance: a refused file must not disturb even the last
  // bit of a sampled weight.
  friend bool operator==(const StoredState&, const StoredState&) = default;
};

// QCOMPARE finds this overload through the argument's type and frees the returned buffer itself.
// The name is cut to 40 bytes, not characters, so a Cyrillic name shows about half as many
// letters.
char* toString(const StoredState& s) {
  return QTest::toString(QStringLiteral("'%1' %2x%3 T=%4 a=%5 rate=%6 acc=%7 w11=%8 w1000=%9")
                             .arg(QString::fromStdString(s.name.substr(0, 40)))
                             .arg(s.neurons)
                             .arg(s.axons)
                             .arg(s.parameters[0])
                             .arg(s.parameters[1])
                             .arg(s.parameters[2])
                             .arg(s.parameters[3])
                             .arg(s.weights[0])
                             .arg(s.weights[4]));
}

// The standard fixes the output of std::mt19937 for a given seed, so a size and seed give the same
// bytes on any platform. The data rows below depend on that.
QByteArray randomBytes(int size, std::uint32_t seed) {
  std::mt19937 generator(seed);
  QByteArray bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// The second line of a file, as the program splits lines.
QByteArray secondLine(const QByteArray& bytes) {
  // Needs at least one line break in the bytes; with none, end would be -1 and bytes[end] out of
  // range. For "a\r\nb\nc", end is 1, begin moves from 2 to 3 past the LF of the pair, stop is 4
  // and the result is "b".
  qsizetype end = bytes.indexOf('\r');
  const qsizetype lf = bytes.indexOf('\n');
  if (end < 0 || (lf >= 0 && lf < end)) end = lf;
  qsizetype begin = end + 1;
  if (bytes[end] == '\r' && begin < bytes.size() && bytes[begin] == '\n') ++begin;
  qsizetype stop = begin;
  while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n') ++stop;
  return bytes.mid(begin, stop - begin);
}

// The first five lines of a file: the name and four numbers, with a decimal comma. The neuron
// count, the axon count and the weights follow, so tests append them to this.
const QByteArray kHeader = "Ormak-001\r\n0\r\n0\r\n1\r\n0,0001\r\n";

}  // namespace

class HostileInputTest : public FileWindowTest<FileCommandsHarness> {
  Q_OBJECT

 private:
  // A perceptron of three neurons and two axons, opened as a user would.
  void openThreeByTwo() {
    const QString file = path(QStringLiteral("three.prc"));
    // The counts 3 and 2 call for 3 * 2 = 6 weights. With the header's five lines the file has 13,
    // the number of lines checked after the failed Save As.
    QVERIFY(writeAll(file, kHeader + "3\r\n2\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"));
    open(file);
    QVERIFY(shown().isEmpty());
  }

 private slots:
  // Qt Test pairs this with the slot of the same name without _data and runs that slot once for
  // each row.
  void randomBytesAreRefusedByTheFirstNumberLine_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<bool>("nulInDelay");
    // Whether the second line holds a NUL follows from the seed and size together. Changing either
    // may need another value in the last column, which the test checks before opening the file.
    QTest::newRow("1 KB") << 1024 << 7u << false;
    QTest::newRow("1 KB, NUL in the delay line") << 1024 << 9u << true;
    QTest::newRow("1 MB, NUL in the delay line") << (1 << 20) << 12u << true;
  }
  void randomBytesAreRefusedByTheFirstNumberLine() {
    QFETCH(int, size);
    QFETCH(std::uint32_t, seed);
    QFETCH(bool, nulInDelay);
    const QByteArray bytes = randomBytes(size, seed);
    // These three checks concern the input, not the program: they stop the test if the generated
    // bytes no longer have the properties the case needs.
    QVERIFY(bytes.contains('\0'));
    QVERIFY(!perceptron::isValidUtf8(bytes.toStdString()));
    QCOMPARE(secondLine(bytes).contains('\0'), nulInDelay);
    const QString file = path(QStringLiteral("random.prc"));
    QVERIFY(writeAll(file, bytes));
    const StoredState before = StoredState::of(form_->state());
    const QString caption = form_->Label8->text();

    open(file);
    // A NUL byte cannot stand in the box's text; it shows as the replacement character.
    QString delay = QString::fromUtf8(secondLine(bytes));
    // Must come after the UTF-8 decoding, which keeps NUL as a character of its own; malformed
    // bytes have already become replacement characters by then.
    delay.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    QCOMPARE(shown(), QStringList{QStringLiteral("'") + delay +
                                  QStringLiteral("' is not a valid floating point value.")});
    QCOMPARE(StoredState::of(form_->state()), before);
    QCOMPARE(form_->Label8->text(), caption);
    QCOMPARE(readAll(file), bytes);
    QVERIFY(form_->Memo1->lineCount() > 1);
    // repaint() draws at once instead of queueing an event, so the random text is really painted
    // before the test ends.
    form_->Memo1->viewport()->repaint();
  }

  void aHundredMegabyteLineOpensWithoutASecondLine() {
    const QString file = path(QStringLiteral("one line.prc"));
    {
      // The inner scope closes the file, flushing its data, before the modification time is read
      // and the program opens it.
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      const QByteArray block(1 << 20, 'n');
      // 100 blocks of 1,048,576 bytes make a single line of 104,857,600 characters without a line
      // break.
      for (int i = 0; i < 100; ++i) QCOMPARE(out.write(block), block.size());
    }
    const QDateTime written = QFileInfo(file).lastModified();
    const StoredState before = StoredState::of(form_->state());

    open(file);
    // The missing second line is read as empty text, which is why the quotes in the message hold
    // nothing.
    QCOMPARE(shown(), QStringList{QStringLiteral("'' is not a valid floating point value.")});
    QCOMPARE(StoredState::of(form_->state()), before);
    QCOMPARE(form_->Memo1->lineCount(), 1);
    // line() returns no more than kMaxLineLength characters, although the view can scroll through
    // the whole line, as the next checks show.
    QCOMPARE(form_->Memo1->line(0), std::string(perceptron::TextList::kMaxLineLength, 'n'));
    // Scrolled to the end of the line and painted there.
    form_->Memo1->setFocus();
    QTest::keyClick(form_->Memo1, Qt::Key_End);
    // The bound is 99,999,000, a little under the line's length, so a scroll range cut to the
    // readable part of the line would fail here.
    QVERIFY(form_->Memo1->horizontalScrollBar()->value() > 100'000'000 - 1000);
    form_->Memo1->viewport()->repaint();
    // Size and modification time stand in for comparing the contents of so large a file.
    QCOMPARE(QFileInfo(file).size(), 100LL << 20);
    QCOMPARE(QFileInfo(file).lastModified(), written);
    QVERIFY(QFile::remove(file));
  }

  void countsBeyondTheMatrixAreNamedInTheMessage_data() {
    QTest::addColumn<QByteArray>("counts");
    QTest::addColumn<QString>("message");
    // The extreme values still fit a 32-bit integer, so they get past number parsing and meet the
    // range check. Multiplying such counts first would overflow.
    QTest::newRow("N = 2147483647") << QByteArray("2147483647\r\n2\r\n")
                                    << QStringLiteral(
                                           "Количество нейронов 2147483647 вне допустимого "
                                           "диапазона 0..1000.");
    // With both counts out of range only the neurons are named: the first bad count ends the
    // reading with a single message.
    QTest::newRow("N = M = 2147483647")
        << QByteArray("2147483647\r\n2147483647\r\n")
        << QStringLiteral("Количество нейронов 2147483647 вне допустимого диапазона 0..1000.");
    QTest::newRow("M = 2147483647")
        << QByteArray("1\r\n2147483647\r\n")
        << QStringLiteral("Количество аксонов 2147483647 вне допустимого диапазона 0..1000.");
    QTest::newRow("N = -2147483648")
        << QByteArray("-2147483648\r\n1\r\n")
        << QStringLiteral("Количество нейронов -2147483648 вне допустимого диапазона 0..1000.");
  }
  void countsBeyondTheMatrixAreNamedInTheMessage() {
    QFETCH(QByteArray, counts);
    QFETCH(QString, message);
    const QString file = path(QStringLiteral("counts.prc"));
    // Two weights follow the counts, so for the row with M = 2147483647 the refusal must come from
    // the count and not from the file running out.
    const QByteArray bytes = kHeader + counts + "0,5\r\n-3\r\n";
    QVERIFY(writeAll(file, bytes));
    const StoredState before = StoredState::of(form_->state());
    open(file);
    QCOMPARE(shown(), QStringList{message});
    QCOMPARE(StoredState::of(form_->state()), before);
    // This is the caption before any file is loaded. It differs from the loaded form "Перцептрон
    // 1x2" by the colon and by a Cyrillic letter between the zeros.
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон : 0х0"));
    QCOMPARE(readAll(file), bytes);
  }

  // The name is free text: kept whole in the perceptron and written back whole.
  void aMegabyteNameOpensAndIsSavedBackWhole() {
    std::string name;
    // The length is counted in UTF-8 bytes: "Сеть " takes 9 and "ormak " takes 6. The mixed widths
    // expose a name cut or converted at the wrong place, and the trailing space must survive too.
    for (int i = 0; name.size() < (1 << 20); ++i) name += i % 7 == 0 ? "Сеть " : "ormak ";
    const QString file = path(QStringLiteral("long name.prc"));
    const QByteArray bytes =
        QByteArray::fromStdString(name) + "\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n-3\r\n";
    QVERIFY(writeAll(file, bytes));

    open(file);
    QVERIFY(shown().isEmpty());
    QCOMPARE(form_->state().PerceptronName.size(), name.size());
    // QVERIFY prints no values, so a mismatch does not put two megabyte strings in the log; the
    // size comparison above gives the first hint.
    QVERIFY(form_->state().PerceptronName == name);
    QCOMPARE(form_->Label8->text(), QStringLiteral("Перцептрон 1x2"));
    // One line of name, four parameters, two counts and 1 * 2 weights make 9.
    QCOMPARE(form_->Memo1->lineCount(), 9);
    form_->Memo1->setFocus();
    QTest::keyClick(form_->Memo1, Qt::Key_End);
    form_->Memo1->viewport()->repaint();

    save();
    QVERIFY(shown().isEmpty());
    // Byte equality also covers the numbers and line ends: "0,0001" and "0,5" must come back in
    // the same spelling.
    QCOMPARE(readAll(file), bytes);
  }

  void aLongResultListIsReadOnlyAsFarAsTheNeurons() {
    openThreeByTwo();
    auto& state = form_->state();
    form_->Memo2->setPlainText(QStringLiteral("1\n2"));
    // The outputs are set directly, without running a computation first. The vector is used from
    // index 1, one element per neuron.
    state.OutputVector[1] = 2;
    state.OutputVector[2] = 6;
    state.OutputVector[3] = 4;
    QString result = QStringLiteral("4\n4\n4\n");
    // Starting at 3 brings the list to 10,000 lines. Reading even the fourth would raise a
    // message, so an empty shown() proves that the commands stop at the third.
    for (int i = 3; i < 10'000; ++i) result += QStringLiteral("not a number\n");
    form_->Memo4->setPlainText(result);

    press(Qt::Key_F10);
    QVERIFY(shown().isEmpty());
    // The difference is relative to the expected 4: (2 - 4) / 4 = -50%, (6 - 4) / 4 = 50% and (4 -
    // 4) / 4 = 0%.
    QCOMPARE(listLines(form_->Memo5),
             (QStringList{QStringLiteral("-50%"), QStringLiteral("50%"), QStringLiteral("0%")}));

    // With three neurons and two axons, column 3 and row 4 lie just past the part in use. Training
    // must leave them alone.
    const double outside[] = {state.Weights(1, 3), state.Weights(4, 1)};
    form_->RadioGroup2->setItemIndex(0);
    press(Qt::Key_F8);
    QVERIFY(shown().isEmpty());
    QCOMPARE(listLines(form_->Memo5),
             (QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("4")}));
    // The new outputs 3, 5 and 4 lie midway between the old outputs 2, 6, 4 and the expected 4.
    // The weights fit an equal share per axon divided by its input: 3 / 2 / 1 = 1.5, 5 / 2 / 2 =
    // 1.25 and 4 / 2 / 2 = 1.
    QCOMPARE(state.Weights(1, 1), 1.5);
    QCOMPARE(state.Weights(2, 2), 1.25);
    QCOMPARE(state.Weights(3, 2), 1.0);
    QCOMPARE(state.Weights(1, 3), outside[0]);
    QCOMPARE(state.Weights(4, 1), outside[1]);
    QCOMPARE(form_->Memo4->toPlainText(), result);
    QCOMPARE(listLines(form_->Memo2), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
  }

  // A command reads at most 4096 characters of a line: 4096 nines are beyond the double range
  // but within the extended one.
  void anInputLineThatIsNoNumberStopsCompute_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    // One character here is two UTF-16 units, so this row shows that the limit counts whole
    // characters: the message keeps 4096 emoji, not 2048, and splits none.
    const QString emoji = QStringLiteral("\U0001F600");
    // The overflow message carries no line number or list name, unlike the other two rows.
    QTest::newRow("100,000 digits")
        << QString(100'000, u'9') << QStringLiteral("Floating point overflow.");
    QTest::newRow("a NUL inside") << QStringLiteral("1") + QChar(u'\0') + QStringLiteral("2")
                                  << QStringLiteral(
                                         "'1\uFFFD2' is not a valid floating point value. "
                                         "Ошибка в строке 1 списка «Input».");
    QTest::newRow("5,000 characters beyond U+FFFF")
        << emoji.repeated(5000)
        << QStringLiteral("'") + emoji.repeated(perceptron::TextList::kMaxLineLength) +
               QStringLiteral(
                   "' is not a valid floating point value. Ошибка в строке 1 списка "
                   "«Input».");
  }
  void anInputLineThatIsNoNumberStopsCompute() {
    QFETCH(QString, line);
    QFETCH(QString, message);
    openThreeByTwo();
    auto& state = form_->state();
    state.OutputVector[1] = 7;
    const StoredState before = StoredState::of(state);
    form_->Memo2->setPlainText(line + QStringLiteral("\n1"));
    form_->Memo3->setPlainText(QStringLiteral("earlier output"));

    press(Qt::Key_F9);
    QCOMPARE(shown(), QStringList{message});
    QCOMPARE(StoredState::of(state), before);
    // The 7 set above is gone: a failed computation still leaves the output vector zeroed, while
    // the output list keeps its earlier text.
    for (int i = 0; i <= 3; ++i) QCOMPARE(state.OutputVector[i], 0.0);
    QCOMPARE(form_->Memo3->toPlainText(), QStringLiteral("earlier output"));
    QCOMPARE(form_->Memo2->toPlainText(), line + QStringLiteral("\n1"));
  }

  void aHundredThousandCharacterLineCrossesTheBufferWhole() {
    QString line;
    // Repeating digits make a missing or doubled piece visible. The line is far longer than the
    // 4096 characters a command reads as a number, yet copying must not shorten it.
    for (int i = 0; line.size() < 100'000; ++i) line += QString::number(i % 10);
    const QString text = QStringLiteral("1\n") + line + QStringLiteral("\n\n2,5");
    form_->Memo2->setPlainText(text);
    chooseVectorKind(1);
    press(Qt::Key_F3);
    QVERIFY(shown().isEmpty());
    // The file ends its last line with CRLF as well, while the list has LF between lines and none
    // at the end. The later comparison with text shows that reading adds no extra empty line.
    QCOMPARE(readAll(path(QStringLiteral("buff.txt"))),
             ("1\r\n" + line + "\r\n\r\n2,5\r\n").toUtf8());

    // Kind 1 took the text from Memo2; kind 3 directs it to Memo4, so the comparison sees what
    // came through the file and not the source list.
    chooseVectorKind(3);
    press(Qt::Key_F4);
    QVERIFY(shown().isEmpty());
    QCOMPARE(form_->Memo4->toPlainText(), text);
  }

  void aBufferFileThatIsAFolderIsNeitherWrittenNorRead() {
    QVERIFY(QDir(folderPath()).mkdir(QStringLiteral("buff.txt")));
    form_->Memo2->setPlainText(QStringLiteral("1\n2"));
    form_->Memo4->setPlainText(QStringLiteral("7"));

    chooseVectorKind(1);
    press(Qt::Key_F3);
    chooseVectorKind(3);
    press(Qt::Key_F4);
    // The order follows the keys: F3 fails to create the file, then F4 fails to open it.
    QCOMPARE(shown(), (QStringList{QStringLiteral("Cannot create file buff.txt: это папка."),
                                   QStringLiteral("Cannot open file buff.txt: это папка.")}));
    QCOMPARE(form_->Memo2->toPlainText(), QStringLiteral("1\n2"));
    QCOMPARE(form_->Memo4->toPlainText(), QStringLiteral("7"));
    QVERIFY(QFileInfo(path(QStringLiteral("buff.txt"))).isDir());
    // Listing hidden entries too shows that the failed write left no temporary file beside the
    // folder; the next check looks inside it.
    QCOMPARE(QDir(folderPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("buff.txt")});
    QVERIFY(QDir(path(QStringLiteral("buff.txt")))
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  }

  // The user's case: the folder vanished after the name was chosen in the dialog.
  void saveAsIntoAFolderThatVanishedCannotCreateTheFile() {
    openThreeByTwo();
    const StoredState before = StoredState::of(form_->state());
    const QString vanishing = path(QStringLiteral("vanishing"));
    QVERIFY(QDir().mkdir(vanishing));
    const QString target = vanishing + QStringLiteral("/saved.prc");
    // The callback holds its own copy of the path and removes the folder before the write is
    // attempted.
    saveAs(target, [vanishing] { QDir(vanishing).removeRecursively(); });
    QCOMPARE(shown(), QStringList{QStringLiteral("Cannot create file ") + target +
                                  QStringLiteral(": нет такого файла или папки.")});
    QCOMPARE(StoredState::of(form_->state()), before);
    // The choice made in the dialog is already recorded as the file's origin, even though writing
    // then failed.
    QCOMPARE(form_->currentFile().FileOrigin, perceptron::CurrentFile::kSaveDialog);
    QCOMPARE(form_->Memo1->lineCount(), 13);
    // Saving must report the missing folder, not create it again.
    QVERIFY(!QFileInfo::exists(vanishing));
    QCOMPARE(QDir(folderPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("three.prc")});
  }
};

REGISTER_UI_TEST(HostileInputTest);

#include "hostile_input_test.moc"
