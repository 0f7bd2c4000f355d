// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/perceptron_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"
#include "storage/current_file.h"
#include "storage/perceptron_file.h"
#include "tests/storage/temporary_folder.h"
#include "tests/support/failure.h"
#include "tests/support/malformed_files.h"
#include "tests/support/memory_text_list.h"
#include "tests/support/state_assertions.h"

namespace perceptron {
namespace {

using testing::copyOf;
using testing::expectEachRefused;
using testing::failsWith;
using testing::fillDistinctWeights;
using testing::MalformedFile;
using testing::MemoryTextList;
using testing::ormakWithLine;
using testing::readBytes;
using testing::sameStoredState;
using testing::TemporaryFolder;
using testing::writeBytes;

// Saves perceptrons to files, opens them again and checks both the bytes on disk and the state in
// memory. ormak and twoByThree fill small known states, and kOrmakFile is the text of the first.
// Opening goes from the file into the map, a list of text lines, and from there into the state.
// The tests rely on that order: a text that does not parse stays visible in the map, while the
// state keeps its old values.
void ormak(PerceptronState& state) {
  state.PerceptronName = "Ormak-001";
  state.Delay = 0;
  state.Slope = 0;
  state.LearningRate = 1;
  state.Accuracy = 0.0001;
  state.NeuronCount = 1;
  state.AxonCount = 2;
  state.Weights(1, 1) = 0.5;
  state.Weights(1, 2) = -3;
}

// "two by three": T 0.5, alpha -0.25, rate 0.01, accuracy 1e-6 and the given weights.
void twoByThree(PerceptronState& s, const double (&weights)[2][3]) {
  s.PerceptronName = "two by three";
  s.Delay = 0.5;
  s.Slope = -0.25;
  s.LearningRate = 0.01;
  s.Accuracy = 1e-6;
  s.NeuronCount = 2;
  s.AxonCount = 3;
  // The state's weights count from 1 and the array from 0, so row 2, column 1 comes from
  // weights[1][0].
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) s.Weights(i, j) = weights[i - 1][j - 1];
}

// Name, delay, slope, rate, accuracy, neuron count and axon count take the first seven lines; the
// weights follow row by row, here 0,5 and -3 for one neuron with two axons.
const char kOrmakFile[] = "Ormak-001\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n-3\r\n";

class PerceptronFileTest : public ::testing::Test {
 protected:
  // Runs before each test, so a test that changes the separator need not set it back.
  void SetUp() override { setDecimalSeparator(','); }

  std::unique_ptr<PerceptronState> state = std::make_unique<PerceptronState>();
  MemoryTextList map;
  CurrentFile file;
  TemporaryFolder folder;
};

TEST_F(PerceptronFileTest, SaveAsThenOpenReproducesTheFileByteForByte) {
  const struct Case {
    const char* name;
    char separator;
    // Run twice for each case, once on a new state to be saved and once on the state expected
    // after opening.
    std::function<void(PerceptronState&)> build;
    std::string bytes;
  } cases[] = {
      {"nine-line example under a comma", ',', ormak, kOrmakFile},
      {"nine-line example under a full stop", '.', ormak,
       "Ormak-001\r\n0\r\n0\r\n1\r\n0.0001\r\n1\r\n2\r\n0.5\r\n-3\r\n"},
      {"start-up state", ',', [](PerceptronState&) {}, "\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"},
      {"2 x 3, row 2 column 1 on line 11", ',',
       [](PerceptronState& s) {
         twoByThree(s, {{11, 12, 13}, {21.5, 22, -23}});
       },
       "two by three\r\n0,5\r\n-0,25\r\n0,01\r\n1E-6\r\n2\r\n3\r\n"
       "11\r\n12\r\n13\r\n21,5\r\n22\r\n-23\r\n"},
      {"name with blanks and Cyrillic letters", ',',
       [](PerceptronState& s) {
         s.PerceptronName = "  Сеть для  распознавания №2 ";
         s.NeuronCount = 1;
         s.AxonCount = 1;
         s.Weights(1, 1) = 7;
       },
       "  Сеть для  распознавания №2 \r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n7\r\n"},
      {"name longer than a list line", ',',
       [](PerceptronState& s) { s.PerceptronName = std::string(5000, 'n'); },
       std::string(5000, 'n') + "\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the save, since the numbers are written with the separator in force.
    setDecimalSeparator(c.separator);
    auto original = std::make_unique<PerceptronState>();
    c.build(*original);
    const std::string first = folder.file("first.prc");
    saveAsPerceptronFile(*original, map, file, first);
    EXPECT_EQ(readBytes(first), c.bytes);

    auto reopened = std::make_unique<PerceptronState>();
    // Opening changes only the weights within the file's size. The expected state therefore starts
    // from the same filled weights and has the case built on top, instead of starting from zeros.
    fillDistinctWeights(*reopened);
    auto expected = copyOf(*reopened);
    c.build(*expected);
    openPerceptronFile(*reopened, map, file, first);
    EXPECT_TRUE(sameStoredState(*expected, *reopened));

    const std::string second = folder.file("second.prc");
    // Saving what was opened gives the same bytes again, so nothing the file holds is lost on the
    // way through memory.
    saveAsPerceptronFile(*reopened, map, file, second);
    EXPECT_EQ(readBytes(second), c.bytes);
  }
}

TEST_F(PerceptronFileTest, TheWeightOfRowTwoColumnOneIsOnLineEleven) {
  state->NeuronCount = 2;
  state->AxonCount = 3;
  state->Weights(2, 1) = 42;
  writePerceptronText(*state, map);
  // Seven header lines and 2 * 3 weights make 13.
  ASSERT_EQ(map.lineCount(), 13);
  // The map counts from 0. Seven header lines and the three weights of row 1 come first, so row 2,
  // column 1 is the eleventh line, index 10.
  EXPECT_EQ(map.line(10), "42");
}

TEST_F(PerceptronFileTest, LineEndsInTheNameAreSavedAsBlanks) {
  ormak(*state);
  // Each CR or LF becomes one blank, so the CR LF pair leaves two. Written as they are, they would
  // split the name and move the numbers to the wrong lines.
  state->PerceptronName = "first\nsecond\r\nthird";
  const std::string path = folder.file("name.prc");
  saveAsPerceptronFile(*state, map, file, path);
  EXPECT_EQ(readBytes(path),
            "first second  third\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n-3\r\n");
}

TEST_F(PerceptronFileTest, TextGoesThroughTheMapInOneBulkCallEachWay) {
  ormak(*state);
  writePerceptronText(*state, map);
  // One call for the whole text; a call for each line would count 9 here.
  EXPECT_EQ(map.bulkWrites, 1);
  EXPECT_EQ(map.lineCount(), 9);

  auto read = std::make_unique<PerceptronState>();
  readPerceptronText(*read, map);
  EXPECT_EQ(map.bulkReads, 1);
  EXPECT_TRUE(sameStoredState(*state, *read));
}

TEST_F(PerceptronFileTest, ReadingABadMapChangesNothing) {
  fillDistinctWeights(*state);
  const auto before = copyOf(*state);
  // The bad value is the last weight, so the lines before it have already been read without error
  // when the failure comes. Storing values while parsing would leave a mixture behind.
  MemoryTextList bad = {"new name", "1", "2", "3", "4", "1", "2", "5", "x"};
  EXPECT_THROW(readPerceptronText(*state, bad), ConversionError);
  EXPECT_TRUE(sameStoredState(*before, *state));
}

TEST_F(PerceptronFileTest, OpeningASmallFileLeavesTheWeightsOutsideItsCorner) {
  fillDistinctWeights(*state);
  auto expected = copyOf(*state);
  ormak(*expected);
  const std::string path = folder.file("ormak.prc");
  writeBytes(path, kOrmakFile);
  openPerceptronFile(*state, map, file, path);
  EXPECT_TRUE(sameStoredState(*expected, *state));
  // The filling pattern is row * 10000 + column + 0.25: row 1, column 3 holds 10003.25 and row 2,
  // column 1 holds 20001.25. Both lie outside the 1 x 2 corner the file covers.
  EXPECT_EQ(state->Weights(1, 3), 10003.25);
  EXPECT_EQ(state->Weights(2, 1), 20001.25);
}

// One neuron with two axons needs nine lines; what follows them is not read as numbers, so even a
// line of words does no harm.
TEST_F(PerceptronFileTest, VariantsOfTheFileThatStillOpen) {
  const struct Case {
    const char* name;
    std::string bytes;
    std::string expectedName;
  } cases[] = {
      {"CR only", "Ormak-001\r0\r0\r1\r0,0001\r1\r2\r0,5\r-3\r", "Ormak-001"},
      {"LF only", "Ormak-001\n0\n0\n1\n0,0001\n1\n2\n0,5\n-3\n", "Ormak-001"},
      {"no end after the last line", "Ormak-001\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n-3",
       "Ormak-001"},
      {"lines after the last weight", std::string(kOrmakFile) + "9\r\nnot a number\r\n",
       "Ormak-001"},
      {"Windows-1251 name",
       "\xD1\xE5\xF2\xFC \xB9"
       "1\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n-3\r\n",
       "Сеть №1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new state for each case, so a variant that failed to load could not pass with values from
    // the one before.
    auto opened = std::make_unique<PerceptronState>();
    auto expected = std::make_unique<PerceptronState>();
    ormak(*expected);
    // Without its line end or the extra lines the content is the same, so the name is the one
    // field that differs between cases.
    expected->PerceptronName = c.expectedName;
    const std::string path = folder.file("variant.prc");
    writeBytes(path, c.bytes);
    openPerceptronFile(*opened, map, file, path);
    EXPECT_TRUE(sameStoredState(*expected, *opened));
  }
}

// A perceptron saved on a system with one separator opens on a system with the other, and
// saving it there again under the first gives the same bytes.
TEST_F(PerceptronFileTest, AFileOpensUnderTheOtherSeparator) {
  const auto withFractions = [](PerceptronState& s) {
    // Two thirds as its fifteen digits read back.
    twoByThree(s, {{1.125, -12, 13.5}, {21.5, 0.666666666666667, -2.5e-7}});
  };
  const std::string twoByThreeComma =
      "two by three\r\n0,5\r\n-0,25\r\n0,01\r\n1E-6\r\n2\r\n3\r\n"
      "1,125\r\n-12\r\n13,5\r\n21,5\r\n0,666666666666667\r\n-2,5E-7\r\n";
  const struct Case {
    const char* name;
    std::function<void(PerceptronState&)> build;
    std::string commaBytes;
  } cases[] = {
      {"nine-line example", ormak, kOrmakFile},
      {"2 x 3 with fractions", withFractions, twoByThreeComma},
  };
  for (const auto& c : cases) {
    // Both directions are tried: written with a comma and opened under a full stop, then the
    // reverse.
    for (const char written : {',', '.'}) {
      const char opened = written == ',' ? '.' : ',';
      SCOPED_TRACE(std::string(c.name) + ", written under " + written + ", opened under " + opened);
      std::string bytes = c.commaBytes;
      // The names contain no comma, so the replacement touches nothing but decimal separators.
      std::replace(bytes.begin(), bytes.end(), ',', written);
      const std::string path = folder.file("travelled.prc");
      writeBytes(path, bytes);

      setDecimalSeparator(opened);
      auto reopened = std::make_unique<PerceptronState>();
      fillDistinctWeights(*reopened);
      auto expected = copyOf(*reopened);
      c.build(*expected);
      openPerceptronFile(*reopened, map, file, path);
      EXPECT_TRUE(sameStoredState(*expected, *reopened));

      // Back to the separator of the first file before saving; under the other one the bytes could
      // not match.
      setDecimalSeparator(written);
      const std::string again = folder.file("again.prc");
      saveAsPerceptronFile(*reopened, map, file, again);
      EXPECT_EQ(readBytes(again), bytes);
    }
  }
}

// The map shows the text as the perceptron holds it: a Windows-1251 name line decoded.
TEST_F(PerceptronFileTest, TheMapShowsAWindows1251NameDecoded) {
  // Two literals, because a hexadecimal escape takes in the digits that follow it: the 1 would
  // otherwise become part of the last escape.
  const std::string name1251 =
      "\xD1\xE5\xF2\xFC \xB9"
      "1";
  for (const bool parses : {true, false}) {
    SCOPED_TRACE(parses ? "file that opens" : "file that does not parse");
    const std::string path = folder.file("cp1251.prc");
    writeBytes(path, name1251 + "\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n" +
                         (parses ? "-3" : "x") + "\r\n");
    const auto open = [&] { openPerceptronFile(*state, map, file, path); };
    if (parses)
      open();
    else
      EXPECT_TRUE(failsWith<ConversionError>(open, "'x' is not a valid floating point value"));
    // Holds for the refused file as well, because the map receives the decoded text before the
    // numbers are parsed.
    EXPECT_EQ(map.line(0), "Сеть №1");
    EXPECT_EQ(map.lineCount(), 9);
    EXPECT_EQ(map.line(1), "0");
    EXPECT_EQ(map.line(8), parses ? "-3" : "x");
  }
  // The name comes from the first pass; the refused file of the second pass left it in place.
  EXPECT_EQ(state->PerceptronName, "Сеть №1");
}

TEST_F(PerceptronFileTest, AFileThatDoesNotParseChangesNothing) {
  // A missing line reads as empty text. An empty file therefore fails at the delay, as the name
  // accepts anything, and a file cut after the rate fails at the accuracy. Lines are judged in
  // order: with the neuron count 1001 the range error comes before the bad axon count is looked
  // at.
  const MalformedFile cases[] = {
      {"empty file", "", "'' is not a valid floating point value"},
      {"header cut after the rate", "Ormak-001\r\n0\r\n0\r\n1\r\n",
       "'' is not a valid floating point value"},
      {"last weight missing", "Ormak-001\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n",
       "'' is not a valid floating point value"},
      {"bad delay", ormakWithLine(1, "abc"), "'abc' is not a valid floating point value"},
      {"bad accuracy", ormakWithLine(4, "0,0001x"),
       "'0,0001x' is not a valid floating point value"},
      {"last weight with both separators", ormakWithLine(8, "-3,5.0"),
       "'-3,5.0' is not a valid floating point value"},
      {"accuracy with two full stops", ormakWithLine(4, "0.000.1"),
       "'0.000.1' is not a valid floating point value"},
      {"weight beyond the double range", ormakWithLine(8, "1E400"), "Floating point overflow"},
      {"fractional neuron count", ormakWithLine(5, "1,5"), "'1,5' is not a valid integer value"},
      {"empty axon count", ormakWithLine(6, ""), "'' is not a valid integer value"},
      {"neuron count 1001", ormakWithLine(5, "1001"),
       "Количество нейронов 1001 вне допустимого диапазона 0..1000"},
      {"axon count -1", ormakWithLine(6, "-1"),
       "Количество аксонов -1 вне допустимого диапазона 0..1000"},
      {"bad neuron count before a bad axon count", "x\r\n0\r\n0\r\n1\r\n0,0001\r\n1001\r\nbad\r\n",
       "Количество нейронов 1001 вне допустимого диапазона 0..1000"},
  };
  fillDistinctWeights(*state);
  // The header values differ from those in the files, so a field stored before the refusal would
  // be noticed.
  state->PerceptronName = "before";
  state->Delay = 1.5;
  state->Slope = 2.5;
  state->LearningRate = 3.5;
  state->Accuracy = 4.5;
  state->NeuronCount = 3;
  state->AxonCount = 4;
  const std::string path = folder.file("bad.prc");
  expectEachRefused(
      cases, *state,
      [&](const MalformedFile& c) {
        writeBytes(path, c.bytes);
        openPerceptronFile(*state, map, file, path);
      },
      [&](const MalformedFile& c) {
        // The map still shows the loaded text.
        EXPECT_EQ(map.lineCount(),
                  static_cast<int>(std::count(c.bytes.begin(), c.bytes.end(), '\n')));
        EXPECT_EQ(map.line(0), c.bytes.substr(0, c.bytes.find('\r')));
      });
}

TEST_F(PerceptronFileTest, AFileThatCannotBeReadEmptiesTheMapAndChangesNothing) {
  fillDistinctWeights(*state);
  ormak(*state);
  const auto before = copyOf(*state);
  const struct Case {
    std::string path;
    std::string reason;
  } cases[] = {{folder.file("missing.prc"), ": нет такого файла или папки"},
               {folder.path().string(), ": это папка"}};
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    // The map is filled again for each path, so that finding it empty afterwards is the work of
    // that failed open.
    map.setLines(testing::lineBufferOf({"old", "text"}));
    EXPECT_TRUE(failsWith<FileError>([&] { openPerceptronFile(*state, map, file, path); },
                                     "Cannot open file " + path + reason));
    // The state stays although the map is emptied: after a failed read there is no text to show,
    // but the perceptron in memory is still valid.
    EXPECT_TRUE(sameStoredState(*before, *state));
    EXPECT_EQ(map.lineCount(), 0);
  }
}

}  // namespace
}  // namespace perceptron
