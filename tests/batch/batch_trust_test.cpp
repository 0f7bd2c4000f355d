// SPDX-License-Identifier: GPL-3.0-or-later
// What a grading script relies on: the exit code and the message of every failure, a report
// that could not be written among them, and options that cannot apply refused.

#include <sys/mount.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/messages.h"
#include "tests/batch/batch_run.h"
#include "tests/support/gzip_text.h"

namespace perceptron {
namespace {

using testing::BatchTool;
using testing::contents;
using testing::gzipped;
using testing::ToolRun;

std::string failure(const std::string& message) { return "perceptron-batch: " + message + "\n"; }
std::string usageFailure(const std::string& message) {
  return failure(message) + std::string(messages::kBatchTryHelp) + "\n";
}

class TrustedBatchTool : public BatchTool {
 protected:
  void SetUp() override {
    write("and.csv", "0,0,0\n0,1,0\n1,0,0\n1,1,1\n");
    write("in.txt", "1\n1\n");
    ASSERT_EQ(run("train and.csv -o and.prc -q --test-share=0").exitCode, 0);
  }
  // Every command runs in the test's folder, so that the messages name the files as given.
  ToolRun inFolder(const std::string& arguments, const std::string& out = {},
                   const std::string& err = {}, const std::string& before = {}) {
    return runWith(arguments, out, err, "cd '" + folder.path().string() + "' && " + before);
  }
  ToolRun run(const std::string& arguments) { return inFolder(arguments); }

  struct Case {
    const char* name;
    std::string arguments;
    int exitCode;
    std::string err;
  };
  void expectAll(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
      SCOPED_TRACE(c->name);
      const ToolRun result = run(c->arguments);
      EXPECT_EQ(result.exitCode, c->exitCode);
      EXPECT_EQ(result.err, c->err);
      if (c->exitCode != 0) {
        EXPECT_EQ(result.out, "");
      }
    }
  }
};

// A report that could not be written is a failure with the system's reason, whichever command
// wrote it; the perceptron that train saved before its report stays saved whole.
TEST_F(TrustedBatchTool, AReportThatCannotBeWrittenFails) {
  const std::string noSpace = failure(messages::batchOutputFailed(messages::systemReason(ENOSPC)));
  const char* commands[] = {"evaluate and.prc and.csv",
                            "evaluate and.prc and.csv --json",
                            "compute and.prc in.txt",
                            "train and.csv -o saved.prc -q --test-share=0",
                            "train and.csv -o saved.prc -q --test-share=0 --json",
                            "--help",
                            "--version"};
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    const ToolRun result = inFolder(command, "/dev/full");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, noSpace);
  }
  EXPECT_EQ(contents(file("saved.prc")), contents(file("and.prc")));

  // A report cut short by a file size limit, as a quota cuts it: the part that fitted is
  // there, and the status says that the rest is not.
  std::string wide = "wide\n0\n0\n1\n0.0001\n1000\n1\n";
  for (int k = 0; k < 1000; ++k) wide += "0.5\n";
  write("wide.prc", wide);
  write("empty.txt", "");
  const ToolRun whole = run("compute wide.prc empty.txt");
  ASSERT_EQ(whole.exitCode, 0);
  ASSERT_GT(whole.out.size(), 1024u);
  const ToolRun cut = inFolder("compute wide.prc empty.txt", file("cut.txt"), {},
                               "trap '' XFSZ; ulimit -f 1; ");
  EXPECT_EQ(cut.exitCode, 1);
  EXPECT_EQ(cut.err, failure(messages::batchOutputFailed(messages::systemReason(EFBIG))));
  const std::string part = contents(file("cut.txt"));
  EXPECT_LT(part.size(), whole.out.size());
  EXPECT_EQ(whole.out.substr(0, part.size()), part);

  // When standard error fails as well, the status alone tells; a warning that cannot be
  // written turns a success into a failure.
  EXPECT_EQ(inFolder("evaluate and.prc missing.csv", "/dev/full", "/dev/full").exitCode, 1);
  EXPECT_EQ(inFolder("evaluate and.prc missing.csv", {}, "/dev/full").exitCode, 1);
  write("xor.csv", "0,0,0\n0,1,1\n1,0,1\n1,1,0\n");
  EXPECT_EQ(inFolder("train xor.csv -o xor.prc -q --test-share=0", {}, "/dev/full").exitCode, 1);
  EXPECT_EQ(inFolder("train xor.csv -o xor.prc -q --test-share=0").exitCode, 0);
}

// A file system that really fills up: a tiny tmpfs, where the machine lets the test mount one.
TEST_F(TrustedBatchTool, AFullFileSystemCutsNoReportSilently) {
  const std::string mountPoint = file("full");
  ASSERT_EQ(::mkdir(mountPoint.c_str(), 0700), 0);
  if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=8k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount(path.c_str()); }
  } unmount{mountPoint};
  // A report of two hundred epochs is longer than the two pages the file system holds.
  write("letters.csv", contents(example("letters_5x7.csv")));
  const std::string train =
      "train letters.csv -o letters.prc -q --test-share=0 --json --epochs=200 --no-early-stop";
  const ToolRun whole = run(train);
  ASSERT_EQ(whole.exitCode, 0);
  ASSERT_GT(whole.out.size(), 8192u);
  const ToolRun result = inFolder(train, mountPoint + "/report.txt");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, failure(messages::batchOutputFailed(messages::systemReason(ENOSPC))));
  const std::string part = contents(mountPoint + "/report.txt");
  EXPECT_LT(part.size(), whole.out.size());
  EXPECT_EQ(whole.out.substr(0, part.size()), part);
}

// A first line is a header only when none of its cells reads as a number; a NUL shows as the
// replacement character; the header is called the header.
TEST_F(TrustedBatchTool, EveryBadCellIsCaughtWithItsPlace) {
  write("typo.csv", "1,x,2\n3,4,1\n5,6,0\n");
  write("nan.csv", "1,2,nan\n3,4,1\n");
  write("header.csv", "a,b,class\n1,2,0\n3,4,1\n");
  write("short_header.csv", "a,b\n1,2,0\n3,4,1\n");
  write("long_header.csv", "a,b,c,d\n1,2,0\n3,4,1\n");
  write("nul.csv", std::string("1,2,0\n3,\0"
                               "4,1\n",
                               12));
  write("nul.txt", std::string("1\n\0"
                               "1\n",
                               5));
  const std::string replacement = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"a typo in the first row", "train typo.csv -o t.prc -q --json --test-share=0", 1,
       failure(messages::exampleCellNotNumber("typo.csv", "1", "2", "x"))},
      {"nan in the first row", "train nan.csv -o t.prc -q --targets=1", 1,
       failure(messages::exampleCellNotNumber("nan.csv", "1", "3", "nan"))},
      {"a header of names", "evaluate and.prc header.csv", 0, ""},
      {"a header with fewer columns", "evaluate and.prc short_header.csv", 1,
       failure(messages::exampleHeaderColumnCount("short_header.csv", "2", "3", "2"))},
      {"a header with more columns", "evaluate and.prc long_header.csv", 1,
       failure(messages::exampleHeaderColumnCount("long_header.csv", "2", "3", "4"))},
      {"a NUL in a cell", "train nul.csv -o t.prc -q", 1,
       failure(messages::exampleCellNotNumber("nul.csv", "2", "2", replacement + "4"))},
      {"a NUL in an input line", "compute and.prc nul.txt", 1,
       failure(messages::batchInputLineNotNumber("nul.txt", "2", replacement + "1"))},
  };
  expectAll(std::begin(cases), std::end(cases));
  EXPECT_FALSE(std::filesystem::exists(file("t.prc")));
}

// Every failure is Russian and names its file, and the line where there is one.
TEST_F(TrustedBatchTool, EveryFailureNamesItsFile) {
  write("empty.prc", "");
  write("huge_count.prc", "p\n0\n0\n1\n0.0001\n2000\n3\n");
  write("fraction_count.prc", "p\n0\n0\n1\n0.0001\n2.5\n3\n");
  write("out_of_range.prc", "p\n0\n0\n1\n0.0001\n1\n2\n1e999\n0\n");
  write("short.prc", "p\n0\n0\n1\n0.0001\n2\n3\n0\n0\n");
  write("big.csv", "1e308,1e308,0\n-1e308,1e308,1\n");
  write("big.txt", "1e308\n1e308\n");
  write("wide_test.csv", "0,0,0,0\n1,1,1,1\n");
  const Case cases[] = {
      {"a CSV as the perceptron", "evaluate and.csv and.csv", 1,
       failure(messages::batchPerceptronUnreadable("and.csv", "2",
                                                   messages::batchLineNotNumber("0,1,0")))},
      {"an empty perceptron file", "compute empty.prc in.txt", 1,
       failure(
           messages::batchPerceptronUnreadable("empty.prc", "2", messages::kBatchFileEndsEarly))},
      {"a count beyond the matrix", "compute huge_count.prc in.txt", 1,
       failure(messages::batchPerceptronUnreadable("huge_count.prc", "6",
                                                   messages::neuronCountOutOfRange("2000")))},
      {"a fractional count", "compute fraction_count.prc in.txt", 1,
       failure(messages::batchPerceptronUnreadable("fraction_count.prc", "6",
                                                   messages::batchLineNotInteger("2.5")))},
      {"a weight beyond the range", "compute out_of_range.prc in.txt", 1,
       failure(messages::batchPerceptronUnreadable("out_of_range.prc", "8",
                                                   messages::batchLineOutOfRange("1e999")))},
      {"weights missing", "compute short.prc in.txt", 1,
       failure(
           messages::batchPerceptronUnreadable("short.prc", "10", messages::kBatchFileEndsEarly))},
      {"no such perceptron", "evaluate none.prc and.csv", 1,
       failure(messages::batchCannotRead("none.prc", messages::systemReason(ENOENT)))},
      {"no such set", "train none.csv -o t.prc", 1,
       failure(messages::batchCannotRead("none.csv", messages::systemReason(ENOENT)))},
      {"no such test set", "train and.csv --test=none.csv -o t.prc", 1,
       failure(messages::batchCannotRead("none.csv", messages::systemReason(ENOENT)))},
      {"a folder as the input", "compute and.prc .", 1,
       failure(messages::batchCannotRead(".", messages::systemReason(EISDIR)))},
      {"no folder for --out", "train and.csv -o none/t.prc -q", 1,
       failure(messages::batchCannotWrite("none/t.prc", messages::systemReason(ENOENT)))},
      {"a training that diverges", "train and.csv -o t.prc -q --function=none --rate=-1e300", 1,
       failure(messages::batchTrainingDiverged("and.csv", true))},
      {"a diverging training without normalisation",
       "train and.csv -o t.prc -q --function=none --rate=-1e300 --no-normalise", 1,
       failure(messages::batchTrainingDiverged("and.csv", false))},
      {"an evaluation beyond the range", "evaluate and.prc big.csv", 1,
       failure(messages::batchArithmeticFailed("big.csv", messages::kBatchOverflow))},
      {"a forward pass beyond the range", "compute and.prc big.txt", 1,
       failure(messages::batchArithmeticFailed("big.txt", messages::kBatchOverflow))},
      {"a test set of another width", "train and.csv --test=wide_test.csv -o t.prc -q", 1,
       failure(messages::batchAboutFiles(messages::testSetMismatch("3", "2", "2", "2"),
                                         "and.csv, wide_test.csv"))},
  };
  expectAll(std::begin(cases), std::end(cases));
  EXPECT_FALSE(std::filesystem::exists(file("t.prc")));
}

// The argument at fault is named, and options that cannot apply are refused.
TEST_F(TrustedBatchTool, TheOffendingArgumentIsNamed) {
  const Case cases[] = {
      {"an unknown letter first in a group", "train and.csv -zq -o t.prc", 2,
       usageFailure(messages::batchBadOption("-z"))},
      {"an unknown letter last in a group", "train and.csv -qz -o t.prc", 2,
       usageFailure(messages::batchBadOption("-z"))},
      {"an abbreviated long option", "train and.csv -o t.prc --ep=2", 2,
       usageFailure(messages::batchBadOption("--ep"))},
      {"a value for an option without one", "train and.csv -o t.prc --json=yes", 2,
       usageFailure(messages::batchOptionTakesNoValue("--json"))},
      {"a missing value of a letter", "train and.csv -o", 2,
       usageFailure(messages::batchMissingValue("-o"))},
      {"a hexadecimal number", "train and.csv -o t.prc --epochs=0x10", 2,
       usageFailure(messages::batchBadValue("epochs", "0x10"))},
      {"a Pascal hexadecimal number", "train and.csv -o t.prc --seed=\\$10", 2,
       usageFailure(messages::batchBadValue("seed", "$10"))},
      {"no epochs", "train and.csv -o t.prc --epochs=0", 2,
       usageFailure(messages::batchBadValue("epochs", "0"))},
      {"a share with targets", "evaluate and.prc and.csv --targets=1 --min-accuracy=50", 2,
       usageFailure(std::string(messages::kBatchMinAccuracyNeedsLabels))},
      {"json for compute", "compute and.prc in.txt --json", 2,
       usageFailure(std::string(messages::kBatchJsonNotForCompute))},
      {"an empty test file", "train and.csv -o t.prc --test=", 2,
       usageFailure(messages::batchEmptyValue("test"))},
      {"an empty starting perceptron", "train and.csv -o t.prc --from ''", 2,
       usageFailure(messages::batchEmptyValue("from"))},
      {"an empty name", "train and.csv -o t.prc --name=", 2,
       usageFailure(messages::batchEmptyValue("name"))},
      {"joined letters with a value", "train and.csv -qot.prc --test-share=0", 0, ""},
      {"options after --", "train -o t.prc -q -- and.csv", 0, ""},
  };
  expectAll(std::begin(cases), std::end(cases));
}

// Zero padding after the last gzip member, as a tape or a block device leaves it, is passed
// over as gzip -d passes it; anything else after it is damage.
TEST_F(TrustedBatchTool, ZeroPaddingAfterGzipIsAccepted) {
  const std::string packed = gzipped("0,0,0\n0,1,0\n1,0,0\n1,1,1\n");
  write("padded.csv.gz", packed + std::string(512, '\0'));
  write("damaged.csv.gz", packed + std::string(511, '\0') + "x");
  const Case cases[] = {
      {"zero padding", "evaluate and.prc padded.csv.gz --json", 0, ""},
      {"a byte after the padding", "evaluate and.prc damaged.csv.gz", 1,
       failure(messages::exampleFileDamaged("damaged.csv.gz"))},
  };
  expectAll(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace perceptron
