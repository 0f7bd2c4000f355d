// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/set_training_report.h"

#include <gtest/gtest.h>

#include <string>

#include "core/number_text.h"

namespace perceptron {
namespace {

// Builds finished training results by hand and checks the text setTrainingReport makes of them, so
// no perceptron is trained and each mix of flags and counts can be set directly. One builder gives
// an evaluation with labels and a confusion matrix, another gives one with target columns only,
// and a third wraps either in a result with its epoch count and the way it ended. The report's
// fields are then compared with whole Russian texts. The decimal separator lives outside the
// fixture, so it is a comma during each test and a full stop again afterwards.
class SetTrainingReportTest : public ::testing::Test {
 protected:
  void SetUp() override { setDecimalSeparator(','); }
  void TearDown() override { setDecimalSeparator('.'); }
};

// Two classes; `correct` of `examples` on the diagonal, the rest given the other class.
SetEvaluation labelled(std::size_t correct, std::size_t examples) {
  SetEvaluation evaluation;
  evaluation.exampleCount = examples;
  evaluation.meanSquaredError = 0.25;
  evaluation.hasLabels = true;
  evaluation.correct = correct;
  evaluation.confusion = ConfusionMatrix(2);
  evaluation.confusion.at(0, 0) = static_cast<std::int64_t>(correct);
  // Needs correct <= examples, because the subtraction is unsigned and would wrap. 20 of 21 puts 1
  // in this cell.
  evaluation.confusion.at(0, 1) = static_cast<std::int64_t>(examples - correct);
  return evaluation;
}

// hasLabels keeps its default here, and the report is then expected to speak of the accuracy of
// the targets instead of recognised classes.
SetEvaluation targetColumns(std::size_t examples, double error) {
  SetEvaluation evaluation;
  evaluation.exampleCount = examples;
  evaluation.meanSquaredError = error;
  return evaluation;
}

SetTrainingResult result(int epochs, bool stoppedEarly, bool cancelled, SetEvaluation training) {
  SetTrainingResult result;
  // Only the number of epoch records matters to these tests, so they stay default-made.
  result.epochs.resize(static_cast<std::size_t>(epochs));
  result.stoppedEarly = stoppedEarly;
  result.cancelled = cancelled;
  result.training = std::move(training);
  // Read from result.training because the parameter was moved from on the line before. The test
  // part gets no examples here, so the report is expected to leave it out.
  result.test.hasLabels = result.training.hasLabels;
  return result;
}

// Follows the epoch line whenever stoppedEarly is set, even if the final weights get a class
// wrong.
const std::string kStopped = "Все обучающие примеры в пределах точности: обучение остановлено.\n";
// Starts with the full stop that ends the sentence before it, since it is joined straight onto the
// example count.
const std::string kXorAdvice =
    ". Если классы нельзя разделить гиперплоскостью, как в XOR, однослойный перцептрон не "
    "выучит их ни за какое число эпох";

TEST_F(SetTrainingReportTest, SaysHowTheTrainingEndedAndWhetherItLearned) {
  struct Case {
    const char* name;
    SetTrainingResult result;
    // With labels this follows the count of right answers, 20 of 21 being a failure even after an
    // early stop. With target columns it follows stoppedEarly. Cancelling does not change it: 4 of
    // 4 is learned all the same.
    bool learned;
    std::string cancelled;
    std::string epochs;
    // The counts also pick the Russian word forms: 1 эпоху, 3 эпохи, 200 эпох, and 21 примера
    // beside 4 примеров.
    std::string notLearned;
  } cases[] = {
      {"every class right, stopped early", result(5, true, false, labelled(4, 4)), true, "",
       "Эпох: 5\n" + kStopped, ""},
      {"every class right after every epoch", result(50, false, false, labelled(4, 4)), true, "",
       "Эпох: 50\n", ""},
      {"some classes wrong", result(200, false, false, labelled(2, 4)), false, "", "Эпох: 200\n",
       "Один слой не выучил обучающую часть за 200 эпох: верно распознано 2 из 4 примеров" +
           kXorAdvice},
      // The outputs were within the accuracy before each update, the final weights miss one.
      {"stopped early, yet a class wrong", result(3, true, false, labelled(20, 21)), false, "",
       "Эпох: 3\n" + kStopped,
       "Один слой не выучил обучающую часть за 3 эпохи: верно распознано 20 из 21 примера" +
           kXorAdvice},
      {"targets within the accuracy", result(54, true, false, targetColumns(4, 3e-5)), true, "",
       "Эпох: 54\n" + kStopped, ""},
      {"targets out of epochs", result(1, false, false, targetColumns(4, 0.5)), false, "",
       "Эпох: 1\n", "За 1 эпоху не все обучающие примеры вошли в заданную точность"},
      {"cancelled after some epochs", result(7, false, true, labelled(4, 4)), true,
       "Обучение прервано: перцептрон получил веса после эпохи 7.\n", "Эпох: 7\n", ""},
      {"cancelled before the first epoch", result(0, false, true, labelled(3, 4)), false,
       "Обучение прервано до конца первой эпохи: перцептрон не изменён.\n", "Эпох: 0\n",
       "Один слой не выучил обучающую часть за 0 эпох: верно распознано 3 из 4 примеров" +
           kXorAdvice},
      {"targets cancelled", result(2, false, true, targetColumns(4, 0.5)), false,
       "Обучение прервано: перцептрон получил веса после эпохи 2.\n", "Эпох: 2\n",
       "За 2 эпохи не все обучающие примеры вошли в заданную точность"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SetTrainingReport report = setTrainingReport(c.result);
    EXPECT_EQ(report.learned, c.learned);
    EXPECT_EQ(report.cancelled, c.cancelled);
    EXPECT_EQ(report.epochs, c.epochs);
    EXPECT_EQ(report.notLearned, c.notLearned);
    // The figures come from evaluationText itself, so this checks the heading and what surrounds
    // them; the next test spells the figures out.
    EXPECT_EQ(report.parts, "\nОбучающая часть\n" + evaluationText(c.result.training));
  }
}

TEST_F(SetTrainingReportTest, TheTestPartFollowsTheTrainingPart) {
  SetTrainingResult trained = result(3, false, false, targetColumns(4, 0.25));
  EXPECT_EQ(setTrainingReport(trained).parts,
            "\nОбучающая часть\nПримеров\t4\nСреднеквадратичная ошибка\t0,25\n");
  trained.test = targetColumns(2, 1.5);
  EXPECT_EQ(setTrainingReport(trained).parts,
            "\nОбучающая часть\nПримеров\t4\nСреднеквадратичная ошибка\t0,25\n"
            "\nТестовая часть\nПримеров\t2\nСреднеквадратичная ошибка\t1,5\n");

  // Labels on both parts: each part's own figures, and the test part leaves `learned` alone.
  SetTrainingResult classes = result(5, true, false, labelled(4, 4));
  // One right of three differs from the training part's 4 of 4, so mixed-up parts would show. 1 /
  // 3 is written as 33,33 %.
  classes.test = labelled(1, 3);
  const SetTrainingReport report = setTrainingReport(classes);
  EXPECT_TRUE(report.learned);
  EXPECT_EQ(report.parts, "\nОбучающая часть\n" + evaluationText(classes.training) +
                              "\nТестовая часть\n" + evaluationText(classes.test));
  EXPECT_NE(report.parts.find("Доля верных ответов\t33,33 % (1 / 3)"), std::string::npos)
      << report.parts;
}

}  // namespace
}  // namespace perceptron
