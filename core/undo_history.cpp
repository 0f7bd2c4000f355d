// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo_history.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace perceptron {

namespace {
// Keeps a bounded list of steps, each with the changed weight rows and the scalars, vectors and
// window texts from before and after. begin takes a snapshot; commit compares the state with it
// and adds a step, extends the last one or does nothing. undo and redo copy one side back into the
// state and return its texts for the caller to show. position_ is the number of steps now applied:
// those below it can be undone, those from it on redone. Serials name the steps, so the saved
// point can be recognised by number.
constexpr std::size_t kRowBytes = sizeof(double) * kMaxAxons;

bool sameBits(const void* a, const void* b, std::size_t size) {
  return std::memcmp(a, b, size) == 0;
}

// Whether every cell is +0.0, read in runs of 32 cells so that the loop vectorises.
bool allZeroBits(const double* cells, int count) {
  int i = 0;
  for (; i + 32 <= count; i += 32) {
    std::uint64_t any = 0;
    for (int k = 0; k < 32; ++k) {
      std::uint64_t bits;
      std::memcpy(&bits, cells + i + k, sizeof bits);
      any |= bits;
    }
    if (any != 0) return false;
  }
  for (; i < count; ++i) {
    std::uint64_t bits;
    std::memcpy(&bits, cells + i, sizeof bits);
    if (bits != 0) return false;
  }
  return true;
}
}  // namespace

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;

std::size_t UndoHistory::Step::bytes() const {
  const std::size_t matrixCells =
      (before.matrix || after.matrix) ? changedRows.size() * static_cast<std::size_t>(kMaxAxons) : 0;
  return sizeof(Step) + (before.rows.size() + after.rows.size() + matrixCells) * sizeof(double) +
         changedRows.size() * (sizeof(int) + 1) + before.scalars.name.size() +
         after.scalars.name.size();
}

UndoHistory::Scalars UndoHistory::scalarsOf(const PerceptronState& state) {
  return {state.NeuronCount,  state.AxonCount, state.Delay,         state.Slope,
          state.LearningRate, state.Accuracy,  state.PerceptronName};
}

void UndoHistory::begin(const PerceptronState& state, std::vector<std::string> windowTexts) {
  if (!before_) {
    before_ = std::make_unique<PerceptronState>();
    snapshotRowHeld_.assign(kMaxNeurons + 1, false);
  }
  // A row of zeros is not copied into the copy's zeroed memory, so that its pages stay
  // unmapped: a small perceptron in the large matrix costs its own size here.
  for (int row = 1; row <= kMaxNeurons; ++row) {
    const double* from = state.Weights.row(row);
    double* to = before_->Weights.row(row);
    if (!allZeroBits(from, kMaxAxons)) {
      std::memcpy(to, from, kRowBytes);
      snapshotRowHeld_[row] = true;
    } else if (snapshotRowHeld_[row]) {
      std::memset(to, 0, kRowBytes);
      snapshotRowHeld_[row] = false;
    }
  }
  before_->NeuronCount = state.NeuronCount;
  before_->AxonCount = state.AxonCount;
  before_->Delay = state.Delay;
  before_->Slope = state.Slope;
  before_->LearningRate = state.LearningRate;
  before_->Accuracy = state.Accuracy;
  before_->PerceptronName = state.PerceptronName;
  before_->InputVector = state.InputVector;
  before_->OutputVector = state.OutputVector;
  before_->ResultVector = state.ResultVector;
  before_->TranVector = state.TranVector;
  beforeTexts_ = std::move(windowTexts);
  begun_ = true;
}

void UndoHistory::putBackBegunWeights(PerceptronState& state) const {
  if (!begun_) return;
  for (int row = 1; row <= kMaxNeurons; ++row) {
    double* cells = state.Weights.row(row);
    if (snapshotRowHeld_[row])
      std::memcpy(cells, before_->Weights.row(row), kRowBytes);
    else if (!allZeroBits(cells, kMaxAxons))
      std::memset(cells, 0, kRowBytes);
  }
}

void UndoHistory::commit(const PerceptronState& state, std::vector<std::string> windowTexts,
                         std::string mergeKey) {
  if (!begun_) return;
  begun_ = false;
  const PerceptronState& before = *before_;
  std::vector<int> changedRows;
  for (int row = 1; row <= kMaxNeurons; ++row)
    if (!sameBits(before.Weights.row(row), state.Weights.row(row), kRowBytes))
      changedRows.push_back(row);
  const Scalars scalarsBefore = scalarsOf(before);
  const Scalars scalarsAfter = scalarsOf(state);
  const bool scalarsSame =
      scalarsBefore.neuronCount == scalarsAfter.neuronCount &&
      scalarsBefore.axonCount == scalarsAfter.axonCount &&
      sameBits(&scalarsBefore.delay, &scalarsAfter.delay, sizeof(double)) &&
      sameBits(&scalarsBefore.slope, &scalarsAfter.slope, sizeof(double)) &&
      sameBits(&scalarsBefore.learningRate, &scalarsAfter.learningRate, sizeof(double)) &&
      sameBits(&scalarsBefore.accuracy, &scalarsAfter.accuracy, sizeof(double)) &&
      scalarsBefore.name == scalarsAfter.name;
  const auto sameVector = [](const WorkingVector& a, const WorkingVector& b) {
    return sameBits(a.data(), b.data(), sizeof(double) * a.size());
  };
  const bool vectorsSame = sameVector(before.InputVector, state.InputVector) &&
                           sameVector(before.OutputVector, state.OutputVector) &&
                           sameVector(before.ResultVector, state.ResultVector) &&
                           sameVector(before.TranVector, state.TranVector);
  if (changedRows.empty() && scalarsSame && vectorsSame && beforeTexts_ == windowTexts) return;

  // Nothing to redo after a new step.
  while (steps_.size() > position_) {
    bytes_ -= steps_.back().bytes();
    steps_.pop_back();
  }

  const bool merge = mergingOpen_ && !mergeKey.empty() && position_ > 0 &&
                     steps_[position_ - 1].mergeKey == mergeKey &&
                     steps_[position_ - 1].changedRows.empty() && changedRows.empty();
  if (merge) {
    Step& top = steps_[position_ - 1];
    bytes_ -= top.bytes();
    top.after.scalars = scalarsAfter;
    top.after.inputVector = state.InputVector;
    top.after.outputVector = state.OutputVector;
    top.after.resultVector = state.ResultVector;
    top.after.tranVector = state.TranVector;
    top.after.windowTexts = std::move(windowTexts);
    bytes_ += top.bytes();
    return;
  }

  Step step;
  step.changedRows = std::move(changedRows);
  step.before = {scalarsBefore,          before.InputVector, before.OutputVector,
                 before.ResultVector,    before.TranVector,  {},
                 {},                     {},                 std::move(beforeTexts_)};
  step.after = {scalarsAfter,          state.InputVector, state.OutputVector,
                state.ResultVector,    state.TranVector,  {},
                {},                    {},                std::move(windowTexts)};
  // The columns from the first to the last that any changed row changed.
  int first = kMaxAxons;
  int last = -1;
  for (int row : step.changedRows) {
    const double* was = before.Weights.row(row);
    const double* is = state.Weights.row(row);
    int f = 0;
    while (sameBits(was + f, is + f, sizeof(double))) ++f;  // the row differs somewhere
    int l = kMaxAxons - 1;
    while (sameBits(was + l, is + l, sizeof(double))) --l;
    first = std::min(first, f);
    last = std::max(last, l);
  }
  if (!step.changedRows.empty()) {
    step.firstColumn = first;
    step.columns = last - first + 1;
  }
  // The after side's cells are the state's own until the step is undone. The cells before: the
  // copy itself when the step changed every row it held, in at least half of their cells; else
  // the changed parts of it.
  std::size_t heldChanged = 0;
  for (int row : step.changedRows) heldChanged += snapshotRowHeld_[row] ? 1 : 0;
  const auto held = static_cast<std::size_t>(
      std::count(snapshotRowHeld_.begin(), snapshotRowHeld_.end(), true));
  const std::size_t changedCells =
      step.changedRows.size() * static_cast<std::size_t>(step.columns);
  if (heldChanged == held && held > 0 && 2 * changedCells >= held * kMaxAxons) {
    step.before.zeroRows.assign(step.changedRows.size(), false);
    step.before.matrix = std::move(before_);  // the next command's begin asks for a new one
  } else {
    keepRows(step.before, before, step);
  }
  step.mergeKey = std::move(mergeKey);
  step.serial = nextSerial_++;
  bytes_ += step.bytes();
  steps_.push_back(std::move(step));
  ++position_;
  mergingOpen_ = !steps_.back().mergeKey.empty();
  while (steps_.size() > kMaxSteps || (bytes_ > kMaxBytes && steps_.size() > 1)) dropOldest();
}

void UndoHistory::dropOldest() {
  // The dropped step's serial now names the oldest state that can be reached. If serial 1 is
  // dropped and 2 and 3 are undone, currentSerial gives 1, which still matches a save made there.
  baseSerial_ = steps_.front().serial;
  bytes_ -= steps_.front().bytes();
  steps_.erase(steps_.begin());
  --position_;
}

void UndoHistory::keepRows(Side& side, const PerceptronState& state, const Step& step) {
  side.zeroRows.reserve(step.changedRows.size());
  std::size_t kept = 0;
  for (int row : step.changedRows) {
    const bool zero = allZeroBits(state.Weights.row(row) + step.firstColumn, step.columns);
    side.zeroRows.push_back(zero);
    if (!zero) ++kept;
  }
  // Asked for once at its size: a step may hold the whole matrix.
  side.rows.reserve(kept * static_cast<std::size_t>(step.columns));
  for (std::size_t k = 0; k < step.changedRows.size(); ++k) {
    if (side.zeroRows[k]) continue;
    const double* part = state.Weights.row(step.changedRows[k]) + step.firstColumn;
    side.rows.insert(side.rows.end(), part, part + step.columns);
  }
}

void UndoHistory::restore(PerceptronState& state, const Side& side, const Step& step) {
  const std::size_t partBytes = sizeof(double) * static_cast<std::size_t>(step.columns);
  const double* kept = side.rows.data();
  for (std::size_t k = 0; k < step.changedRows.size(); ++k) {
    double* part = state.Weights.row(step.changedRows[k]) + step.firstColumn;
    if (side.matrix) {
      std::memcpy(part, side.matrix->Weights.row(step.changedRows[k]) + step.firstColumn,
                  partBytes);
    } else if (side.zeroRows[k]) {
      std::memset(part, 0, partBytes);
    } else {
      std::memcpy(part, kept, partBytes);
      kept += step.columns;
    }
  }
  state.NeuronCount = side.scalars.neuronCount;
  state.AxonCount = side.scalars.axonCount;
  state.Delay = side.scalars.delay;
  state.Slope = side.scalars.slope;
  state.LearningRate = side.scalars.learningRate;
  state.Accuracy = side.scalars.accuracy;
  state.PerceptronName = side.scalars.name;
  state.InputVector = side.inputVector;
  state.OutputVector = side.outputVector;
  state.ResultVector = side.resultVector;
  state.TranVector = side.tranVector;
}

void UndoHistory::putSide(PerceptronState& state, Side& keep, Side& put, const Step& step) {
  if (!keep.zeroRows.empty() || step.changedRows.empty()) {
    restore(state, put, step);
    return;
  }
  // The first time the step goes this way the state's cells are kept; from then on both sides
  // are, so that undo and redo again are only copies, unless that would pass the bound: then
  // the side just put back goes, and is kept again from the state when the step turns back.
  bytes_ -= step.bytes();
  keepRows(keep, state, step);
  restore(state, put, step);
  if (bytes_ + step.bytes() > kMaxBytes) {
    std::vector<double>().swap(put.rows);
    std::vector<bool>().swap(put.zeroRows);
    put.matrix.reset();
  }
  bytes_ += step.bytes();
}

std::vector<std::string> UndoHistory::undo(PerceptronState& state) {
  if (!canUndo()) return {};
  mergingOpen_ = false;
  Step& step = steps_[--position_];
  putSide(state, step.after, step.before, step);
  return step.before.windowTexts;
}

std::vector<std::string> UndoHistory::redo(PerceptronState& state) {
  if (!canRedo()) return {};
  mergingOpen_ = false;
  Step& step = steps_[position_++];
  putSide(state, step.before, step.after, step);
  return step.after.windowTexts;
}

std::uint64_t UndoHistory::currentSerial() const {
  return position_ > 0 ? steps_[position_ - 1].serial : baseSerial_;
}

void UndoHistory::markSaved() {
  savedSerial_ = currentSerial();
  // Typing on after a save is a change of its own, not more of the step the save closed.
  mergingOpen_ = false;
}

// Becomes true again when undo or redo leads back to the saved step.
bool UndoHistory::atSavedPoint() const { return currentSerial() == savedSerial_; }

}  // namespace perceptron
