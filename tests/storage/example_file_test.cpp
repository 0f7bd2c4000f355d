// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/example_file.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/messages.h"
#include "tests/support/gzip_text.h"
#include "tests/storage/temporary_folder.h"

namespace perceptron {
namespace {

using testing::gzipped;
using testing::TemporaryFolder;

// Returns the text of the refusal so that the cases can compare it whole. Only a PerceptronError
// is caught; an exception of another type fails the test by itself. Input that parses gives "no
// error", which then shows up in the comparison. The name "set.csv" is fixed here, so each
// expected message has to carry it.
std::string failureOf(std::string_view bytes, int targetColumns) {
  try {
    parseExampleText(bytes, "set.csv", targetColumns);
  } catch (const PerceptronError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ExampleFile, ReadsEveryFormOfTheSameSet) {
  const std::string utf8Header = "вход 1,вход 2,класс\n";
  // Each text spells the same two examples, inputs 0.5 and -2 with label 1, then 3 and 40 with
  // label 0, so one set of expectations below serves them all. In the first case 40 is written as
  // 4e1.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"comma, no header", "0.5,-2,1\n3,4e1,0\n"},
      {"comma with header and CR LF", "x,y,label\r\n0.5,-2,1\r\n3,40,0\r\n"},
      {"semicolon, decimal comma", "0,5;-2;1\n3;40;0\n"},
      {"tab, decimal comma and full stop", "0,5\t-2\t1\n3.0\t40\t0\n"},
      {"spaces, quotes and blank lines", "\n \"0.5\" , -2 ,1\n\n  \n3,40,0"},
      {"UTF-8 header with a byte order mark", "\xEF\xBB\xBF" + utf8Header + "0.5,-2,1\n3,40,0\n"},
      {"Windows-1251 header", "\xE2\xF5\xEE\xE4;\xEA\xEB\xE0\xF1\xF1;y\n0,5;-2;1\n3;40;0\n"},
      {"gzip", gzipped("x,y,label\n0.5,-2,1\n3,40,0\n")},
      // As cat joins two gzip files, and as bgzip writes: one member after the other.
      {"two gzip members", gzipped("x,y,label\n0.5,-2,1\n") + gzipped("3,40,0\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExampleSet set = parseExampleText(c.bytes, "set.csv", 0);
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.inputCount, 2);
    // Labels 1 and 0 give two classes, the largest label plus one.
    EXPECT_EQ(set.targetCount, 2);
    // The inputs lie row after row in one vector: input j of example r is at r * inputCount + j,
    // so 3 stands at index 2.
    EXPECT_EQ(set.inputs, (std::vector<double>{0.5, -2, 3, 40}));
    EXPECT_EQ(set.labels, (std::vector<int>{1, 0}));
    EXPECT_TRUE(set.targets.empty());
  }
}

TEST(ExampleFile, TargetColumnsAndClassCount) {
  // Two target columns take the last two of the four cells in a row, which leaves two inputs. The
  // targets are laid out row after row like the inputs, and no labels are formed.
  const ExampleSet targets = parseExampleText("1,2,0.25,-1\n3,4,0.5,1\n", "set.csv", 2);
  EXPECT_EQ(targets.inputCount, 2);
  EXPECT_EQ(targets.targetCount, 2);
  EXPECT_EQ(targets.targets, (std::vector<double>{0.25, -1, 0.5, 1}));
  EXPECT_FALSE(targets.hasLabels());

  // The classes run up to the largest label, also when a class between has no example.
  const ExampleSet labels = parseExampleText("1,4\n2,0\n", "set.csv", 0);
  EXPECT_EQ(labels.targetCount, 5);
}

TEST(ExampleFile, BadCellsAndBoundsNameTheFileLineAndColumn) {
  std::string wide;
  for (int j = 0; j < 1001; ++j) wide += "0,";
  // The last cell is the label, so 1001 zeros before it make 1002 columns and 1001 inputs.
  wide += "1\n";
  std::string broken = gzipped("1,2,0\n3,4,1\n");
  // A gzip member ends in eight bytes of checksum and length. Cutting six leaves the packed data
  // whole but its trailer incomplete, and that alone must count as damage.
  broken.resize(broken.size() - 6);
  struct Case {
    const char* name;
    std::string bytes;
    int targetColumns;
    std::string message;
  } cases[] = {
      {"a word in a data line", "x,y,c\n1,2,0\n1,abc,1\n", 0,
       messages::exampleCellNotNumber("set.csv", "3", "2", "abc")},
      {"an empty cell", "1,2,0\n1,,1\n", 0,
       messages::exampleCellNotNumber("set.csv", "2", "2", "")},
      {"a decimal comma under the comma delimiter", "1,2,0\n1,2,5,1\n", 0,
       messages::exampleColumnCount("set.csv", "2", "4", "3")},
      {"beyond the double range", "1,2,0\n1e999,2,1\n", 0,
       messages::exampleCellOutOfRange("set.csv", "2", "1", "1e999")},
      {"a fractional label", "1,2,0\n1,2,1.5\n", 0,
       messages::exampleLabelInvalid("set.csv", "2", "3", "1.5")},
      {"a negative label", "1,2,-1\n", 0, messages::exampleLabelInvalid("set.csv", "1", "3", "-1")},
      {"a label of 1000", "1,2,1000\n", 0,
       messages::exampleLabelInvalid("set.csv", "1", "3", "1000")},
      {"a short line", "1,2,0\n\n1,2\n", 0, messages::exampleColumnCount("set.csv", "3", "2", "3")},
      {"a header only", "x,y,c\n", 0, messages::exampleFileEmpty("set.csv")},
      {"nothing", "", 0, messages::exampleFileEmpty("set.csv")},
      {"one column", "1\n2\n", 0, messages::exampleFileTooFewColumns("set.csv", "1", "2")},
      {"no input beside the targets", "1,2\n", 2,
       messages::exampleFileTooFewColumns("set.csv", "2", "3")},
      {"1001 inputs", wide, 0, messages::exampleInputsOutOfRange("set.csv", "1001")},
      {"damaged gzip", broken, 0, messages::exampleFileDamaged("set.csv")},
      {"bytes after the gzip stream", gzipped("1,2,0\n3,4,1\n") + "5,6,0\n", 0,
       messages::exampleFileDamaged("set.csv")},
      {"a damaged second gzip member", gzipped("1,2,0\n") + broken, 0,
       messages::exampleFileDamaged("set.csv")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing the whole message checks the kind of refusal and its place at once.
    EXPECT_EQ(failureOf(c.bytes, c.targetColumns), c.message);
  }
}

// Classes by name: in the order of their first appearance, in either encoding, up to a thousand.
TEST(ExampleFile, ClassNames) {
  // A label is the index of its name in the names. In the second case a name in the second row
  // turns the numbers into names as well: "1" came first and becomes class 0, "Б" class 1 and "0"
  // class 2, so the rows read 0, 1, 2, 0. With numbers alone the labels keep their values and
  // there are no names. With target columns the names come from the last cells of the header.
  struct Case {
    const char* name;
    std::string bytes;
    int targetColumns;
    std::vector<std::string> names;
    std::vector<int> labels;
  } cases[] = {
      {"names", "1,2,кошка\n3,4,А\n5,6,кошка\n", 0, {"кошка", "А"}, {0, 1, 0}},
      {"numbers before the first name",
       "1,2,1\n3,4,Б\n5,6,0\n7,8,1\n",
       0,
       {"1", "Б", "0"},
       {0, 1, 2, 0}},
      {"a header above numbered classes names none", "x,y,класс\n1,2,1\n3,4,0\n", 0, {}, {1, 0}},
      {"Windows-1251", "1;2;\xC0\n3;4;\xEA\xEE\xF8\xEA\xE0\n", 0, {"А", "кошка"}, {0, 1}},
      {"a header naming the target columns",
       "x,y,кошка,собака\n1,2,1,0\n",
       2,
       {"кошка", "собака"},
       {}},
      {"a header in Windows-1251", "x;\xC0;\xC1\n1;1;0\n", 2, {"А", "Б"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExampleSet set = parseExampleText(c.bytes, "set.csv", c.targetColumns);
    EXPECT_EQ(set.classNames, c.names);
    EXPECT_EQ(set.labels, c.labels);
    // Without names the class count comes from the largest label, so it is compared with the names
    // only where there are some.
    if (!c.names.empty()) {
      EXPECT_EQ(set.targetCount, static_cast<int>(c.names.size()));
    }
  }

  // Every row brings a new name, so the text stands exactly at the bound on classes and one
  // further name, added below, goes over it.
  std::string thousand;
  for (int k = 0; k < 1000; ++k) thousand += "1,класс " + std::to_string(k) + "\n";
  const ExampleSet many = parseExampleText(thousand, "set.csv", 0);
  ASSERT_EQ(many.targetCount, 1000);
  EXPECT_EQ(many.classNames[999], "класс 999");
  EXPECT_EQ(many.labels[999], 999);
  EXPECT_EQ(failureOf(thousand + "1,ещё один\n", 0),
            messages::exampleTargetsOutOfRange("set.csv", "1001"));
  // Once classes have names, an empty cell is still no name, and a number that could not be a
  // label, such as 2.5, is not taken for one either.
  EXPECT_EQ(failureOf("1,2,А\n1,2,\n", 0), messages::exampleLabelInvalid("set.csv", "2", "3", ""));
  EXPECT_EQ(failureOf("1,2,А\n1,2,2.5\n", 0),
            messages::exampleLabelInvalid("set.csv", "2", "3", "2.5"));
}

// The test set is taken by value because takeClassesOf writes into it: the change stays in this
// copy, and a freshly parsed set can be passed directly.
std::string classFailure(const ExampleSet& training, ExampleSet test) {
  try {
    takeClassesOf(training, test, "test.csv");
  } catch (const PerceptronError& error) {
    return error.what();
  }
  return "no error";
}

// A test file's classes are the training file's, matched by name; one it never had is refused
// where it first stands.
TEST(ExampleFile, ATestFileTakesTheTrainingClasses) {
  // The training order gives А class 0, Б class 1 and В class 2.
  const ExampleSet training = parseExampleText("1,А\n2,Б\n3,В\n", "set.csv", 0);
  // Parsed by itself this file numbers В as 0 and А as 1. Taking the training classes turns the
  // labels into 2 and 0 and raises the class count from two to three, although Б has no example
  // here.
  ExampleSet test = parseExampleText("x,c\n1,В\n2,А\n", "test.csv", 0);
  takeClassesOf(training, test, "test.csv");
  EXPECT_EQ(test.labels, (std::vector<int>{2, 0}));
  EXPECT_EQ(test.targetCount, 3);
  EXPECT_EQ(test.classNames, training.classNames);
  // Windows-1251 beside UTF-8: the same names.
  ExampleSet encoded = parseExampleText("1;\xC1\n", "test.csv", 0);
  // On its own the file's only class is 0; matched by name with Б of the training set it becomes
  // 1.
  takeClassesOf(training, encoded, "test.csv");
  EXPECT_EQ(encoded.labels, (std::vector<int>{1}));

  EXPECT_EQ(classFailure(training, parseExampleText("x,c\n1,А\n\n2,Г\n3,Г\n", "test.csv", 0)),
            messages::exampleClassUnknown("test.csv", "4", "Г"));
  const ExampleSet numbered = parseExampleText("1,0\n2,1\n", "set.csv", 0);
  EXPECT_EQ(classFailure(numbered, parseExampleText("1,1\n2,кошка\n", "test.csv", 0)),
            messages::exampleClassUnknown("test.csv", "2", "кошка"));
  // When both sides have plain numbers the label stays as it is, and no names appear.
  ExampleSet byNumber = parseExampleText("1,1\n", "test.csv", 0);
  takeClassesOf(numbered, byNumber, "test.csv");
  EXPECT_EQ(byNumber.labels, (std::vector<int>{1}));
  EXPECT_TRUE(byNumber.classNames.empty());
}

// A first line is a header only when none of its cells reads as a number, so a typo in the
// first data row is caught as in any other row.
TEST(ExampleFile, AFirstLineWithANumberIsData) {
  struct Case {
    const char* name;
    std::string bytes;
    int targetColumns;
    std::string message;
  } cases[] = {
      {"a word in the first row", "1,x,0\n3,4,1\n5,6,0\n", 0,
       messages::exampleCellNotNumber("set.csv", "1", "2", "x")},
      {"nan in the first row", "1,2,nan\n3,4,1\n", 1,
       messages::exampleCellNotNumber("set.csv", "1", "3", "nan")},
      {"names and a number", "x,y,1\n3,4,1\n", 0,
       messages::exampleCellNotNumber("set.csv", "1", "1", "x")},
      {"a number beyond the range is a number", "x,1e999,c\n3,4,1\n", 0,
       messages::exampleCellNotNumber("set.csv", "1", "1", "x")},
      {"a header with fewer columns", "\nx,y\n1,2,0\n", 0,
       messages::exampleHeaderColumnCount("set.csv", "3", "3", "2")},
      {"a header with more columns", "x,y,z,c\n\n1,2,0\n", 0,
       messages::exampleHeaderColumnCount("set.csv", "3", "3", "4")},
      {"a header of 2000 names", std::string(1999, ',') + "\n", 0,
       messages::exampleInputsOutOfRange("set.csv", "1999")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureOf(c.bytes, c.targetColumns), c.message);
  }
  // Quotes do not make a name anything else, so the first line is a header and only the second is
  // an example.
  const ExampleSet named = parseExampleText("\"x\",y,class\n1,2,0\n", "set.csv", 0);
  EXPECT_EQ(named.size(), 1u);
}

// The lines are numbered as the line files number them, whatever ends them, and a line longer
// than a block of the line-end search is found whole.
TEST(ExampleFile, LinesAreNumberedByEveryKindOfEnd) {
  std::string longRow;
  // Each cell takes six characters, so the row has 594 and ends in a comma, ready for the label as
  // column 100.
  for (int k = 0; k < 99; ++k) longRow += "0.125,";
  struct Case {
    const char* name;
    std::string bytes;
    std::string line;
    std::string column;
  } cases[] = {
      {"LF", "1,2,0\n1,x,1\n", "2", "2"},
      {"CR", "1,2,0\r1,x,1", "2", "2"},
      {"CR LF and a blank line", "1,2,0\r\n\r\n1,x,1\r\n", "3", "2"},
      {"LF CR is two ends", "1,2,0\n\r1,x,1", "3", "2"},
      {"long lines",
       longRow + "0\r\n" + longRow + "0\n" + longRow.substr(0, longRow.size() - 6) + "x,0\n", "3",
       "99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = failureOf(c.bytes, 0);
    EXPECT_EQ(message, messages::exampleCellNotNumber("set.csv", c.line, c.column, "x"));
  }
  // The second row has no line end after it and must still count as an example.
  const ExampleSet set = parseExampleText(longRow + "0\r\n" + longRow + "1", "set.csv", 0);
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(set.inputCount, 99);
}

// A file of some megabytes is read on every core; what it gives, and every refusal with its
// line, is what the reading one line after the other gives. The examples are built beside their
// text, so that each is known cell by cell.
class LargeText {
 public:
  static constexpr int kInputs = 16;
  // At about 59 bytes a row this makes some 3.5 megabytes of text.
  static constexpr std::size_t kRows = 60'000;

  LargeText() {
    for (std::size_t row = 0; row < kRows; ++row) {
      for (int j = 0; j < kInputs; ++j) {
        // Values stay within 0 to 255, so the untouched cells are plain digits. Row 10, column 2
        // gives (310 + 34) % 256 = 88.
        const int value = static_cast<int>((row * 31 + static_cast<std::size_t>(j) * 17) % 256);
        inputs.push_back(value);
        cells.push_back(std::to_string(value));
      }
      // The first nine rows give 0, 7, 5, 3, 1, 8, 6, 4, 2, so each of the nine classes has
      // appeared by row 8.
      labels.push_back(static_cast<int>(row * 7 % 9));  // class 9 comes only where a case puts it
      cells.push_back(std::to_string(labels.back()));
    }
  }
  // The text with `change` made to the cells first, and the line ends as `end` gives them.
  std::string text(const std::function<std::string(std::size_t row)>& end = {}) const {
    std::string out;
    for (std::size_t row = 0; row < kRows; ++row) {
      for (int j = 0; j <= kInputs; ++j) {
        if (j > 0) out += ',';
        // A row has kInputs + 1 cells because the label stands last; the loop above therefore runs
        // up to and including kInputs.
        out += cells[row * (kInputs + 1) + static_cast<std::size_t>(j)];
      }
      // An empty function must not be called, as that would throw, so the plain line feed stands
      // in for it.
      out += end ? end(row) : "\n";
    }
    return out;
  }
  // Both indices count from zero, and column kInputs is the label. A change here reaches only the
  // text: a test that changes a value must also set it in inputs or labels.
  std::string& cell(std::size_t row, int column) {
    return cells[row * (kInputs + 1) + static_cast<std::size_t>(column)];
  }

  std::vector<double> inputs;
  std::vector<int> labels;
  std::vector<std::string> cells;
};

TEST(ExampleFile, ALargeFileReadsAsLineByLine) {
  const std::size_t late = LargeText::kRows - 123;  // a row in one of the last pieces
  const std::string lateLine = std::to_string(late + 1);
  {
    SCOPED_TRACE("plain digits");
    LargeText large;
    large.cell(late, LargeText::kInputs) = "9";
    large.labels[late] = 9;
    const ExampleSet set = parseExampleText(large.text(), "set.csv", 0);
    EXPECT_EQ(set.size(), LargeText::kRows);
    EXPECT_EQ(set.inputs, large.inputs);
    EXPECT_EQ(set.labels, large.labels);
    EXPECT_EQ(set.targetCount, 10);
    ASSERT_EQ(set.classLines.size(), 10u);
    // classLines holds the line on which each class first stands: class 0 in the very first row,
    // class 9 only in the late one.
    EXPECT_EQ(set.classLines[0], 1u);
    EXPECT_EQ(set.classLines[9], late + 1);
  }
  {
    // Cells the plain way cannot read, and every kind of line end with blank lines among them:
    // the lines after a blank one are numbered on, and the values are those of the numbers.
    SCOPED_TRACE("other forms of numbers and ends");
    LargeText large;
    // Spaces and quotes leave the value unchanged, so the expected inputs need no edit here,
    // unlike for the two cells below.
    large.cell(5000, 3) = " \"" + large.cell(5000, 3) + "\" ";
    large.cell(30000, 0) = "0.5";
    // The expected inputs have 16 values a row, without the label, whereas the cells have 17.
    large.inputs[30000 * LargeText::kInputs] = 0.5;
    large.cell(40000, 1) = "2.5e1";
    large.inputs[40000 * LargeText::kInputs + 1] = 25;
    const std::string bytes = large.text([](std::size_t row) {
      return row % 1000 == 999 ? std::string("\r\n\r\n") : row % 3 == 1 ? "\r" : "\n";
    });
    const ExampleSet set = parseExampleText(bytes, "set.csv", 0);
    EXPECT_EQ(set.inputs, large.inputs);
    EXPECT_EQ(set.labels, large.labels);
    large.cell(late, 2) = "x";
    // Rows 999, 1999, ... are each followed by a blank line.
    const std::string line = std::to_string(late + 1 + late / 1000);
    // The 59 blank lines after rows 999 to 58999 come before this row, so its line is 59877 + 1 +
    // 59 = 59937. A piece read by itself has to count them from all the text before it.
    EXPECT_EQ(failureOf(large.text([](std::size_t row) {
                return row % 1000 == 999 ? std::string("\r\n\r\n") : row % 3 == 1 ? "\r" : "\n";
              }),
                        0),
              messages::exampleCellNotNumber("set.csv", line, "3", "x"));
  }
  // The column field counts from zero as cell() does, while the message counts from one. The
  // decimal comma splits its cell in two, so 18 cells are found where 17 are expected.
  struct Fault {
    const char* name;
    int column;
    std::string cell;
    std::string message;
  } faults[] = {
      {"a word", 4, "abc", messages::exampleCellNotNumber("set.csv", lateLine, "5", "abc")},
      {"an empty cell", 0, "", messages::exampleCellNotNumber("set.csv", lateLine, "1", "")},
      {"a decimal comma", 7, "1,5",
       messages::exampleColumnCount("set.csv", lateLine, "18", "17")},
      {"beyond the range", 2, "1e999",
       messages::exampleCellOutOfRange("set.csv", lateLine, "3", "1e999")},
      {"a fractional label", LargeText::kInputs, "1.5",
       messages::exampleLabelInvalid("set.csv", lateLine, "17", "1.5")},
      {"a label of 1000", LargeText::kInputs, "1000",
       messages::exampleLabelInvalid("set.csv", lateLine, "17", "1000")},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // A new text for each fault, since a changed cell would otherwise stay for the next one.
    LargeText large;
    large.cell(late, fault.column) = fault.cell;
    // An earlier fault of another kind is the one told.
    EXPECT_EQ(failureOf(large.text(), 0), fault.message);
    large.cell(late - 40000, 1) = "y";
    EXPECT_EQ(failureOf(large.text(), 0),
              messages::exampleCellNotNumber("set.csv", std::to_string(late - 40000 + 1), "2",
                                             "y"));
  }
  {
    SCOPED_TRACE("a class name near the end");
    LargeText large;
    large.cell(late, LargeText::kInputs) = "кошка";
    const ExampleSet set = parseExampleText(large.text(), "set.csv", 0);
    std::vector<std::string> names;
    // The expected names are the numbers in the order they first appear. The list still holds the
    // old label of the late row, which adds nothing because all nine numbers came long before.
    for (const int label : large.labels)
      if (std::find(names.begin(), names.end(), std::to_string(label)) == names.end())
        names.push_back(std::to_string(label));
    names.push_back("кошка");
    EXPECT_EQ(set.classNames, names);
    EXPECT_EQ(set.targetCount, 10);
    EXPECT_EQ(set.classLines.back(), late + 1);
    // Nine numbers come first as names, so the new name is the tenth and has index 9.
    EXPECT_EQ(set.labels[late], 9);
    EXPECT_EQ(set.inputs, large.inputs);
  }
  {
    SCOPED_TRACE("target columns");
    LargeText large;
    const ExampleSet set = parseExampleText(large.text(), "set.csv", 2);
    // The two target columns are the last input column and the label column, so 15 inputs are
    // left.
    EXPECT_EQ(set.inputCount, LargeText::kInputs - 1);
    ASSERT_EQ(set.targets.size(), 2 * LargeText::kRows);
    EXPECT_EQ(set.targets[2 * late], large.inputs[late * LargeText::kInputs + 15]);
    EXPECT_EQ(set.targets[2 * late + 1], large.labels[late]);
    // The parsed set has 15 inputs a row and the expected one 16, so the same cell has a different
    // index in each.
    EXPECT_EQ(set.inputs[late * 15 + 14], large.inputs[late * LargeText::kInputs + 14]);
  }
}

// The bounds are checked before the memory is spent: the cells of a line of a million
// delimiters are counted, not kept, and zero padding after the last gzip member is passed over
// as gzip -d passes it, while anything else there is still damage.
TEST(ExampleFile, BoundsAndGzipPadding) {
  EXPECT_EQ(failureOf(std::string(1'000'000, ',') + "0\n", 0),
            messages::exampleInputsOutOfRange("set.csv", "1000000"));
  // The first line settles the comma as the delimiter, so 3000 semicolons are a single cell; with
  // 3000 commas, below, the same length counts as 3001.
  EXPECT_EQ(failureOf("1,2,0\n" + std::string(3000, ';') + "\n", 0),
            messages::exampleColumnCount("set.csv", "2", "1", "3"));
  EXPECT_EQ(failureOf("1,2,0\n" + std::string(3000, ',') + "\n", 0),
            messages::exampleColumnCount("set.csv", "2", "3001", "3"));

  const std::string packed = gzipped("1,2,0\n3,4,1\n");
  EXPECT_EQ(parseExampleText(packed + std::string(1, '\0'), "set.csv", 0).size(), 2u);
  EXPECT_EQ(parseExampleText(packed + std::string(10000, '\0'), "set.csv", 0).size(), 2u);
  // A member directly after another is read on, giving two examples from each.
  EXPECT_EQ(parseExampleText(packed + packed + std::string(7, '\0'), "set.csv", 0).size(), 4u);
  EXPECT_EQ(failureOf(packed + std::string(100, '\0') + "\x1F", 0),
            messages::exampleFileDamaged("set.csv"));
  // Zeros end the stream for good: the same member that is read when it follows directly is damage
  // once padding stands before it.
  EXPECT_EQ(failureOf(packed + std::string(8, '\0') + packed, 0),
            messages::exampleFileDamaged("set.csv"));
}

TEST(ExampleFile, FilesFromDiskAndTheirBounds) {
  TemporaryFolder folder;
  const std::string path = folder.file("and.csv.gz");
  {
    // Binary mode keeps the packed bytes as they are, and the block closes the stream so that
    // everything is on disk before the file is read.
    std::ofstream out(path, std::ios::binary);
    out << gzipped("0,0,0\n0,1,0\n1,0,0\n1,1,1\n");
  }
  const ExampleSet set = readExampleFile(path, 0);
  EXPECT_EQ(set.size(), 4u);
  EXPECT_EQ(set.labels, (std::vector<int>{0, 0, 0, 1}));

  try {
    readExampleFile(folder.file("missing.csv"), 0);
    // Without this line a call that throws nothing would let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(),
              messages::withReason(messages::cannotOpenFile(folder.file("missing.csv")),
                                   messages::systemReason(ENOENT)));
  }

  // A million examples are read; one more is refused.
  std::string rows;
  // The loop includes kMaxExamples itself, so it writes one row more than the bound.
  for (std::size_t k = 0; k <= kMaxExamples; ++k) rows += "0,1\n";
  EXPECT_EQ(failureOf(rows, 0), messages::exampleFileTooManyRows("set.csv"));
  // A row is four characters with its line end, so this removes exactly the last one and leaves
  // the text at the bound.
  rows.resize(rows.size() - 4);
  EXPECT_EQ(parseExampleText(rows, "set.csv", 0).size(), kMaxExamples);

  // A gzip stream that unpacks beyond the bound is refused before it fills the memory.
  const std::string huge = gzipped(std::string(kLargestExampleFile + 1, '0'));
  // The text unpacks to one byte more than the bound. It has no delimiter or line end either, so
  // the expected message shows that the size is checked before the content.
  EXPECT_EQ(failureOf(huge, 0), messages::exampleFileTooLarge("set.csv"));
}

}  // namespace
}  // namespace perceptron
