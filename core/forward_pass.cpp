// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/forward_pass.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/line_buffer.h"
#include "core/number_text.h"
#include "core/parallel.h"
#include "core/transfer.h"
#include "core/vector_list.h"
#include "core/vector_state.h"
#include "core/weighted_sum.h"

namespace perceptron {

namespace {

// The neurons whose sums one pass over the inputs forms together.
constexpr int kRowsAtOnce = 8;

// Reports the position only when it changes; the first report of a pass always goes out.
class ProgressPositions {
 public:
  explicit ProgressPositions(ProgressSink& sink) : sink_(sink) {}
  void show(int position) {
    if (position == shown_) return;
    shown_ = position;
    sink_.setPosition(position);
  }

 private:
  ProgressSink& sink_;
  int shown_ = -1;
};

// The input list read in one go. Whether every line gave its number: a line that the list would
// cut, or that does not parse, leaves the reading to readVectorList, for the same error.
bool readInputsAtOnce(const TextList& input, int count, WorkingVector& vector) {
  const LineBuffer lines = input.lines();
  if (lines.size() < count) return false;
  for (int k = 0; k < count; ++k) {
    const std::string_view text = lines[k];
    if (text.size() > static_cast<std::size_t>(TextList::kMaxLineLength)) return false;
    try {
      vector.at(k + 1) = numberFromText(text);
    } catch (const ConversionError&) {
      return false;
    }
  }
  return true;
}

// The output texts of one slice of neurons, back to back, and where each ends.
struct SliceTexts {
  std::string characters;
  std::vector<std::size_t> ends;
  int end = 0;  // the slice's last neuron, past which the next slice starts

  void write(const WorkingVector& outputs, int begin, int last) {
    characters.reserve(static_cast<std::size_t>(last - begin) * 22);
    ends.reserve(static_cast<std::size_t>(last - begin));
    char text[kGeneralTextRoom];
    for (int i = begin + 1; i <= last; ++i) {
      characters.append(text, writeGeneralText(text, outputs[i]));
      ends.push_back(characters.size());
    }
    end = last;
  }
};

// The slices' texts as the output list's lines, in the order of the neurons.
LineBuffer joinSliceTexts(const std::vector<SliceTexts>& slices, int neuronCount) {
  std::size_t size = 0;
  for (int begin = 0; begin < neuronCount; begin = slices[static_cast<std::size_t>(begin)].end)
    size += slices[static_cast<std::size_t>(begin)].characters.size();  // every slice wrote
  std::string characters;
  characters.reserve(size);
  std::vector<std::size_t> ends;
  ends.reserve(static_cast<std::size_t>(neuronCount));
  for (int begin = 0; begin < neuronCount; begin = slices[static_cast<std::size_t>(begin)].end) {
    const SliceTexts& slice = slices[static_cast<std::size_t>(begin)];
    const std::size_t offset = characters.size();
    characters += slice.characters;
    for (const std::size_t end : slice.ends) ends.push_back(offset + end);
  }
  LineBuffer lines;
  lines.assign(std::move(characters), ends);
  return lines;
}

void computeOutputs(PerceptronState& state, const TextList& input, TextList& output,
                    const Selections& selections, ProgressSink& progress, int threads,
                    WorkerPool* pool) {
  const int neuronCount = state.NeuronCount;
  const int axonCount = state.AxonCount;
  checkCounts(neuronCount, axonCount);

  const int sliceCount = pool != nullptr ? threadCountForSums(pool->threads(), neuronCount,
                                                              axonCount, kPoolThreadWakeNanoseconds)
                                         : threadCountForSums(threads, neuronCount, axonCount);
  // The pool's threads wake while the input list is read.
  if (pool != nullptr && sliceCount > 1) pool->prepare(sliceCount);

  for (int i = 0; i <= neuronCount; ++i) state.OutputVector[i] = 0;
  if (!readInputsAtOnce(input, axonCount, state.InputVector))
    readVectorList(input, axonCount, state.InputVector, VectorListRole::Input);
  // Reading the list may have run the text's vector code on this thread.
  clearUpperVectorState();

  // Nothing can change the box while Compute runs, so one reading serves every neuron, and
  // every neuron sums the same terms.
  std::array<double, kMaxAxons> terms;
  synapseInputs(state.InputVector, axonCount, selections.nonlinearSynapses(), terms.data());

  // Each neuron's sum touches only its own row and output. A neuron that overflows keeps the
  // sum before the failing term; the neurons after the first one that failed are not summed,
  // as the order of the rows would never have reached them.
  std::atomic<int> firstFailed{neuronCount + 1};
  // On the pool's threads each slice writes its rows' texts as soon as their sums are done, on
  // the thread that summed them: the output list's lines, where every neuron's output turns out
  // to be its sum. The transfer is read for every neuron in turn, after the sums, and may fail
  // at any of them; on one thread the texts follow the outputs.
  const bool textsBesideSums = pool != nullptr && sliceCount > 1;
  std::vector<SliceTexts> sliceTexts(textsBesideSums ? static_cast<std::size_t>(neuronCount) : 0);
  forEachSlice(
      neuronCount, sliceCount,
      [&](int begin, int end) {
        // A few rows at a time, their chains of additions side by side; a group in which a sum
        // leaves the range is summed again row by row, to find the first neuron that fails.
        for (int first = begin + 1; first <= end; first += kRowsAtOnce) {
          if (first > firstFailed.load(std::memory_order_relaxed)) return;
          const int rows = std::min(kRowsAtOnce, end - first + 1);
          try {
            weightedSumsOfRows(&state.OutputVector[first], state.Weights.row(first), kMaxAxons,
                               terms.data(), axonCount, rows);
            continue;
          } catch (const FloatingPointError&) {
          }
          for (int i = first; i < first + rows; ++i) {
            state.OutputVector[i] = 0;
            try {
              accumulateWeightedSum(state.OutputVector[i], state.Weights.row(i), terms.data(),
                                    axonCount);
            } catch (const FloatingPointError&) {
              int lowest = firstFailed.load();
              while (i < lowest && !firstFailed.compare_exchange_weak(lowest, i)) {
              }
              return;
            }
          }
        }
        if (textsBesideSums && end > begin)
          sliceTexts[static_cast<std::size_t>(begin)].write(state.OutputVector, begin, end);
      },
      pool);
  const int failed = firstFailed.load();
  for (int i = failed + 1; i <= neuronCount; ++i) state.OutputVector[i] = 0;

  ProgressPositions positions(progress);
  if (axonCount > 0)
    for (int i = 1; i <= std::min(failed, neuronCount); ++i)
      positions.show((neuronCount - i) * 100 / neuronCount);
  if (failed <= neuronCount) throw FloatingPointError(FloatingPointFault::Overflow);

  bool outputsAreSums = true;
  for (int i = 1; i <= neuronCount; ++i) {
    const SFunction sFunction = selections.sFunction();
    outputsAreSums =
        outputsAreSums && (sFunction == SFunction::None || sFunction == SFunction::Analytic);
    state.OutputVector[i] =
        applyTransfer(sFunction, state.OutputVector[i], state.Delay, state.Slope);
  }

  output.setLines(textsBesideSums && outputsAreSums
                      ? joinSliceTexts(sliceTexts, neuronCount)
                      : vectorListLines(state.OutputVector, neuronCount));
}

}  // namespace

void forwardPass(PerceptronState& state, const TextList& input, TextList& output,
                 const Selections& selections, ProgressSink& progress, int threads) {
  computeOutputs(state, input, output, selections, progress, threads, nullptr);
}

void forwardPass(PerceptronState& state, const TextList& input, TextList& output,
                 const Selections& selections, ProgressSink& progress, WorkerPool& workers) {
  computeOutputs(state, input, output, selections, progress, kAllCores, &workers);
}

}  // namespace perceptron
