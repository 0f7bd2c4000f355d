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

// Compares bits, not values: 0.0 and -0.0 count as a change, while a NaN with the same bits does
// not.
bool sameBits(const void* a, const void* b, std::size_t size) {
  return std::memcmp(a, b, size) == 0;
}
}  // namespace

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;

// bytes_ is a running total of these sizes, so a step must be subtracted before its contents
// change and added again afterwards.
std::size_t UndoHistory::Step::bytes() const {
  return sizeof(Step) + (before.rows.size() + after.rows.size()) * sizeof(double) +
         changedRows.size() * sizeof(int) + before.scalars.name.size() + after.scalars.name.size();
}

UndoHistory::Scalars UndoHistory::scalarsOf(const PerceptronState& state) {
  return {state.NeuronCount,  state.AxonCount, state.Delay,         state.Slope,
          state.LearningRate, state.Accuracy,  state.PerceptronName};
}

void UndoHistory::begin(const PerceptronState& state, std::vector<std::string> windowTexts) {
  // Allocated at the first begin and reused by the later ones.
  if (!before_) before_ = std::make_unique<PerceptronState>();
  // One copy covers all rows, which relies on them lying one after another from row 1.
  std::memcpy(before_->Weights.row(1), state.Weights.row(1), kRowBytes * kMaxNeurons);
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

void UndoHistory::commit(const PerceptronState& state, std::vector<std::string> windowTexts,
                         std::string mergeKey) {
  // One snapshot serves one commit, since its texts are moved out below; a commit without a begin
  // is ignored.
  if (!begun_) return;
  begun_ = false;
  const PerceptronState& before = *before_;
  std::vector<int> changedRows;
  // Goes through every row, not just the first NeuronCount, so a change outside the current size
  // is undone too.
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
  // Returns before the redo steps are dropped, so an action that changed nothing leaves them
  // usable.
  if (changedRows.empty() && scalarsSame && vectorsSame && beforeTexts_ == windowTexts) return;

  // Nothing to redo after a new step.
  while (steps_.size() > position_) {
    bytes_ -= steps_.back().bytes();
    steps_.pop_back();
  }

  // Only steps without weight rows merge, because the merge below replaces scalars, vectors and
  // texts but no rows.
  const bool merge = mergingOpen_ && !mergeKey.empty() && position_ > 0 &&
                     steps_[position_ - 1].mergeKey == mergeKey &&
                     steps_[position_ - 1].changedRows.empty() && changedRows.empty();
  if (merge) {
    // The before side and the serial stay: three edits with one key become one step, and a single
    // undo goes back to the state before the first.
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
                 std::move(beforeTexts_)};
  step.after = {scalarsAfter,          state.InputVector, state.OutputVector,
                state.ResultVector,    state.TranVector,  {},
                std::move(windowTexts)};
  step.before.rows.reserve(step.changedRows.size() * kMaxAxons);
  step.after.rows.reserve(step.changedRows.size() * kMaxAxons);
  // Rows are packed in the order of changedRows, which restore relies on: for rows 2 and 5, row 5
  // starts at offset kMaxAxons.
  for (int row : step.changedRows) {
    step.before.rows.insert(step.before.rows.end(), before.Weights.row(row),
                            before.Weights.row(row) + kMaxAxons);
    step.after.rows.insert(step.after.rows.end(), state.Weights.row(row),
                           state.Weights.row(row) + kMaxAxons);
  }
  step.mergeKey = std::move(mergeKey);
  // Numbers are not reused, so a new step cannot pass for a discarded one that was saved.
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

void UndoHistory::restore(PerceptronState& state, const Side& side, const std::vector<int>& rows) {
  for (std::size_t k = 0; k < rows.size(); ++k)
    std::memcpy(state.Weights.row(rows[k]), side.rows.data() + k * kMaxAxons, kRowBytes);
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

std::vector<std::string> UndoHistory::undo(PerceptronState& state) {
  if (!canUndo()) return {};
  mergingOpen_ = false;
  // With three steps applied, undo takes index 2 and leaves position_ at 2; redo then takes index
  // 2 again and returns it to 3.
  const Step& step = steps_[--position_];
  restore(state, step.before, step.changedRows);
  return step.before.windowTexts;
}

std::vector<std::string> UndoHistory::redo(PerceptronState& state) {
  if (!canRedo()) return {};
  mergingOpen_ = false;
  const Step& step = steps_[position_++];
  restore(state, step.after, step.changedRows);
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
