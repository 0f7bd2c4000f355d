// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/set_evaluation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "core/errors.h"
#include "core/float_checks.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/parallel.h"
#include "core/weighted_sum.h"

namespace perceptron {

namespace {

// Outputs and sums are kept for a block of examples at a time, example after example, so that
// an example's class is read from neighbouring cells.
constexpr std::size_t kBlockCells = std::size_t{1} << 20;

}  // namespace

namespace {

// A term from an input, as every stored term is made.
inline double termOf(double x, const std::vector<double>& scales, std::size_t j, bool squared) {
  // An empty list means no scaling. The division comes before the square, so input 6 with scale 2
  // gives 3 and, squared, 9; makeFrom keeps the same order so that its terms agree bit for bit.
  if (!scales.empty()) x = x / scales[j];
  if (squared) x = x * x;
  return x;
}

// Sets whose terms would take more than this are kept as bytes when they can be.
constexpr std::size_t kStoredTermBytes = std::size_t{64} << 20;

#if defined(__x86_64__) && defined(__GNUC__)
// The sums of rows r .. r + 4 * Registers - 1 (the last register's lanes beyond `rows` left
// out) for two examples, four rows to a register: each lane adds term * weight in axon order
// from zero, the same roundings as weightedSumsOfColumns (no fused multiply-add).
template <int Registers>
__attribute__((target("avx2"))) void columnChunkAvx2(double* sums, double* otherSums,
                                                     const double* columns, const double* terms,
                                                     const double* otherTerms, int axons,
                                                     int rows, int r) {
  // Rows left for the last register: with 10 rows, r = 0 and three registers, min(4, 10 - 8) = 2
  // lanes are in use. The caller picks Registers so that at least one lane is.
  const int lastLanes = std::min(4, rows - r - 4 * (Registers - 1));
  // Lane q is switched on when lastLanes > q, so 2 lanes give on, on, off, off from the lowest
  // lane up.
  const __m256i mask = _mm256_cmpgt_epi64(_mm256_set1_epi64x(lastLanes),
                                          _mm256_set_epi64x(3, 2, 1, 0));
  __m256d a[Registers];
  __m256d b[Registers];
  for (int q = 0; q < Registers; ++q) a[q] = b[q] = _mm256_setzero_pd();
  const std::size_t step = static_cast<std::size_t>(rows);
  // Points at the weight of row r for the current axon; a step of `rows` cells leads to the same
  // row in the next axon's column.
  const double* c = columns + r;
  for (int j = 0; j < axons; ++j, c += step) {
    const __m256d x = _mm256_set1_pd(terms[j]);
    const __m256d y = _mm256_set1_pd(otherTerms[j]);
#pragma GCC unroll 3
    for (int q = 0; q < Registers; ++q) {
      // The last register loads through the mask, because a full load in the last column could
      // read past the end of the weights. Lanes switched off load as zero.
      const __m256d w = q + 1 < Registers ? _mm256_loadu_pd(c + 4 * q)
                                          : _mm256_maskload_pd(c + 4 * q, mask);
      a[q] = _mm256_add_pd(a[q], _mm256_mul_pd(x, w));
      b[q] = _mm256_add_pd(b[q], _mm256_mul_pd(y, w));
    }
  }
  for (int q = 0; q + 1 < Registers; ++q) {
    _mm256_storeu_pd(sums + r + 4 * q, a[q]);
    _mm256_storeu_pd(otherSums + r + 4 * q, b[q]);
  }
  // Cells beyond `rows` must stay untouched: evaluateExamples puts otherSums straight after sums
  // in one buffer, so a full store here would overwrite the other example's first sums.
  _mm256_maskstore_pd(sums + r + 4 * (Registers - 1), mask, a[Registers - 1]);
  _mm256_maskstore_pd(otherSums + r + 4 * (Registers - 1), mask, b[Registers - 1]);
}

// weightedSumsOfColumns of two examples with AVX2; false, with the sums of no meaning, when one
// left the double range on the way, which the portable sums then report as ever.
__attribute__((target("avx2"))) bool columnSumsAvx2(double* sums, double* otherSums,
                                                    const double* columns, const double* terms,
                                                    const double* otherTerms, int axons,
                                                    int rows) {
  int r = 0;
  // More than 8 rows left means the third register has at least one row. 26 rows run as 12, 12 and
  // then one register for 2; 10 rows run as one chunk of three registers, after which rows - r is
  // -2 and neither tail below runs.
  for (; rows - r > 8; r += 12)
    columnChunkAvx2<3>(sums, otherSums, columns, terms, otherTerms, axons, rows, r);
  if (rows - r > 4) {
    columnChunkAvx2<2>(sums, otherSums, columns, terms, otherTerms, axons, rows, r);
  } else if (rows - r > 0) {
    columnChunkAvx2<1>(sums, otherSums, columns, terms, otherTerms, axons, rows, r);
  }
  bool finite = true;
  // Looking at the final sums is enough: once a running sum is infinite or not a number, adding
  // further terms never makes it finite again.
  for (int k = 0; k < rows; ++k) finite &= std::isfinite(sums[k]) && std::isfinite(otherSums[k]);
  return finite;
}

// Must be asked before columnSumsAvx2 is called, as a processor without AVX2 cannot run its
// instructions. The static is set once, and C++ makes that initialisation safe when several
// threads arrive together.
bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#else
// Where the AVX2 code is not built, false sends the caller to weightedSumsOfColumns, the same way
// as a sum out of range does.
bool columnSumsAvx2(double*, double*, const double*, const double*, const double*, int, int) {
  return false;
}
bool hasAvx2() { return false; }
#endif

}  // namespace

// Writes the terms in one pass, each example's inputs followed by its bias, so that term j of an
// example stands at example * axonCount + j, which is where SynapseTerms::row looks for it.
SynapseTerms synapseTerms(const ExampleSet& set, bool biasAxon, const std::vector<double>& scales,
                          bool nonlinearSynapses) {
  SynapseTerms terms;
  const int inputs = set.inputCount;
  terms.axonCount = inputs + (biasAxon ? 1 : 0);
  terms.inputCount = inputs;
  terms.biasAxon = biasAxon;
  terms.squared = nonlinearSynapses;
  terms.values.resize(set.size() * static_cast<std::size_t>(terms.axonCount));
  double* out = terms.values.data();
  for (std::size_t example = 0; example < set.size(); ++example) {
    const double* in = set.input(example);
    for (int j = 0; j < inputs; ++j)
      *out++ = termOf(in[j], scales, static_cast<std::size_t>(j), nonlinearSynapses);
    // The bias term is a plain 1, neither scaled nor squared.
    if (biasAxon) *out++ = 1.0;
  }
  return terms;
}

// Tries to keep one byte per input and turns to synapseTerms whenever that cannot give the same
// terms: for a small set, for a scale that is not positive and finite, or as soon as one input is
// no whole number from 0 to 255. Callers read either form through row(example, room).
SynapseTerms compactSynapseTerms(const ExampleSet& set, bool biasAxon,
                                 const std::vector<double>& scales, bool nonlinearSynapses) {
  const std::size_t inputs = static_cast<std::size_t>(set.inputCount);
  const std::size_t cells = set.size() * inputs;
  bool scalesPlain = true;
  for (const double scale : scales) scalesPlain &= scale > 0 && std::isfinite(scale);
  // 64 MiB hold 8388608 doubles, so with 784 inputs a set is kept as bytes from 10700 examples on.
  // Positive, finite scales are needed for the largest term worked out further down.
  if (cells * sizeof(double) <= kStoredTermBytes || inputs == 0 || !scalesPlain)
    return synapseTerms(set, biasAxon, scales, nonlinearSynapses);

  SynapseTerms terms;
  terms.axonCount = set.inputCount + (biasAxon ? 1 : 0);
  terms.inputCount = set.inputCount;
  terms.biasAxon = biasAxon;
  terms.squared = nonlinearSynapses;
  terms.codes.resize(cells);
  // Every core takes its share of the examples; the largest code of each input comes with it.
  constexpr int kSlices = 64;
  // One row of maxima for each slice, so that threads working on different slices never write to
  // the same cells; the rows are merged after the loop.
  std::vector<std::vector<std::uint8_t>> largest(kSlices, std::vector<std::uint8_t>(inputs, 0));
  std::atomic<bool> fits{true};
  forEachSlice(kSlices, kAllCores, [&](int begin, int end) {
    for (int slice = begin; slice < end; ++slice) {
      // Neighbouring slices share a bound, so no example is left out or taken twice. With 100
      // examples slice 0 takes example 0, slice 1 takes 1 and 2, and slice 63 ends at 100.
      const std::size_t first = set.size() * static_cast<std::size_t>(slice) / kSlices;
      const std::size_t last = set.size() * static_cast<std::size_t>(slice + 1) / kSlices;
      std::uint8_t* top = largest[static_cast<std::size_t>(slice)].data();
      for (std::size_t example = first; example < last; ++example) {
        // The flag only saves work that would be thrown away, so relaxed order is enough: a thread
        // that sees it late merely codes a few more examples.
        if (!fits.load(std::memory_order_relaxed)) return;
        const double* in = set.input(example);
        std::uint8_t* code = terms.codes.data() + example * inputs;
        bool whole = true;
        for (std::size_t j = 0; j < inputs; ++j) {
          const double x = in[j];
          // A negative zero is no whole number here: its term keeps its sign.
          whole &= x >= 0 && x <= 255 && !std::signbit(x);
          // Converting a double outside the byte's range is undefined in C++, so such an input, or
          // one that is not a number, is replaced by 0 first. The comparison after it catches
          // fractions: 3.5 becomes 3, which differs from 3.5.
          const auto c = static_cast<std::uint8_t>(whole ? x : 0);
          whole &= static_cast<double>(c) == x;
          code[j] = c;
          top[j] = std::max(top[j], c);
        }
        if (!whole) fits = false;
      }
    }
  });
  // One unsuitable input is enough to drop all the codes and store every term as a double.
  if (!fits) return synapseTerms(set, biasAxon, scales, nonlinearSynapses);
  terms.scales = scales;
  // A reciprocal left at 0 tells makeFrom to divide by that scale instead.
  terms.reciprocals.assign(scales.size(), 0.0);
  for (std::size_t j = 0; j < scales.size(); ++j) {
    int exponent = 0;
    // For a positive number frexp gives exactly 0.5 only when it is a power of two: 256 is 0.5 ×
    // 2^9, with the exact reciprocal 0.00390625, while 255 gives 0.99609375 and is left to
    // division.
    if (std::frexp(scales[j], &exponent) == 0.5) {
      const double reciprocal = 1.0 / scales[j];
      // Exact when it is a power of two again (not cut to zero or rounded among the smallest).
      int back = 0;
      if (reciprocal != 0 && std::frexp(reciprocal, &back) == 0.5 && reciprocal * scales[j] == 1)
        terms.reciprocals[j] = reciprocal;
    }
  }
  // The terms grow with the input, which is not negative, and the scales are positive.
  double top = biasAxon ? 1.0 : 0.0;
  // Since terms rise with the code, only the largest code of each input has to be turned into a
  // term. A largest code of 200 with scale 100 and squaring gives 2, then 4.
  for (std::size_t j = 0; j < inputs; ++j) {
    std::uint8_t code = 0;
    for (const auto& slice : largest) code = std::max(code, slice[j]);
    top = std::max(top, termOf(code, scales, j, nonlinearSynapses));
  }
  terms.largestMade = top;
  // This is also true when there are no scales at all, which is why makeFrom asks for scales as
  // well before it multiplies by reciprocals.
  terms.exactReciprocals = std::find(terms.reciprocals.begin(), terms.reciprocals.end(), 0.0) ==
                           terms.reciprocals.end();
  return terms;
}

// Builds one example's terms in `room`, which must have axonCount cells: first the scaled inputs,
// then their squares in place, and the bias last. Each branch has to give the very doubles that
// termOf gives.
void SynapseTerms::makeFrom(const std::uint8_t* code, double* room) const {
  const std::size_t inputs = static_cast<std::size_t>(inputCount);
  std::size_t j = 0;
  // A product by an exact reciprocal rounds as the quotient does: both are the nearest double
  // to the same number. Four inputs at a time with SSE2 when every scale has one.
  if (!scales.empty() && exactReciprocals) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; j + 4 <= inputs; j += 4) {
      std::int32_t four = 0;
      // Copies four codes at once without asking for any alignment of `code`.
      std::memcpy(&four, code + j, 4);
      // Interleaving with zeros twice widens the four bytes to four 32-bit integers, the form that
      // the conversion to double takes.
      const __m128i words =
          _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
      const __m128d low = _mm_mul_pd(_mm_cvtepi32_pd(words), _mm_loadu_pd(&reciprocals[j]));
      // The conversion reads only the two lower integers, so the shuffle first brings the upper
      // two down.
      const __m128d high = _mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(words, 0xEE)),
                                      _mm_loadu_pd(&reciprocals[j + 2]));
      _mm_storeu_pd(room + j, low);
      _mm_storeu_pd(room + j + 2, high);
    }
#endif
    // Carries on from the j where the groups of four stopped: with 10 inputs, 8 are done above and
    // 2 here. Without SSE2 it makes them all.
    for (; j < inputs; ++j) room[j] = static_cast<double>(code[j]) * reciprocals[j];
  } else if (scales.empty()) {
    for (; j < inputs; ++j) room[j] = code[j];
  } else {
    for (; j < inputs; ++j) {
      const double x = code[j];
      // Scales may be mixed here, so each input chooses for itself: a product where that is exact,
      // otherwise the division that termOf does.
      room[j] = reciprocals[j] != 0 ? x * reciprocals[j] : x / scales[j];
    }
  }
  if (squared)
    for (j = 0; j < inputs; ++j) room[j] = room[j] * room[j];
  if (biasAxon) room[inputs] = 1.0;
}

// The largest term by absolute value. Stored terms may be negative and are scanned in full on each
// call; terms made from codes cannot be, and their maximum was worked out when the codes were
// made.
double SynapseTerms::largestTerm() const {
  if (made()) return largestMade;
  double largest = 0;
  for (const double term : values) largest = std::max(largest, std::fabs(term));
  return largest;
}

// Precision divides the hits of a class by its column, recall by its row. With rows 8, 2 and 1, 9,
// class 0 has precision 8 / 9 and recall 8 / 10.
std::vector<ClassFigures> classFigures(const ConfusionMatrix& confusion) {
  const int n = confusion.classCount;
  std::vector<ClassFigures> figures(static_cast<std::size_t>(n));
  for (int c = 0; c < n; ++c) {
    std::int64_t predicted = 0;
    std::int64_t actual = 0;
    for (int k = 0; k < n; ++k) {
      predicted += confusion.at(k, c);
      actual += confusion.at(c, k);
    }
    const double hits = static_cast<double>(confusion.at(c, c));
    // An empty column or row leaves the figure without a value rather than dividing by zero.
    if (predicted > 0) figures[c].precision = hits / static_cast<double>(predicted);
    if (actual > 0) figures[c].recall = hits / static_cast<double>(actual);
  }
  return figures;
}

// Works block by block: the workers fill sums, outputs and squared errors for the examples of a
// block, then the calling thread counts the classes from them. Squared errors are kept per neuron
// over all blocks and become the mean at the end.
std::optional<SetEvaluation> evaluateExamples(const WeightRows& layer, const NeuronRule& rule,
                                              const SynapseTerms& terms,
                                              const ExampleTargets& targets, const ExampleSet& set,
                                              const std::vector<std::size_t>& examples,
                                              NeuronWorkers& workers,
                                              const std::function<bool()>& poll) {
  const int n = layer.neuronCount;
  const int axons = layer.axonCount;
  SetEvaluation evaluation;
  evaluation.exampleCount = examples.size();
  evaluation.hasLabels = set.hasLabels();
  if (evaluation.hasLabels) evaluation.confusion = ConfusionMatrix(n);
  evaluation.classNames = set.classNames;
  // Returns before the divisions by the neuron count and the example count below; the error stays
  // 0 and the confusion matrix, if there is one, all zeros.
  if (examples.empty() || n == 0) return evaluation;

  const std::size_t nn = static_cast<std::size_t>(n);
  // At least 64 examples a block, or all of them when there are fewer.
  const std::size_t block = std::min(std::max<std::size_t>(kBlockCells / nn, 64), examples.size());
  std::vector<double> outputs(block * static_cast<std::size_t>(n));
  std::vector<double> sums(outputs.size());
  std::vector<double> squares(outputs.size());
  std::vector<double> squaredErrors(static_cast<std::size_t>(n), 0.0);
  // The weights axon after axon, so that the neurons' sums run side by side.
  std::vector<double> columns(static_cast<std::size_t>(axons) * nn);
  // Turns the rows into columns: the weight of neuron r on axon j moves to cell j * n + r, the
  // order the column sums read.
  for (int r = 0; r < n; ++r)
    for (int j = 0; j < axons; ++j)
      columns[static_cast<std::size_t>(j) * nn + static_cast<std::size_t>(r)] = layer.row(r)[j];

  for (std::size_t start = 0; start < examples.size(); start += block) {
    const std::size_t count = std::min(block, examples.size() - start);
    bool addedUp = false;
    // The examples are shared out among the threads, each with every neuron; the squared
    // errors are added up afterwards in the examples' order, as one thread adds them.
    const bool finished = workers.runOver(
        static_cast<int>(count), static_cast<long long>(nn) * axons,
        [&](int firstExample, int lastExample, KeepGoing& keepGoing) {
          const std::size_t first = static_cast<std::size_t>(firstExample);
          const std::size_t last = static_cast<std::size_t>(lastExample);
          // One thread for the whole block adds the errors up as it goes.
          const bool alone = first == 0 && last == count;
          // Written only by a call that has the whole block to itself, so no two threads write it;
          // it is read after runOver has returned.
          if (alone) addedUp = true;
          // Room for the sums of two examples, the second one's starting at cell n. It belongs to
          // this call, so threads do not share it.
          std::vector<double> rowSums(2 * nn);
          const bool avx2 = hasAvx2();
          // Two rooms, because both examples of a pair are read at the same time and terms made
          // from codes would otherwise overwrite each other. Stored terms need none, and row then
          // ignores the pointer.
          std::vector<double> rooms(terms.made() ? 2 * static_cast<std::size_t>(axons) : 0);
          double* const room = rooms.data();
          double* const otherRoom = terms.made() ? room + axons : nullptr;
          // The outputs of example k from its sums in rowSums[half * n ...].
          auto take = [&](std::size_t k, std::size_t half) {
            const std::size_t example = examples[start + k];
            for (int i = 0; i < n; ++i) {
              const std::size_t cell = k * nn + static_cast<std::size_t>(i);
              const double sum = rowSums[half * nn + static_cast<std::size_t>(i)];
              sums[cell] = sum;
              outputs[cell] = applyTransfer(rule.sFunction, sum, rule.delay, rule.slope);
              const double error = checkedFinite(outputs[cell] - targets.at(example, i));
              if (alone) {
                // Safe without a lock, as no other call works on this block. Otherwise the square
                // waits in its own cell and is added after the block.
                squaredErrors[static_cast<std::size_t>(i)] += error * error;
              } else {
                squares[cell] = error * error;
              }
            }
          };
          std::size_t k = first;
          for (; k + 2 <= last; k += 2) {
            // k - first is even here, so the test holds at 62, 126, 190 and so on: the thread asks
            // once every 64 examples whether to go on.
            if (((k - first) & 62) == 62 && !keepGoing()) return;
            const double* one = terms.row(examples[start + k], room);
            const double* other = terms.row(examples[start + k + 1], otherRoom);
            // When AVX2 is missing or a sum left the double range, both examples are summed again
            // from the start by the portable code, which overwrites whatever rowSums held.
            if (!avx2 || !columnSumsAvx2(rowSums.data(), rowSums.data() + nn, columns.data(), one,
                                         other, axons, n))
              weightedSumsOfColumns(rowSums.data(), rowSums.data() + nn, columns.data(), one,
                                    other, axons, n);
            take(k, 0);
            take(k + 1, 1);
          }
          // An odd number of examples leaves one without a partner.
          if (k < last) {
            weightedSumsOfColumns(rowSums.data(), columns.data(),
                                  terms.row(examples[start + k], room), axons, n);
            take(k, 0);
          }
        },
        poll);
    if (!finished) return std::nullopt;
    // Rounding makes a floating-point sum depend on its order. Adding example by example here
    // keeps the error the same to the last bit for any number of threads.
    if (!addedUp)
      for (std::size_t k = 0; k < count; ++k)
        for (std::size_t i = 0; i < nn; ++i) squaredErrors[i] += squares[k * nn + i];
    if (evaluation.hasLabels) {
      for (std::size_t k = 0; k < count; ++k) {
        const int actual = set.labels[examples[start + k]];
        const int predicted = predictedClass(outputs.data() + k * nn, sums.data() + k * nn, n, 1);
        // The true label picks the row and the predicted class the column. Neither is checked
        // against the matrix, so labels must be below the neuron count.
        evaluation.confusion.at(actual, predicted) += 1;
        if (actual == predicted) ++evaluation.correct;
      }
    }
  }
  double total = 0;
  for (const double squared : squaredErrors) total += squared;
  // Errors are finite, their squares need not be: a sum beyond the range is an overflow.
  evaluation.meanSquaredError =
      checkedFinite(total) / (static_cast<double>(examples.size()) * static_cast<double>(n));
  return evaluation;
}

// Checks that the layer fits the set, then evaluates every example in order with unscaled inputs.
SetEvaluation evaluatePerceptron(const PerceptronState& state, const NeuronRule& rule,
                                 const ExampleSet& set, int threads) {
  const int n = state.NeuronCount;
  const int m = state.AxonCount;
  // The bias is not stored as a flag here but read off the axon count: with 4 inputs, 5 axons mean
  // a bias, 4 none, and any other number is refused.
  const bool bias = m == set.inputCount + 1;
  // Labels may leave out the last classes of the layer; target columns must match.
  const bool targetsFit = set.hasLabels() ? set.targetCount <= n : set.targetCount == n;
  if (!targetsFit || !(m == set.inputCount || bias))
    throw CountError(messages::perceptronDoesNotFitSet(
        integerText(n), integerText(m), integerText(set.inputCount), integerText(set.targetCount)));
  // Neuron 0 of the layer is row 1 of the state's matrix, whose rows stand kMaxAxons cells apart
  // however many axons are in use.
  const WeightRows layer{state.Weights.row(1), static_cast<std::size_t>(kMaxAxons), n, m};
  const SynapseTerms terms = compactSynapseTerms(set, bias, {}, rule.nonlinearSynapses);
  const ExampleTargets targets(set, targetLevelsFor(rule.sFunction), n);
  std::vector<std::size_t> all(set.size());
  for (std::size_t k = 0; k < all.size(); ++k) all[k] = k;
  NeuronWorkers workers(threads, n, m);
  // The poll never stops the work, so the result holds a value and can be taken out directly.
  return *evaluateExamples(layer, rule, terms, targets, set, all, workers, [] { return true; });
}

// Rounds to hundredths of a percent: 0.96347 becomes 9634.7, then 9635, then 96.35.
std::string percentText(double share) {
  return generalText(std::round(share * 10000.0) / 100.0) + " %";
}

// Builds the text top down: example count and error, then, for labelled sets only, the accuracy,
// the confusion matrix and a table of precision and recall. Each row ends with a line break and
// its cells are parted by tabs.
std::string evaluationText(const SetEvaluation& evaluation) {
  using namespace messages;
  std::string text;
  auto line = [&text](std::string_view a, std::string_view b) {
    text.append(a).append("\t").append(b).append("\n");
  };
  line(kEvaluationExamples, countText(evaluation.exampleCount));
  line(kEvaluationMeanSquaredError, generalText(evaluation.meanSquaredError));
  if (!evaluation.hasLabels) return text;
  line(kEvaluationAccuracy, percentText(evaluation.accuracy()) + " (" +
                                countText(evaluation.correct) + " / " +
                                countText(evaluation.exampleCount) + ")");

  const ConfusionMatrix& confusion = evaluation.confusion;
  const int n = confusion.classCount;
  text.append("\n").append(kConfusionTitle).append("\n").append(kConfusionCorner);
  const auto name = [&evaluation](int c) { return classNameOf(evaluation.classNames, c); };
  for (int c = 0; c < n; ++c) text.append("\t").append(name(c));
  text.append("\n");
  // One row for each true class, with a column for each predicted class, in the same order as the
  // heading above.
  for (int actual = 0; actual < n; ++actual) {
    text.append(name(actual));
    for (int predicted = 0; predicted < n; ++predicted)
      text.append("\t").append(generalText(static_cast<double>(confusion.at(actual, predicted))));
    text.append("\n");
  }

  text.append("\n").append(kConfusionCorner).append("\t").append(kClassPrecision).append("\t");
  text.append(kClassRecall).append("\n");
  const std::vector<ClassFigures> figures = classFigures(confusion);
  for (int c = 0; c < n; ++c) {
    const ClassFigures& f = figures[static_cast<std::size_t>(c)];
    text.append(name(c)).append("\t");
    // A figure without a value gets its own mark, so that it is not mistaken for a real 0 %.
    text.append(f.precision ? percentText(*f.precision) : std::string(kNoValue)).append("\t");
    text.append(f.recall ? percentText(*f.recall) : std::string(kNoValue)).append("\n");
  }
  return text;
}

}  // namespace perceptron
