// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML record of a training: everything a teacher needs in one file that refers to nothing
// outside itself.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/epoch_training.h"
#include "storage/example_file.h"
#include "storage/training_report_html.h"
#include "tests/support/set_training.h"

namespace perceptron {
namespace {

using testing::Silent;

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". The parts counted below cannot overlap themselves.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(TrainingReportHtml, HoldsTheSettingsCurvesMatrixPicturesAndSummaryInOneFile) {
  const ExampleSet set = readExampleFile(std::string(EXAMPLES_DIR) + "/letters_5x7.csv", 0);
  // Only the epochs and the thread count are set here. The seed 1, the bias input and the 30 %
  // share expected below rest on the defaults of EpochOptions, so changing a default means
  // changing those texts.
  EpochOptions options;
  options.epochs = 12;
  options.threads = 1;
  Silent monitor;
  const SetTrainingResult result =
      trainOnSet(set, nullptr, testing::heavisideRule(), options, {}, monitor);
  TrainingReportFacts facts;
  // The angle brackets and the ampersand would be read as markup if they were copied unchanged;
  // the check on the table cell below expects all three escaped.
  facts.student = "Иванов <Пётр> & Ко";
  facts.date = "2027-01-02 10:00";
  facts.programVersion = "1.1";
  facts.setFile = "letters_5x7.csv";
  facts.setExamples = set.size();
  facts.setInputs = set.inputCount;
  facts.setClasses = set.targetCount;
  facts.perceptronName = "Буквы";
  facts.rule = testing::heavisideRule();
  facts.options = options;
  // Two names for ten classes: classes 0 and 1 are headed by name and number, as in "А (0)", and
  // class 2 falls back to the bare number.
  facts.classNames = {"А", "Б"};
  const std::string html = trainingReportHtml(facts, result);

  EXPECT_NE(html.find("<td>Иванов &lt;Пётр&gt; &amp; Ко</td>"), std::string::npos);
  for (const char* part :
       {"2027-01-02 10:00", "Редактор однослойных перцептронов 1.1",
        "letters_5x7.csv: примеров 30, входов 35, классов 10", "heaviside", "<th>Эпох</th><td>12",
        "<th>Зерно</th><td>1</td>", "<th>Вход смещения</th><td>да</td>", "30 % набора",
        "Среднеквадратичная ошибка по эпохам", "Доля верных ответов по эпохам",
        "Точность (precision)", "<th>А (0)</th>", "<th>Б (1)</th>", "<th>2</th>",
        "Веса на сетке входов 5 × 7", "Итог", "Эпох: ", "@page { size: A4"}) {
    SCOPED_TRACE(part);
    EXPECT_NE(html.find(part), std::string::npos);
  }
  EXPECT_EQ(count(html, "<figure>"), 10u);  // a picture per neuron
  EXPECT_EQ(count(html, "<polyline"), 4u);  // error and accuracy of both parts
  // Nothing outside the file: no links, sources or styles to fetch; the SVG namespace is a name.
  EXPECT_FALSE(std::regex_search(html, std::regex(R"((src|href)\s*=|url\(|@import)")));
  // Equal counts mean that each "http" in the text belongs to an SVG namespace attribute, so one
  // address anywhere else makes the two numbers differ.
  EXPECT_EQ(count(html, "http"), count(html, "xmlns=\"http://www.w3.org/2000/svg\""));
}

TEST(TrainingReportHtml, WithoutAGridThereAreNoPictures) {
  const ExampleSet set = readExampleFile(std::string(EXAMPLES_DIR) + "/and.csv", 0);
  EpochOptions options;
  // With no test share the summary has only the training part to describe, which is why its
  // heading is expected to name that part.
  options.testShare = 0;
  Silent monitor;
  const SetTrainingResult result =
      trainOnSet(set, nullptr, testing::heavisideRule(), options, {}, monitor);
  // The student is left empty on purpose here: the check below expects the whole "Учащийся" entry
  // to be absent, not shown with a blank value.
  TrainingReportFacts facts;
  facts.options = options;
  const std::string html = trainingReportHtml(facts, result);
  EXPECT_EQ(html.find("<figure>"), std::string::npos);
  EXPECT_EQ(html.find("Учащийся"), std::string::npos);
  EXPECT_NE(html.find("обучающая часть</h2>"), std::string::npos);
}

}  // namespace
}  // namespace perceptron
