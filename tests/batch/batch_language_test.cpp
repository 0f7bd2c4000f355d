// SPDX-License-Identifier: GPL-3.0-or-later
// The language perceptron-batch speaks: English under an English interface language, today's
// Russian under every other, --lang over both.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/messages.h"
#include "tests/batch/batch_run.h"

namespace perceptron {
namespace {

using testing::BatchTool;
using testing::contents;
using testing::ToolRun;

// Letters U+0400 … U+052F: UTF-8 sequences that begin with the bytes D0 … D4.
bool holdsCyrillic(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xD0 && byte <= 0xD4) return true;
  }
  return false;
}

// Everything a run says: its exit code, both streams and the file it writes, if any.
struct Said {
  int exitCode = -1;
  std::string text;
};

struct Case {
  const char* name;
  const char* arguments;
  const char* written;  // a file the command writes, read after it; empty for none
};

// Every message and every kind of output, with ASCII file names so that a Cyrillic letter can
// only be the tool's own.
const Case kCases[] = {
    {"help", "--help", ""},
    {"no command", "", ""},
    {"unknown command", "learn or.csv", ""},
    {"bad option", "train or.csv --fast", ""},
    {"bad short option", "-x", ""},
    {"bad value", "train or.csv --out a.prc --epochs=many", ""},
    {"bad language", "--lang=de train or.csv --out a.prc", ""},
    {"empty value", "train or.csv --out a.prc --name=", ""},
    {"missing value", "train or.csv --out", ""},
    {"option without value", "train or.csv --out a.prc --quiet=yes", ""},
    {"unknown function", "train or.csv --out a.prc --function=relu", ""},
    {"no out", "train or.csv", ""},
    {"wrong argument count", "compute or.prc", ""},
    {"json for compute", "compute or.prc input.txt --json", ""},
    {"missing file", "evaluate or.prc missing.csv", ""},
    {"bad line in a set", "train bad.csv --out a.prc", ""},
    {"short line in a set", "train short.csv --out a.prc", ""},
    {"bad input line", "compute or.prc badinput.txt", ""},
    {"failed write", "train or.csv --out no-such-folder/a.prc", ""},
    {"grade without set", "grade or.prc", ""},
    {"empty folder", "grade empty --set or.csv", ""},
    {"train", "train or.csv --out a.prc --test-share=25", "a.prc"},
    {"not learned", "train xor.csv --out a.prc --test-share=0 --epochs=10", ""},
    {"evaluate", "evaluate or.prc or.csv", ""},
    {"compute", "compute or.prc input.txt", ""},
    {"grade", "grade or.prc xor.prc --set or.csv --min-accuracy=90", ""},
    {"report", "report or.prc or.csv --out r.html --student Ann", "r.html"},
    {"python script", "export or.prc --out m.py", "m.py"},
};

class BatchLanguage : public BatchTool {
 protected:
  void SetUp() override {
    write("or.csv", "a,b,class\n0,0,0\n0,1,1\n1,0,1\n1,1,1\n");
    write("xor.csv", "0,0,0\n0,1,1\n1,0,1\n1,1,0\n");
    write("bad.csv", "0,0,0\n0,x,1\n");
    write("short.csv", "0,0,0\n0,1\n");
    write("input.txt", "1\n0\n");
    write("badinput.txt", "1\nx\n");
    ASSERT_EQ(std::system(("mkdir '" + file("empty") + "'").c_str()), 0);
    ASSERT_EQ(here("train or.csv --out or.prc -q").exitCode, 0);
    ASSERT_EQ(here("train xor.csv --out xor.prc -q").exitCode, 0);
  }

  // A run in the folder of the files, as a teacher runs the tool beside them.
  ToolRun here(const std::string& arguments) {
    return runWith(arguments, {}, {}, "cd '" + file("") + "' && ");
  }

  Said say(const Case& c, const std::string& locale, const std::string& extra = {}) {
    environment = inLocale(locale);
    const std::string arguments = extra + (extra.empty() ? "" : " ") + c.arguments;
    const ToolRun ran = here("-q " + arguments);
    Said said{ran.exitCode, ran.out + "\n--\n" + ran.err};
    if (*c.written != '\0') {
      // The date is the day's, whatever the language.
      for (const std::string& line : lines(contents(file(c.written))))
        if (line.find("<tr><th>Дата</th>") == std::string::npos &&
            line.find("<tr><th>Date</th>") == std::string::npos)
          said.text += "\n" + line;
    }
    return said;
  }

  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> split;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
      split.push_back(text.substr(from, at - from));
      from = at + 1;
    }
    split.push_back(text.substr(from));
    return split;
  }
};

TEST_F(BatchLanguage, EnglishSystemGetsNoCyrillicLetter) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Said english = say(c, "en_US.UTF-8");
    EXPECT_FALSE(holdsCyrillic(english.text)) << english.text;
    EXPECT_GT(english.text.size(), 4u);
  }
  // Standard output that refuses the text: the reason is the program's own, in English too.
  environment = inLocale("en_US.UTF-8");
  const ToolRun full = runWith("--help", "/dev/full", {});
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(full.err,
            "perceptron-batch: Standard output was not written: no space left on the device\n");
}

// Russian, the C locale and any other language read today's texts, byte for byte the same.
TEST_F(BatchLanguage, EveryOtherSystemGetsTheSameRussian) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Said russian = say(c, "ru_RU.UTF-8");
    for (const char* locale : {"C.UTF-8", "de_DE.UTF-8", "POSIX"}) {
      const Said other = say(c, locale);
      EXPECT_EQ(other.exitCode, russian.exitCode) << locale;
      EXPECT_EQ(other.text, russian.text) << locale;
    }
  }
  EXPECT_EQ(say(kCases[3], "de_DE.UTF-8").text,
            "\n--\nperceptron-batch: неверный параметр «--fast»\nПодробнее: perceptron-batch --help\n");
}

// --lang=en under Russian says what an English system hears, --lang ru under English what a
// Russian one hears; exit codes stay.
TEST_F(BatchLanguage, LangOptionOverridesTheSystem) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Said english = say(c, "en_US.UTF-8");
    const Said russian = say(c, "ru_RU.UTF-8");
    const Said toEnglish = say(c, "ru_RU.UTF-8", "--lang=en");
    const Said toRussian = say(c, "en_US.UTF-8", "--lang ru");
    EXPECT_EQ(toEnglish.exitCode, english.exitCode);
    EXPECT_EQ(toRussian.exitCode, russian.exitCode);
    if (std::string_view(c.name) == "bad language") continue;  // its --lang is the wrong one
    EXPECT_EQ(toEnglish.text, english.text);
    EXPECT_EQ(toRussian.text, russian.text);
  }
}

// Each variable of the environment as the system's message catalogues read it, and a value of
// --lang that is refused like any wrong value, in the system's language.
TEST_F(BatchLanguage, EnvironmentAndWrongLangValue) {
  struct Variables {
    const char* environment;
    bool english;
  };
  const Variables cases[] = {
      {"LANGUAGE=en_GB:ru LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8", true},
      {"LANGUAGE= LC_ALL=en_US.UTF-8 LC_MESSAGES=ru_RU.UTF-8 LANG=ru_RU.UTF-8", true},
      {"LANGUAGE= LC_ALL= LC_MESSAGES=en_DK.UTF-8 LANG=ru_RU.UTF-8", true},
      {"LANGUAGE=ru:en LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8", false},
      {"LANGUAGE= LC_ALL=C LC_MESSAGES= LANG=en_US.UTF-8", false},
      {"unset LANGUAGE LC_ALL LC_MESSAGES LANG;", false},
  };
  for (const Variables& c : cases) {
    SCOPED_TRACE(c.environment);
    environment = c.environment;
    const ToolRun ran = here("--fast");
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_EQ(ran.err.starts_with("perceptron-batch: unknown option “--fast”"), c.english) << ran.err;
  }
  environment = inLocale("en_US.UTF-8");
  const ToolRun wrong = here("--lang=fr train or.csv");
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_EQ(wrong.err,
            "perceptron-batch: invalid value “fr” of the option --lang\nDetails: perceptron-batch --help\n");
  environment = inLocale("ru_RU.UTF-8");
  // The value of another option is no --lang.
  EXPECT_EQ(here("train or.csv -q --out a.prc --name --lang=en").out.substr(0, 40),
            std::string(messages::batchSaved("a.prc", "2", "3")).substr(0, 40));
  EXPECT_EQ(here("--lang= train or.csv").err,
            "perceptron-batch: неверное значение «» параметра --lang\nПодробнее: perceptron-batch --help\n");
}

// The progress line shows on a terminal only; `script` gives the tool one.
TEST_F(BatchLanguage, ProgressLineOnATerminalInEnglish) {
  environment = inLocale("en_US.UTF-8");
  const std::string train = std::string(PERCEPTRON_BATCH) + " train " + file("xor.csv") + " -o " +
                            file("p.prc") + " --epochs 20000 --no-early-stop --threads 1";
  const std::string log = file("terminal");
  const std::string command = environment + " script -qec \"" + train + " >/dev/null\" /dev/null >'" +
                              log + "' 2>&1 </dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string shown = contents(log);
  EXPECT_NE(shown.find("\r\033[KEpoch 1 of 20000, 0 % done"), std::string::npos) << shown;
  EXPECT_FALSE(holdsCyrillic(shown)) << shown;
}

}  // namespace
}  // namespace perceptron
