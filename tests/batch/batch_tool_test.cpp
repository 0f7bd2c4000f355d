// SPDX-License-Identifier: GPL-3.0-or-later
// perceptron-batch run as a process, as a teacher's shell loop runs it.

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/transfer.h"
#include "tests/batch/batch_run.h"

namespace perceptron {
namespace {

using testing::BatchTool;
using testing::contents;
using testing::ToolRun;

// Runs the built tool as a separate process and judges it by exit status, standard output and
// standard error. Expected text comes from the same message functions in core/messages.h or stands
// as a literal. Within a test the order of runs matters: a train command writes a .prc file into
// the fixture's folder, and later evaluate, compute or --from runs read it. The tests expect 0 for
// success, 1 when a file's contents or absence stops the work, 2 for a bad command line and 3 when
// --min-accuracy is not reached.
TEST_F(BatchTool, HelpAndCommandLineErrors) {
  const ToolRun help = run("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, messages::batchUsage(transferFunctionNames()));
  EXPECT_EQ(help.err, "");
  for (const char* option : {"--version", "-v"}) {
    SCOPED_TRACE(option);
    const ToolRun version = run(option);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "perceptron-batch " PERCEPTRON_VERSION "\n");
    EXPECT_EQ(version.err, "");
  }

  struct Case {
    const char* name;
    std::string arguments;
    std::string message;
  } cases[] = {
      {"nothing", "", std::string(messages::kBatchNoCommand)},
      {"unknown command", "learn x", messages::batchUnknownCommand("learn")},
      {"unknown option", "train x --fast", messages::batchBadOption("--fast")},
      {"missing value", "train x --epochs", messages::batchMissingValue("--epochs")},
      {"bad value", "train x --epochs=many -o y", messages::batchBadValue("epochs", "many")},
      {"share beyond 100", "train x --test-share 120 -o y",
       messages::batchBadValue("test-share", "120")},
      {"unknown function", "train x --function=relu -o y", messages::batchUnknownFunction("relu")},
      {"no --out", "train x", std::string(messages::kBatchNeedsOut)},
      {"two data files", "train x y -o z", messages::batchWrongArgumentCount("train")},
      {"evaluate without data", "evaluate p.prc", messages::batchWrongArgumentCount("evaluate")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun result = run(c.arguments);
    // The files x, y and p.prc are not created here, so status 2 rather than 1 shows that the
    // arguments are refused before a missing file is reported.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

TEST_F(BatchTool, AndAndOrAreLearnedXorIsNotAndSaysSo) {
  struct Case {
    const char* name;
    bool learned;
  } cases[] = {{"and", true}, {"or", true}, {"xor", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string prc = file(std::string(c.name) + ".prc");
    // A zero test share keeps all four rows of the truth table in training; holding out even one
    // would leave the function incompletely specified.
    const ToolRun trained = run("train " + example(std::string(c.name) + ".csv") + " --out " + prc +
                                " --test-share=0 --epochs=200 --json");
    EXPECT_EQ(trained.exitCode, 0) << trained.err;
    // Two classes give two neurons, and two inputs plus the bias give three axons.
    EXPECT_NE(trained.out.find("\"neurons\": 2, \"axons\": 3"), std::string::npos);
    const ToolRun evaluated = run("evaluate " + prc + " " + example(std::string(c.name) + ".csv"));
    EXPECT_EQ(evaluated.exitCode, 0);
    if (c.learned) {
      EXPECT_NE(trained.out.find("\"stopped_early\": true"), std::string::npos);
      EXPECT_EQ(trained.err, "");
      EXPECT_NE(evaluated.out.find("\t100 % (4 / 4)"), std::string::npos) << evaluated.out;
    } else {
      // Failing to learn is a warning, not an error: the text goes to standard error while the
      // status checked above stays 0.
      EXPECT_NE(trained.err.find("как в XOR, однослойный перцептрон не выучит"), std::string::npos)
          << trained.err;
      EXPECT_EQ(evaluated.out.find("ответов\t100 %"), std::string::npos) << evaluated.out;
      // With four examples the best result short of perfect is 3 of 4, or 75 %, so a threshold of
      // 90 must fail for any perceptron that has not learned XOR.
      const ToolRun checked =
          run("evaluate " + prc + " " + example("xor.csv") + " --min-accuracy=90");
      EXPECT_EQ(checked.exitCode, 3);
    }
  }
}

// On a terminal the training shows one progress line on standard error; `script` (bsdutils, part
// of every Debian system) gives the tool a terminal.
TEST_F(BatchTool, AProgressLineOnlyOnATerminal) {
  const std::string train = std::string(PERCEPTRON_BATCH) + " train " + example("letters_5x7.csv") +
                            " -o " + file("l.prc") + " --epochs 20000 --no-early-stop --threads 1";
  const std::string log = file("terminal");
  // The inner redirection discards the report, so only standard error reaches the terminal that
  // script provides, and the outer one captures it in the log. The -e option passes on the tool's
  // exit status, without which the assertion below would miss a failed training.
  const std::string command = environment + " script -qec \"" + train + " >/dev/null\" /dev/null >'" +
                              log + "' 2>&1 </dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string shown = contents(log);
  // The carriage return and the erase sequence let each update overwrite the last one on the same
  // line. One epoch of 20000 is 0.005 %, shown as 0 %.
  EXPECT_NE(shown.find("\r\033[KЭпоха 1 из 20000, выполнено 0 %"), std::string::npos) << shown;

  // The same training through run has a file as its standard error, so no progress may appear
  // there.
  const ToolRun quiet = run("train " + example("letters_5x7.csv") + " -o " + file("l.prc") +
                            " --epochs 20000 --no-early-stop --threads 1");
  EXPECT_EQ(quiet.err, "");
}

TEST_F(BatchTool, TrainingGoesOnFromAPerceptronOfTheSetsSize) {
  const std::string prc = file("and.prc");
  ASSERT_EQ(run("train " + example("and.csv") + " -o " + prc + " --test-share 0 -q --accuracy 0.5")
                .exitCode,
            0);
  // The set and options are those of the first run, so the weights loaded by --from already
  // satisfy the stopping rule and one epoch is enough.
  const ToolRun again = run("train " + example("and.csv") + " -o " + file("again.prc") +
                            " --test-share 0 -q --accuracy 0.5 --from " + prc);
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.out.find(messages::setTrainingEpochsRun("1") + "\n"), std::string::npos)
      << again.out;

  // The saved perceptron is 2 by 3, while the letters need 10 neurons and 36 axons: 5 x 7 = 35
  // inputs plus the bias.
  const ToolRun wrong =
      run("train " + example("letters_5x7.csv") + " -o " + file("l.prc") + " -q --from " + prc);
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_NE(wrong.err.find(messages::perceptronNotOfSetSize("2", "3", "10", "36")),
            std::string::npos)
      << wrong.err;
}

TEST_F(BatchTool, ComputeGivesTheOutputsOnePerLine) {
  const std::string prc = file("and.prc");
  ASSERT_EQ(run("train " + example("and.csv") + " -o " + prc + " --test-share 0 -q").exitCode, 0);
  // The outputs are one line per neuron, class 0 first, so inputs 1 and 1 give 0 then 1. Input may
  // hold the two values alone or the bias as a third, and blank lines are not counted as values.
  struct Case {
    const char* name;
    std::string input;
    std::string outputs;
  } cases[] = {{"both on", "1\n1\n", "0\n1\n"},
               {"one on, bias given", "1\n0\n1\n", "1\n0\n"},
               {"none on, blank lines", "\n0\n\n0.0\n", "1\n0\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("input.txt", c.input);
    const ToolRun computed = run("compute " + prc + " " + file("input.txt"));
    EXPECT_EQ(computed.exitCode, 0) << computed.err;
    EXPECT_EQ(computed.out, c.outputs);
  }
  write("input.txt", "1\nzwei\n");
  const ToolRun bad = run("compute " + prc + " " + file("input.txt"));
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find(messages::batchInputLineNotNumber("input.txt", "2", "zwei")),
            std::string::npos);
  // A single value fits neither accepted form; the expected count in the message, 3, includes the
  // bias.
  write("input.txt", "1\n");
  EXPECT_NE(run("compute " + prc + " " + file("input.txt"))
                .err.find(messages::batchInputCount("input.txt", "1", "3")),
            std::string::npos);
}

TEST_F(BatchTool, EvaluateGivesJsonAndFailuresTheirPlace) {
  const std::string prc = file("letters.prc");
  ASSERT_EQ(
      run("train " + example("letters_5x7.csv") + " -o " + prc + " --test-share 0 -q").exitCode, 0);
  const ToolRun json = run("evaluate " + prc + " " + example("letters_5x7.csv") + " --json");
  EXPECT_EQ(json.exitCode, 0);
  // Searching backwards from position 0 can match only at the start, so this checks how the output
  // begins. Thirty letters in ten classes make three per class, hence the 3 on the diagonal.
  EXPECT_EQ(json.out.rfind("{\"examples\": 30, \"mse\": 0, \"correct\": 30, \"accuracy\": 1, "
                           "\"confusion\": [[3, 0, 0, 0, 0, 0, 0, 0, 0, 0], ",
                           0),
            0u)
      << json.out;
  EXPECT_NE(json.out.find("{\"class\": 9, \"name\": \"К\", \"precision\": 1, \"recall\": 1}]}\n"),
            std::string::npos);

  // The bad cell is the third on the second line, which gives the "2" and "3" in the message.
  write("bad.csv", "1,2,3,0\n4,5,x6,1\n");
  const ToolRun bad = run("evaluate " + prc + " " + file("bad.csv"));
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find(messages::exampleCellNotNumber("bad.csv", "2", "3", "x6")),
            std::string::npos)
      << bad.err;
  // This file parses well but has 3 inputs and 2 classes, so the refusal comes from comparing it
  // with the 10 by 36 perceptron.
  write("small.csv", "1,2,3,0\n4,5,6,1\n");
  EXPECT_NE(run("evaluate " + prc + " " + file("small.csv"))
                .err.find(messages::perceptronDoesNotFitSet("10", "36", "3", "2")),
            std::string::npos);
  EXPECT_EQ(run("evaluate " + file("none.prc") + " " + file("small.csv")).exitCode, 1);
}

}  // namespace
}  // namespace perceptron
