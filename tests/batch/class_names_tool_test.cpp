// SPDX-License-Identifier: GPL-3.0-or-later
// perceptron-batch with classes by name, the report's --grid, and the diagnosis after train.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/input_grid.h"
#include "core/messages.h"
#include "tests/batch/batch_run.h"

namespace perceptron {
namespace {

using testing::BatchTool;
using testing::contents;
using testing::ToolRun;

// The letters set names its classes А … К: the matrix and the per-class figures of train, of
// evaluate and of evaluate --json say them.
TEST_F(BatchTool, ClassNamesInEveryOutput) {
  const std::string prc = file("letters.prc");
  const ToolRun trained =
      run("train " + example("letters_5x7.csv") + " -o " + prc + " --test-share 0 -q");
  ASSERT_EQ(trained.exitCode, 0) << trained.err;
  const std::string header =
      std::string(messages::kConfusionCorner) + "\tА\tБ\tВ\tГ\tД\tЕ\tЖ\tЗ\tИ\tК\n";
  EXPECT_NE(trained.out.find(header), std::string::npos) << trained.out;
  EXPECT_NE(trained.out.find("\nК\t0\t0\t0\t0\t0\t0\t0\t0\t0\t3\n"), std::string::npos);

  const ToolRun text = run("evaluate " + prc + " " + example("letters_5x7.csv"));
  EXPECT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find(header), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\nЖ\t100 %\t100 %\n"), std::string::npos) << text.out;

  const ToolRun json = run("evaluate " + prc + " " + example("letters_5x7.csv") + " --json");
  EXPECT_NE(json.out.find("{\"class\": 0, \"name\": \"А\", \"precision\": 1, \"recall\": 1}"),
            std::string::npos)
      << json.out;
  // Names that need escaping in JSON.
  write("quoted.csv", "1,0,\"кошка \"\"Мурка\"\"\"\n0,1,back\\slash\n");
  const ToolRun trainedQuoted =
      run("train " + file("quoted.csv") + " -o " + file("q.prc") + " --test-share 0 -q");
  ASSERT_EQ(trainedQuoted.exitCode, 0) << trainedQuoted.err;
  const ToolRun quoted = run("evaluate " + file("q.prc") + " " + file("quoted.csv") + " --json");
  EXPECT_NE(quoted.out.find("\"name\": \"back\\\\slash\""), std::string::npos) << quoted.out;
}

// A test file's classes are the training file's by name, in either encoding; a name the
// training file never had is refused with the file, the line and the name.
TEST_F(BatchTool, ATestFileOfNames) {
  write("train.csv", "x,y,класс\n1,0,кошка\n0,1,собака\n1,0.1,кошка\n");
  write("test.csv", "x;y;c\n0;1;\xF1\xEE\xE1\xE0\xEA\xE0\n1;0;\xEA\xEE\xF8\xEA\xE0\n");
  const ToolRun matched = run("train " + file("train.csv") + " --test " + file("test.csv") +
                              " -o " + file("t.prc") + " -q --function heaviside");
  EXPECT_EQ(matched.exitCode, 0) << matched.err;
  EXPECT_NE(matched.out.find("\tкошка\tсобака\n"), std::string::npos) << matched.out;

  write("unknown.csv", "1,0,кошка\n\n0,1,мышь\n");
  const ToolRun unknown = run("train " + file("train.csv") + " --test " + file("unknown.csv") +
                              " -o " + file("u.prc") + " -q");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.err.find(messages::exampleClassUnknown("unknown.csv", "3", "мышь")),
            std::string::npos)
      << unknown.err;
  EXPECT_FALSE(std::filesystem::exists(file("u.prc")));
}

// --grid draws the report's pictures on the grid asked for; one that does not fit the set, or a
// command that draws no pictures, is refused.
TEST_F(BatchTool, TheReportsGrid) {
  const std::string pack = std::string(EXAMPLES_DIR) + "/exercises/letters/";
  const std::string report = "report '" + pack + "start.prc' '" + example("letters_5x7.csv") +
                             "' --out '" + file("r.html") + "'";
  ASSERT_EQ(run(report + " --grid=7x5").exitCode, 0);
  const std::string html = contents(file("r.html"));
  EXPECT_NE(html.find("Веса на сетке входов 7 × 5"), std::string::npos);
  EXPECT_NE(html.find("<figcaption>Ж (6)</figcaption>"), std::string::npos);
  ASSERT_EQ(run(report).exitCode, 0);
  EXPECT_NE(contents(file("r.html")).find("Веса на сетке входов 5 × 7"), std::string::npos);

  const ToolRun misfit = run(report + " --grid 6x6");
  EXPECT_EQ(misfit.exitCode, 1);
  EXPECT_NE(misfit.err.find(messages::batchGridDoesNotFit("letters_5x7.csv",
                                                          *inputGridMismatch({6, 6, true}, 36))),
            std::string::npos)
      << misfit.err;
  struct Case {
    const char* name;
    std::string arguments;
  } refused[] = {
      {"train draws no pictures",
       "train " + example("letters_5x7.csv") + " -o " + file("l.prc") + " --grid=5x7"},
      {"no rows", report + " --grid=5"},
      {"a zero", report + " --grid=0x35"},
      {"not decimal", report + " --grid=0x5x7"},
      {"a sign", report + " --grid=+5x7"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.arguments).exitCode, 2);
  }
}

// After train, standard error says why the training part was not learned, as the window does,
// with the option that takes the proposed rate instead of the window's field and undo key.
TEST_F(BatchTool, TheDiagnosisAfterTrain) {
  const ToolRun digits = run(std::string("train '") + DIGITS_PATH + "' -o " + file("d.prc") +
                             " -q --function none --rate 10 --seed 1");
  EXPECT_EQ(digits.exitCode, 0) << digits.err;
  EXPECT_NE(digits.err.find("Скорость обучения 10 % для этого набора слишком велика"),
            std::string::npos)
      << digits.err;
  EXPECT_NE(digits.err.find(" и обучите снова."), std::string::npos);
  EXPECT_NE(digits.err.find("Задайте --rate="), std::string::npos);
  EXPECT_EQ(digits.err.find("как в XOR"), std::string::npos);
  EXPECT_EQ(digits.err.find(messages::kSetTrainingUndo), std::string::npos);

  for (const char* rate : {"100", "1"}) {
    SCOPED_TRACE(rate);
    const ToolRun xorRun = run("train " + example("xor.csv") + " -o " + file("x.prc") +
                               " -q --test-share 0 --function heaviside --rate " + rate);
    EXPECT_EQ(xorRun.exitCode, 0) << xorRun.err;
    EXPECT_NE(xorRun.err.find("как в XOR"), std::string::npos) << xorRun.err;
    EXPECT_EQ(xorRun.err.find("слишком велика"), std::string::npos) << xorRun.err;
  }
}

}  // namespace
}  // namespace perceptron
