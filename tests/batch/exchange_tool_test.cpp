// SPDX-License-Identifier: GPL-3.0-or-later
// perceptron-batch export, import and grade run as processes, and the exported Python script run
// by Python against Compute.

#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/forward_pass.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "storage/line_file.h"
#include "storage/perceptron_text.h"
#include "storage/weight_exchange.h"
#include "tests/storage/temporary_folder.h"
#include "tests/support/port_fakes.h"

namespace perceptron {
namespace {

using testing::TemporaryFolder;

// What a finished process left behind: its exit code and everything it wrote to the two streams.
// The tests compare this text exactly, so a changed word or line end in a message fails them. The
// code stays -1 when there is no normal exit, which matches none of the codes 0 to 3 expected
// below.
struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps "\r\n" and the bytes of the files as written. A file that cannot be opened
// gives an empty string, so its absence shows up as a failed comparison in the caller.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test its own temporary folder, from which the tests build their paths, and runs
// programs through the shell. GoogleTest makes a new fixture object per test, so files pass
// between the runs of one test but not from one test to another.
class ExchangeTool : public ::testing::Test {
 protected:
  // Redirects both streams into files and reads them back once the process has ended. Each run
  // overwrites the files of the last one, while the returned ToolRun keeps its own copy. The
  // arguments reach the shell as they stand, so callers put single quotes round paths and values
  // with spaces. Input comes from /dev/null, so a program that reads it meets the end of file
  // instead of waiting.
  ToolRun runProgram(const std::string& program, const std::string& arguments) {
    const std::string out = folder.file("stdout");
    const std::string err = folder.file("stderr");
    // Under the C locale whatever the developer's system speaks: the texts read here are Russian.
    const std::string command = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8 '" + program + "' " +
                                arguments + " >'" + out + "' 2>'" + err + "' </dev/null";
    const int status = std::system(command.c_str());
    ToolRun result;
    // std::system returns a wait status, not the exit code; WEXITSTATUS takes the code out and has
    // a meaning only after a normal exit.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = contents(out);
    result.err = contents(err);
    return result;
  }
  ToolRun run(const std::string& arguments) { return runProgram(PERCEPTRON_BATCH, arguments); }
  std::string example(const std::string& name) { return std::string(EXAMPLES_DIR) + "/" + name; }
  std::string file(const std::string& name) { return folder.file(name); }
  // The unnamed stream is closed at the end of the statement, so the text is on disk before the
  // next run opens the file.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder.file(name), std::ios::binary) << text;
  }
  TemporaryFolder folder;
};

// The weight lines of a perceptron file, which the round trips must give back unchanged.
std::string weightLines(const std::string& prc) {
  // Whole files cannot be compared, because an import sets a new name and rate in the header. The
  // header takes seven lines, the last two being the neuron and axon counts.
  const std::string text = contents(prc);
  std::size_t at = 0;
  // Each step lands just after a newline. Should one be lacking, find gives npos, and npos + 1
  // wraps round to 0, the start of the text.
  for (int line = 0; line < 7; ++line) at = text.find('\n', at) + 1;
  return text.substr(at);
}

// Trains once, then sends the same weights through each format and back. The size 10x36 is ten
// letters by 5 · 7 = 35 inputs and one bias axon.
TEST_F(ExchangeTool, PrcToCsvOrNpyAndBackGivesTheSameWeights) {
  // An ASSERT, since everything below reads l.prc.
  ASSERT_EQ(run("train '" + example("letters_5x7.csv") + "' --out '" + file("l.prc") +
                "' --test-share 0 --function tanh -q")
                .exitCode,
            0);
  for (const char* format : {"csv", "npy"}) {
    SCOPED_TRACE(format);
    const std::string exported = file(std::string("l.") + format);
    const ToolRun out = run("export '" + file("l.prc") + "' --out '" + exported + "'");
    EXPECT_EQ(out.exitCode, 0) << out.err;
    EXPECT_EQ(out.out, "Веса перцептрона 10x36 записаны в " + exported + "\n");
    const ToolRun in =
        run("import '" + exported + "' --out '" + file("back.prc") + "' --name Назад --rate 50");
    EXPECT_EQ(in.exitCode, 0) << in.err;
    EXPECT_EQ(in.out, "Перцептрон 10x36 сохранён в " + file("back.prc") + "\n");
    // Compared as text, not within a tolerance: a format that lost the last digit of a weight
    // would fail here.
    EXPECT_EQ(weightLines(file("back.prc")), weightLines(file("l.prc")));
    // The name is the first line of the file and the rate the fourth. The option takes percent and
    // the file a fraction, so --rate 50 is stored as 0.5.
    const LineBuffer lines = loadLineFile(file("back.prc"));
    EXPECT_EQ(lines[0], "Назад");
    EXPECT_EQ(lines[3], "0.5");
  }
}

// Exit code 1 goes with a file that cannot be used, 2 with a command line that lacks a parameter.
// Every case is checked against the same x.prc, which must be absent after each of them.
TEST_F(ExchangeTool, BadFilesAreNamedAndNothingIsWritten) {
  write("short.csv", "1,2,3\n4,5\n");
  // The length 8 is given because the last byte is zero: taken as a C string, the literal would
  // end before it. The file stops after the magic string and the version, ahead of the header's
  // length.
  write("cut.npy", std::string("\x93NUMPY\x01\x00", 8));
  std::filesystem::create_directory(file("folder.npy"));
  const struct {
    const char* name;
    std::string arguments;
    int exitCode;
    std::string message;
  } cases[] = {
      {"row with M - 1 numbers", "import '" + file("short.csv") + "' --out '" + file("x.prc") + "'",
       1, "perceptron-batch: Файл short.csv, строка 2: чисел 2, а в первой строке 3\n"},
      {"truncated .npy", "import '" + file("cut.npy") + "' --out '" + file("x.prc") + "'", 1,
       "perceptron-batch: Файл cut.npy не прочитан как .npy: файл обрывается внутри заголовка\n"},
      {"a folder", "import '" + file("folder.npy") + "' --out '" + file("x.prc") + "'", 1,
       "perceptron-batch: Файл " + file("folder.npy") + " не прочитан: это папка\n"},
      {"no --out", "import '" + file("short.csv") + "'", 2,
       "perceptron-batch: для import нужен параметр --out ФАЙЛ\n"
       "Подробнее: perceptron-batch --help\n"},
      {"unknown export format", "export '" + file("none.prc") + "' --out '" + file("x.txt") + "'",
       1,
       "perceptron-batch: Файл " + file("none.prc") + " не прочитан: нет такого файла или папки\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun result = run(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.err, c.message);
    EXPECT_FALSE(std::filesystem::exists(file("x.prc")));
  }
}

// Grades first a folder, then files named one by one, then a file of the wrong size. Code 1 means
// that some file could not be graded, 3 that all were graded but one fell below the minimum, 0
// that all passed.
TEST_F(ExchangeTool, GradeGivesARowPerFileSortedAndGoesOnPastBadOnes) {
  const std::string set = example("and.csv");
  ASSERT_EQ(
      run("train '" + set + "' --out '" + file("b_good.prc") + "' --test-share 0 -q").exitCode, 0);
  // Untrained: every output 1 at a sum of 0, so every example is given class 0 (3 of 4).
  std::string untrained = "and.csv\r\n0\r\n0\r\n1\r\n0.0001\r\n2\r\n3\r\n";
  // Two neurons by three axons, as the header says, need six weights.
  for (int k = 0; k < 6; ++k) untrained += "0\r\n";
  write("c_poor.prc", untrained);
  std::filesystem::create_directory(file("answers"));
  std::filesystem::copy_file(file("b_good.prc"), file("answers/b_good.prc"));
  std::filesystem::copy_file(file("c_poor.prc"), file("answers/c_poor.prc"));
  write("answers/a_broken.prc", "not a perceptron\n");
  write("answers/notes.txt", "ignored: not a .prc\n");
  // A well-formed 1x1 perceptron with its one weight: it reads without an error and is turned away
  // only when its size is held against the set.
  write("wrong.prc", "w\r\n0\r\n0\r\n1\r\n0.0001\r\n1\r\n1\r\n0.5\r\n");

  // The files were created in the order b, c, a, so the rows below show the sorting. c_poor is
  // also under 80 %, but the unreadable file decides the code: 1, not 3.
  const ToolRun all = run("grade '" + file("answers") + "' --set '" + set + "' --min-accuracy 80");
  EXPECT_EQ(all.exitCode, 1);
  EXPECT_EQ(all.out, "Файл\tПерцептрон\tРазмер\tДоля верных ответов\tЗачтено\tОшибка\n" +
                         file("answers") +
                         "/a_broken.prc\t\t\t—\tнет\tФайл a_broken.prc, строка 2: перцептрон не "
                         "прочитан: файл кончился раньше\n" +
                         file("answers") + "/b_good.prc\tand.csv\t2x3\t100 %\tда\t\n" +
                         file("answers") + "/c_poor.prc\tand.csv\t2x3\t75 %\tнет\t\n")
      << all.err;

  // Both files can be read here, so the code tells of the grade alone: 3 of 4 is 0.75, below 0.80.
  const ToolRun passedOrBelow = run("grade '" + file("b_good.prc") + "' '" + file("c_poor.prc") +
                                    "' --set '" + set + "' --min-accuracy 80 --json");
  EXPECT_EQ(passedOrBelow.exitCode, 3);
  EXPECT_NE(passedOrBelow.out.find("\"accuracy\": 0.75, \"passed\": false"), std::string::npos)
      << passedOrBelow.out;
  EXPECT_EQ(
      run("grade '" + file("b_good.prc") + "' --set '" + set + "' --min-accuracy 80").exitCode, 0);

  // With --csv the table goes to a file. The row of an ungraded file leaves name, size and
  // accuracy empty and has passed as 0; its message contains a comma and therefore stands in
  // quotes.
  const ToolRun misfit = run("grade '" + file("wrong.prc") + "' --set '" + set + "' --csv '" +
                             file("grades.csv") + "'");
  EXPECT_EQ(misfit.exitCode, 1);
  EXPECT_EQ(contents(file("grades.csv")),
            "file,name,neurons,axons,accuracy,passed,error\n" + file("wrong.prc") +
                ",,,,,0,\"Перцептрон 1x1 не подходит к набору: входов 2, целей 2\"\n");
}

// The script's compute() against Compute, output for output: bit for bit for the sums and the
// step function; the hysteresis ramp, tanh and the sigmoid, which the editor takes in extended
// precision, within a few units in the last place.
TEST_F(ExchangeTool, ThePythonScriptComputesAsF9) {
  if (!std::filesystem::exists(SYSTEM_PYTHON3)) GTEST_SKIP() << SYSTEM_PYTHON3 << " is missing";
  // A fixed seed, so that a failure comes back on the next run with the same library.
  std::mt19937_64 random(28);
  std::uniform_real_distribution<double> value(-2, 2);
  auto state = std::make_unique<PerceptronState>();
  state->NeuronCount = 7;
  state->AxonCount = 23;
  state->Delay = 0.125;
  state->Slope = 0.7;
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 23; ++j) state->Weights(i, j) = value(random);
  std::vector<std::string> input;
  std::string arguments;
  // Each input is turned into text once, and that same text goes to the script's command line and
  // to Compute's Input list. Both sides thus start from the same digits. There are 23 texts, one
  // per axon, the last axon included.
  for (int j = 0; j < 23; ++j) {
    char text[kShortestTextRoom];
    input.emplace_back(text, writeShortestText(text, value(random)));
    arguments += " " + input.back();
  }
  for (const SFunction function : {SFunction::Analytic, SFunction::Heaviside, SFunction::Hysteresis,
                                   SFunction::HyperbolicTangent, SFunction::Sigmoid}) {
    for (const bool nonlinear : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(function)) + (nonlinear ? " nonlinear" : ""));
      // The script takes function and synapse kind from the rule, Compute from the selections
      // below, so the two must be set alike. Delay and Slope are set only in the state, which both
      // receive.
      NeuronRule rule;
      rule.sFunction = function;
      rule.nonlinearSynapses = nonlinear;
      exportWeights(*state, rule, file("model.py"));
      testing::MemoryTextList inputList;
      for (const std::string& line : input) inputList.append(line);
      testing::MemoryTextList output;
      testing::FixedSelections selections;
      selections.transferFunction = function;
      selections.nonlinear = nonlinear;
      testing::RecordingProgress progress;
      forwardPass(*state, inputList, output, selections, progress, 1);
      const ToolRun script = runProgram(SYSTEM_PYTHON3, "'" + file("model.py") + "'" + arguments);
      ASSERT_EQ(script.exitCode, 0) << script.err;
      // The script prints one output per line in neuron order; OutputVector is read from index 1
      // to match.
      std::istringstream lines(script.out);
      for (int i = 1; i <= 7; ++i) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        double computed = 0;
        std::from_chars(line.data(), line.data() + line.size(), computed);
        const double expected = state->OutputVector[static_cast<std::size_t>(i)];
        // The allowance is 4e-16 for outputs up to 1 in size and grows with larger ones: 8e-16 at
        // an output of 2. The other functions are compared by their bytes, which also tells 0 from
        // -0, equal under ==.
        if (function == SFunction::Hysteresis || function == SFunction::HyperbolicTangent ||
            function == SFunction::Sigmoid)
          EXPECT_NEAR(computed, expected, 4e-16 * std::max(1.0, std::abs(expected))) << i;
        else
          EXPECT_EQ(std::memcmp(&computed, &expected, sizeof computed), 0)
              << i << ": " << line << " against " << expected;
      }
    }
  }
}

// Each exercise pack as its task says: the starting perceptron fits the teacher's set, trained
// from it on the pack's sets it passes the grade, and XOR stays at what one layer can do.
TEST_F(ExchangeTool, EveryExercisePackGradesAsItsTaskSays) {
  const std::string packs = std::string(EXAMPLES_DIR) + "/exercises/";
  // The minimum accuracy is text because it is pasted into the command. One layer gets at most 3
  // of the 4 XOR examples right, 75 %, so a minimum of 76 must end in code 3.
  const struct {
    const char* pack;
    const char* training;
    const char* test;  // the teacher's set
    const char* minAccuracy;
    int exitCode;
  } cases[] = {
      {"and_or", "and.csv", "and.csv", "100", 0},   {"and_or", "or.csv", "or.csv", "100", 0},
      {"xor", "xor.csv", "xor.csv", "76", 3},       {"letters", "train.csv", "test.csv", "90", 0},
      {"digits", "train.csv", "test.csv", "90", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pack) + " " + c.training);
    const std::string pack = packs + c.pack + "/";
    ASSERT_TRUE(std::filesystem::exists(pack + c.test))
        << pack + c.test << " is missing: tools/install-deps.sh writes the digits sets";
    EXPECT_TRUE(std::filesystem::exists(pack + "README.md"));
    // No minimum is given here: the starting perceptron only has to be readable and fit the set.
    const ToolRun start = run("grade '" + pack + "start.prc' --set '" + pack + c.test + "'");
    EXPECT_EQ(start.err, "");
    EXPECT_NE(start.out.find("Заготовка"), std::string::npos) << start.out;
    // The whole folder is graded below, so an earlier case's student must not remain in it.
    std::filesystem::remove_all(file("answers"));
    std::filesystem::create_directory(file("answers"));
    // Where training and test name the same file, all of it is trained on; otherwise the teacher's
    // set is the test part. The cast to std::string makes == compare the characters rather than
    // two pointers.
    const std::string testOption =
        std::string(c.training) == c.test ? " --test-share 0" : " --test '" + pack + c.test + "'";
    ASSERT_EQ(run("train '" + pack + c.training + "' --from '" + pack + "start.prc' --out '" +
                  file("answers/student.prc") + "'" + testOption + " -q")
                  .exitCode,
              0);
    const ToolRun graded = run("grade '" + file("answers") + "' --set '" + pack + c.test +
                               "' --min-accuracy " + c.minAccuracy);
    EXPECT_EQ(graded.exitCode, c.exitCode) << graded.out << graded.err;
  }
}

TEST_F(ExchangeTool, ReportTrainsFromThePerceptronAndWritesOneHtmlFile) {
  const std::string pack = std::string(EXAMPLES_DIR) + "/exercises/letters/";
  const ToolRun report =
      run("report '" + pack + "start.prc' '" + pack + "train.csv' --test '" + pack +
          "test.csv' --out '" + file("report.html") + "' --student 'Иванов Пётр'");
  EXPECT_EQ(report.exitCode, 0) << report.err;
  EXPECT_EQ(report.out, "Отчёт об обучении записан в " + file("report.html") + "\n");
  const std::string html = contents(file("report.html"));
  // rfind with position 0 tries only the start of the text, so this asks whether the page begins
  // with the doctype.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  for (const char* part : {"<td>Иванов Пётр</td>", "«Заготовка letters»", "train.csv: примеров 30",
                           "отдельный файл", "тестовая часть</h2>", "Веса на сетке входов 5 × 7"}) {
    SCOPED_TRACE(part);
    EXPECT_NE(html.find(part), std::string::npos);
  }
  // and.csv has two inputs and the letters perceptron 35, so the report is refused and no file may
  // appear.
  EXPECT_EQ(run("report '" + pack + "start.prc' '" + std::string(EXAMPLES_DIR) +
                "/and.csv' --out '" + file("other.html") + "'")
                .exitCode,
            1);  // the starting perceptron is not of the set's size
  EXPECT_FALSE(std::filesystem::exists(file("other.html")));
}

}  // namespace
}  // namespace perceptron
