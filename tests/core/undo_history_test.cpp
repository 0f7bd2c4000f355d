// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/state_helpers.h"

namespace perceptron {
namespace {

using testing::copyOf;
using testing::difference;

// Runs commands through an UndoHistory and checks that undo and redo bring the state back to
// copies taken on the way, and how many steps and bytes that costs. A command is a begin with the
// state and field texts before the change, the change itself, and a commit with those after it; an
// equal key lets neighbouring commits join into one step. undo and redo write into the state they
// are given and return the field texts that belong to it. State, texts and history live in the
// fixture, so a change made outside a command would go unrecorded.
class UndoHistoryTest : public ::testing::Test {
 protected:
  // One command: `change` runs between begin and commit.
  template <class Change>
  void command(Change change, std::vector<std::string> textsAfter = {}, std::string key = {}) {
    // Has to come before the change, as it is the history's only sight of the old state and texts.
    history.begin(*state, texts);
    change(*state);
    // Replaced before commit, so the step has the old texts on one side and the new ones on the
    // other. A command given no texts leaves the list empty.
    texts = std::move(textsAfter);
    history.commit(*state, texts, std::move(key));
  }
  static std::string same(const PerceptronState& a, const PerceptronState& b) {
    // Returns the description of the difference instead of a bool, so a failed comparison prints
    // what differs.
    return difference(a, b).value_or("same");
  }

  std::unique_ptr<PerceptronState> state = testing::makePattern();
  std::vector<std::string> texts;
  UndoHistory history;
};

TEST_F(UndoHistoryTest, UndoAndRedoPutBackEveryBitOfEachStep) {
  const auto start = copyOf(*state);
  command([](PerceptronState& s) {  // a training of the whole matrix
    for (int i = 1; i <= kMaxNeurons; ++i)
      for (int j = 1; j <= kMaxAxons; ++j) s.Weights(i, j) = -s.Weights(i, j) * 0.5;
    // Negative zero equals zero under ==, so only a comparison of bits can tell whether it came
    // back.
    s.OutputVector[2] = -0.0;
    s.TranVector[3] = 7;
  });
  const auto trained = copyOf(*state);
  command(
      [](PerceptronState& s) {  // an Open of another perceptron
        s.PerceptronName = "другой";
        s.NeuronCount = 1000;
        s.AxonCount = 2;
        s.Delay = 1e-300;
        s.Weights(1000, 2) = 3;
      },
      {"0", "1E-300", "100", "0,0001", "Перцептрон 1000x2"});
  const auto opened = copyOf(*state);
  EXPECT_EQ(history.stepCount(), 2u);

  // The texts are those from before the Open; the training command had left them empty.
  EXPECT_EQ(history.undo(*state), std::vector<std::string>{});
  EXPECT_EQ(same(*trained, *state), "same");
  history.undo(*state);
  EXPECT_EQ(same(*start, *state), "same");
  EXPECT_FALSE(history.canUndo());
  history.redo(*state);
  EXPECT_EQ(same(*trained, *state), "same");
  // Redo returns the texts from after the step, here the ones the Open committed.
  EXPECT_EQ(history.redo(*state),
            (std::vector<std::string>{"0", "1E-300", "100", "0,0001", "Перцептрон 1000x2"}));
  EXPECT_EQ(same(*opened, *state), "same");
  EXPECT_FALSE(history.canRedo());
}

TEST_F(UndoHistoryTest, AStepKeepsOnlyTheRowsThatChanged) {
  command([](PerceptronState& s) { s.Weights(17, 999) += 1; });
  // A row of 1000 doubles is 8000 bytes, far below the bound of 307200, while a whole matrix would
  // take 8000000.
  EXPECT_LT(history.bytes(), std::size_t{300} << 10) << "one row and the vectors, not 8 MB";
  command([](PerceptronState&) {});
  EXPECT_EQ(history.stepCount(), 1u) << "a command that changed nothing is no step";
}

TEST_F(UndoHistoryTest, AStepKeepsTheChangedColumnsAndNoPartOfZeros) {
  // An Open of a 1000 x 250 perceptron into an empty window: the cells before were zeros.
  state = std::make_unique<PerceptronState>();
  const auto empty = copyOf(*state);
  command([](PerceptronState& s) {
    s.NeuronCount = 1000;
    s.AxonCount = 250;
    for (int i = 1; i <= 1000; ++i)
      for (int j = 1; j <= 250; ++j) s.Weights(i, j) = i - j + 0.5;
  });
  const auto opened = copyOf(*state);
  // 1000 * 250 * 8 = 2000000 bytes, the cost of one side of this step.
  const std::size_t cells = std::size_t{1000} * 250 * sizeof(double);
  EXPECT_LT(history.bytes(), std::size_t{300} << 10) << "the zeros before it cost nothing";
  history.undo(*state);
  // A step has to hold the side the state does not. After the undo the state is all zeros again,
  // so the opened weights exist only in the history.
  EXPECT_GE(history.bytes(), cells) << "undone, the step keeps the file's weights to redo";
  EXPECT_LT(history.bytes(), cells + (std::size_t{300} << 10)) << "and only them";
  EXPECT_EQ(same(*empty, *state), "same");
  history.redo(*state);
  EXPECT_EQ(same(*opened, *state), "same");
  EXPECT_LT(history.bytes(), cells + (std::size_t{300} << 10)) << "kept for the next undo";

  // Rows changed in different columns; a −0.0 is not a zero to be left out, and the cells
  // between the changed ones and outside them come back as they were.
  command([](PerceptronState& s) {
    s.Weights(3, 7) = -0.0;
    // This cell and the next lie outside the 1000 x 250 in use, so the history has to look at the
    // whole matrix and not only at the corner the counts give. 1e-310 is subnormal and would be
    // lost if flushed to zero.
    s.Weights(900, 600) = 1e-310;
    s.Weights(1000, 1000) = -1;
  });
  const auto edited = copyOf(*state);
  // Under == nothing changes here. If that decided it, no step would be made and the three undos
  // below would not match their copies.
  command([](PerceptronState& s) { s.Weights(3, 7) = 0.0; });  // −0.0 back to +0.0

  history.undo(*state);
  EXPECT_EQ(same(*edited, *state), "same");
  history.undo(*state);
  EXPECT_EQ(same(*opened, *state), "same");
  history.undo(*state);
  EXPECT_EQ(same(*empty, *state), "same");
  history.redo(*state);
  history.redo(*state);
  EXPECT_EQ(same(*edited, *state), "same");
}

TEST_F(UndoHistoryTest, TheOldestOfTwentyFiveStepsAreDropped) {
  const auto start = copyOf(*state);
  std::vector<std::unique_ptr<PerceptronState>> after;
  for (int k = 1; k <= 25; ++k) {
    // Each step changes a different diagonal cell, so every state in between is distinct.
    command([k](PerceptronState& s) { s.Weights(k, k) = -k; });
    after.push_back(copyOf(*state));
  }
  EXPECT_EQ(history.stepCount(), UndoHistory::kMaxSteps);
  int undone = 0;
  while (history.canUndo()) {
    history.undo(*state);
    ++undone;
  }
  EXPECT_EQ(undone, 20);
  // 25 - 20 = 5 steps are dropped, and after[4] is the state the fifth one left.
  EXPECT_EQ(same(*after[4], *state), "same") << "back to the state after step 5";
  EXPECT_NE(same(*start, *state), "same");
}

TEST_F(UndoHistoryTest, WholeMatrixStepsStayWithinTheBoundThroughUndoAndRedo) {
  // Every step changes all thousand rows from their first cell to their last: a step keeps 8 MB,
  // the side the state does not hold, until it is undone; then both while the bound allows.
  const auto start = copyOf(*state);
  for (int k = 1; k <= 20; ++k)
    command([k](PerceptronState& s) {
      // Changing the first and last cell makes the changed span the full row, and a new k each
      // time makes every command a real step.
      for (int i = 1; i <= kMaxNeurons; ++i) s.Weights(i, 1) = s.Weights(i, kMaxAxons) = k;
    });
  const auto last = copyOf(*state);
  const std::size_t side = sizeof(double) * kMaxNeurons * kMaxAxons;
  EXPECT_EQ(history.stepCount(), 20u);
  // 20 * (8000000 + 307200) = 166144000 bytes, one side of each step plus an allowance for the
  // rest.
  EXPECT_LE(history.bytes(), 20 * (side + (std::size_t{300} << 10)));
  EXPECT_LE(history.bytes(), UndoHistory::kMaxBytes);
  while (history.canUndo()) history.undo(*state);
  // Getting back to the start shows that no step was dropped to keep within the bound.
  EXPECT_EQ(same(*start, *state), "same");
  EXPECT_LE(history.bytes(), UndoHistory::kMaxBytes);
  while (history.canRedo()) history.redo(*state);
  EXPECT_EQ(same(*last, *state), "same");
  EXPECT_LE(history.bytes(), UndoHistory::kMaxBytes);
  while (history.canUndo()) history.undo(*state);
  EXPECT_EQ(same(*start, *state), "same");
  EXPECT_LE(history.bytes(), UndoHistory::kMaxBytes);
}

TEST_F(UndoHistoryTest, ANewCommandClearsRedo) {
  command([](PerceptronState& s) { s.Delay = 1; });
  command([](PerceptronState& s) { s.Delay = 2; });
  history.undo(*state);
  ASSERT_TRUE(history.canRedo());
  command([](PerceptronState& s) { s.Slope = 3; });
  EXPECT_FALSE(history.canRedo());
  history.undo(*state);
  // The undo takes back the slope only and lands on the first command's delay; the step that set 2
  // is gone for good.
  EXPECT_EQ(state->Delay, 1);
  EXPECT_EQ(state->Slope, 2);  // the pattern's slope
}

TEST_F(UndoHistoryTest, TypingInOneFieldIsOneStepUntilMergingCloses) {
  const double rateBefore = state->LearningRate;
  command([](PerceptronState& s) { s.LearningRate = 0.05; }, {"5"}, "Edit3");
  // Same key as the commit before it, so it extends that step and keeps the older starting point.
  command([](PerceptronState& s) { s.LearningRate = 0.5; }, {"50"}, "Edit3");
  command([](PerceptronState& s) { s.Delay = 9; }, {"50"}, "Edit1");
  EXPECT_EQ(history.stepCount(), 2u) << "another field is another step";
  history.closeMerging();
  // Without closeMerging this would join the previous Edit1 step and the count would stay at 2.
  command([](PerceptronState& s) { s.Delay = 99; }, {"50"}, "Edit1");
  EXPECT_EQ(history.stepCount(), 3u);

  history.undo(*state);
  history.undo(*state);
  // The two undos go from 99 to 9 and from 9 to the pattern's 0.5.
  EXPECT_EQ(state->Delay, 0.5);
  // Empty texts, not "5": the merged step keeps what was there before the first keystroke.
  EXPECT_EQ(history.undo(*state), std::vector<std::string>{});
  EXPECT_EQ(state->LearningRate, rateBefore) << "both keystrokes undone at once";
}

TEST_F(UndoHistoryTest, TheSavedPointFollowsUndoAndRedo) {
  // A new history counts as saved before any command.
  EXPECT_TRUE(history.atSavedPoint());
  command([](PerceptronState& s) { s.Delay = 1; }, {}, "Edit1");
  EXPECT_FALSE(history.atSavedPoint());
  history.markSaved();
  EXPECT_TRUE(history.atSavedPoint());
  // The key is the same as before the save, yet this must be a step of its own; merged, it would
  // leave no way back to the saved state by undo.
  command([](PerceptronState& s) { s.Delay = 12; }, {}, "Edit1");
  EXPECT_FALSE(history.atSavedPoint()) << "typing on after a save is a change";
  history.undo(*state);
  EXPECT_TRUE(history.atSavedPoint());
  history.undo(*state);
  EXPECT_FALSE(history.atSavedPoint());
  history.redo(*state);
  EXPECT_TRUE(history.atSavedPoint());
  // A new step from an earlier state never comes back to the saved one.
  history.undo(*state);
  // Delay is 1 again, just as when saved, but the saved point is a place in the history and not a
  // comparison of contents, and this command discarded the steps leading to it.
  command([](PerceptronState& s) { s.Delay = 1; });
  EXPECT_FALSE(history.atSavedPoint());
}

}  // namespace
}  // namespace perceptron
