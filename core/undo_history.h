// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Undo and redo of the commands that change the perceptron. Before a command the history takes
// a copy of the whole state; after it, it keeps only what the command changed: the name,
// counts and parameters, the working vectors, the weight rows that differ, and the window's
// own texts (fields, captions) that the window hands in. Of the weight rows it keeps only the
// columns the command changed, and of a step never undone only the cells before it: those after
// it are the state's own (every change of the weights is a step) and are kept at its first undo.
// A row's part that held only zeros costs nothing, so opening a file into an empty window keeps
// nothing of it. Undo puts the state back bit for bit.
//
// At most kMaxSteps steps and kMaxBytes of them are kept; the oldest go first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/perceptron_state.h"

namespace perceptron {

class UndoHistory {
 public:
  static constexpr std::size_t kMaxSteps = 20;
  static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

  UndoHistory();
  ~UndoHistory();
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // Before a command runs: the state as it stands, and the window's texts that go with it.
  void begin(const PerceptronState& state, std::vector<std::string> windowTexts);

  // After the command, whether it ended normally or stopped on an error: one step of what it
  // changed, unless it changed nothing. A step with the same non-empty `mergeKey` as the step
  // on top (typing on in one field) joins it while merging is open. Drops the steps to redo.
  void commit(const PerceptronState& state, std::vector<std::string> windowTexts,
              std::string mergeKey = {});

  // While a command runs, between begin and commit: puts the weights back as begin found them,
  // for a command that failed after it wrote some (an Open whose file does not parse).
  void putBackBegunWeights(PerceptronState& state) const;

  // The next step keeps to itself even if its key matches (the field lost its focus, another
  // command ran).
  void closeMerging() { mergingOpen_ = false; }

  bool canUndo() const { return position_ > 0; }
  bool canRedo() const { return position_ < steps_.size(); }
  // Put the state as it was before the last step; returns the window's texts of then.
  std::vector<std::string> undo(PerceptronState& state);
  std::vector<std::string> redo(PerceptronState& state);

  // The change mark: whether the state differs from the one last saved, opened or created.
  void markSaved();
  bool atSavedPoint() const;

  std::size_t stepCount() const { return steps_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  struct Scalars {
    std::int32_t neuronCount;
    std::int32_t axonCount;
    double delay;
    double slope;
    double learningRate;
    double accuracy;
    std::string name;
  };
  struct Side {
    Scalars scalars;
    WorkingVector inputVector;
    WorkingVector outputVector;
    WorkingVector resultVector;
    WorkingVector tranVector;
    // The changed rows' cells from the step's first changed column on, `columns` cells a row,
    // except for the rows whose part was all zero bits, which `zeroRows` marks.
    std::vector<double> rows;
    std::vector<bool> zeroRows;
    // In place of `rows`: the history's copy before the command, taken over whole when the step
    // changed every row it held, in at least half of their cells, so that they are not copied
    // once more.
    std::unique_ptr<PerceptronState> matrix;
    std::vector<std::string> windowTexts;
  };
  struct Step {
    std::vector<int> changedRows;
    int firstColumn = 0;  // counted from the row's first cell
    int columns = 0;
    Side before;
    Side after;
    std::string mergeKey;
    std::uint64_t serial;  // tells the saved point's step apart from others
    std::size_t bytes() const;
  };

  static Scalars scalarsOf(const PerceptronState& state);
  static void keepRows(Side& side, const PerceptronState& state, const Step& step);
  static void restore(PerceptronState& state, const Side& side, const Step& step);
  // Puts `put` into the state, after keeping the state's cells in `keep` if it has none yet.
  void putSide(PerceptronState& state, Side& keep, Side& put, const Step& step);
  void dropOldest();

  std::unique_ptr<PerceptronState> before_;
  std::vector<bool> snapshotRowHeld_;  // which rows of the copy may hold a cell other than +0.0
  std::vector<std::string> beforeTexts_;
  bool begun_ = false;
  std::vector<Step> steps_;
  std::size_t position_ = 0;  // steps_[0 .. position_) are done
  std::size_t bytes_ = 0;
  bool mergingOpen_ = false;
  // Every state the history can reach is named by the serial of the step that led to it; the
  // state before the oldest kept step by that of the last step dropped (0 before any).
  std::uint64_t currentSerial() const;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t baseSerial_ = 0;
  std::uint64_t savedSerial_ = 0;
};

}  // namespace perceptron
