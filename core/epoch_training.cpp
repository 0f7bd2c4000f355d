// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/epoch_training.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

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
#include "core/training_pass.h"
#include "core/weighted_sum.h"

namespace perceptron {

namespace {

// The workers take the examples of an epoch in blocks of about this many cells (examples times
// neurons), which bounds how long a stop waits.
constexpr std::size_t kBlockCells = std::size_t{1} << 20;

std::vector<std::size_t> allExamples(std::size_t count) {
  std::vector<std::size_t> all(count);
  for (std::size_t k = 0; k < count; ++k) all[k] = k;
  return all;
}

// The training works in a perceptron state of its own, so that every step is the iterative
// training's pass over the state's row, with the example's target as the result.
WeightRows rowsOf(const PerceptronState& state) {
  return {state.Weights.row(1), static_cast<std::size_t>(kMaxAxons), state.NeuronCount,
          state.AxonCount};
}

LayerWeights copyRows(const PerceptronState& state) {
  const int n = state.NeuronCount;
  const int m = state.AxonCount;
  LayerWeights layer{n, m, std::vector<double>(static_cast<std::size_t>(n) * m)};
  for (int i = 0; i < n; ++i)
    std::copy(state.Weights.row(i + 1), state.Weights.row(i + 1) + m,
              layer.weights.begin() + static_cast<std::ptrdiff_t>(i) * m);
  return layer;
}

// The rule's four parameters, as the perceptron holds them.
void takeParameters(const NeuronRule& rule, PerceptronState& state) {
  state.Delay = rule.delay;
  state.Slope = rule.slope;
  state.LearningRate = rule.learningRate;
  state.Accuracy = rule.accuracy;
}

void putRows(const LayerWeights& layer, PerceptronState& state) {
  for (int i = 0; i < layer.neuronCount; ++i)
    std::copy(layer.row(i), layer.row(i) + layer.axonCount, state.Weights.row(i + 1));
}

// A weight for raw inputs (`toRaw`) or for scaled ones.
double folded(double weight, double scale, bool nonlinear, bool toRaw) {
  const auto fold = [toRaw](double w, double s) { return toRaw ? w / s : w * s; };
  weight = fold(weight, scale);
  return nonlinear ? fold(weight, scale) : weight;
}

// Folds the scales into the weights (`toRaw`) or out of them; exact, as the scales are powers
// of two. With nonlinear synapses a weight takes its scale twice, one step at a time: the
// square of a tiny scale would be zero. A weight the double range cannot hold stops it with
// FloatingPointError (overflow), as any other arithmetic of a training does.
void rescale(LayerWeights& layer, const std::vector<double>& scales, bool nonlinear, bool toRaw) {
  if (scales.empty()) return;
  for (int i = 0; i < layer.neuronCount; ++i) {
    double* row = layer.weights.data() + static_cast<std::size_t>(i) * layer.axonCount;
    for (std::size_t j = 0; j < scales.size(); ++j)
      row[j] = checkedFinite(folded(row[j], scales[j], nonlinear, toRaw));
  }
}

// The layer a training starts from: the given weights on the scaled inputs, or zeros.
LayerWeights startingLayer(const LayerSize& size, const std::vector<double>& start,
                           const std::vector<double>& scales, bool nonlinear) {
  LayerWeights layer{size.neuronCount, size.axonCount,
                     std::vector<double>(static_cast<std::size_t>(size.neuronCount) *
                                         static_cast<std::size_t>(size.axonCount))};
  if (!start.empty()) {
    std::copy(start.begin(), start.begin() + static_cast<std::ptrdiff_t>(layer.weights.size()),
              layer.weights.begin());
    rescale(layer, scales, nonlinear, false);
  }
  return layer;
}

// The state the training's passes work on, holding `layer` and the rule's parameters.
std::unique_ptr<PerceptronState> workingState(const LayerSize& size, const NeuronRule& rule,
                                              const LayerWeights& layer) {
  auto work = std::make_unique<PerceptronState>();
  work->NeuronCount = size.neuronCount;
  work->AxonCount = size.axonCount;
  takeParameters(rule, *work);
  putRows(layer, *work);
  return work;
}

// The examples of an epoch go through the passes in groups of this many.
constexpr std::size_t kGroup = 8;

// The weighted sums of one neuron over a group of examples whose terms are made from codes, the
// codes of the group axon after axon (kGroup to an axon): each term made as
// SynapseTerms::makeFrom makes it, then added as term * weight in axon order from zero, every
// example its own chain. A sum that left the range on the way is not finite at the end.
template <bool Scaled, bool Squared>
void groupSumsFromCodes(double* sums, const std::uint8_t* codes, const double* reciprocals,
                        const double* weights, int inputs, bool bias) {
#if defined(__SSE2__)
  // Four registers of two examples each, named one by one so that they stay in registers.
  const __m128i zero = _mm_setzero_si128();
  __m128d acc0 = _mm_setzero_pd();
  __m128d acc1 = _mm_setzero_pd();
  __m128d acc2 = _mm_setzero_pd();
  __m128d acc3 = _mm_setzero_pd();
  for (int j = 0; j < inputs; ++j) {
    std::int64_t eight = 0;
    std::memcpy(&eight, codes + static_cast<std::size_t>(j) * kGroup, 8);
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi64_si128(eight), zero);
    const __m128i low = _mm_unpacklo_epi16(words, zero);
    const __m128i high = _mm_unpackhi_epi16(words, zero);
    __m128d t0 = _mm_cvtepi32_pd(low);
    __m128d t1 = _mm_cvtepi32_pd(_mm_shuffle_epi32(low, 0xEE));
    __m128d t2 = _mm_cvtepi32_pd(high);
    __m128d t3 = _mm_cvtepi32_pd(_mm_shuffle_epi32(high, 0xEE));
    if constexpr (Scaled) {
      const __m128d r = _mm_set1_pd(reciprocals[j]);
      t0 = _mm_mul_pd(t0, r);
      t1 = _mm_mul_pd(t1, r);
      t2 = _mm_mul_pd(t2, r);
      t3 = _mm_mul_pd(t3, r);
    }
    if constexpr (Squared) {
      t0 = _mm_mul_pd(t0, t0);
      t1 = _mm_mul_pd(t1, t1);
      t2 = _mm_mul_pd(t2, t2);
      t3 = _mm_mul_pd(t3, t3);
    }
    const __m128d w = _mm_set1_pd(weights[j]);
    acc0 = _mm_add_pd(acc0, _mm_mul_pd(t0, w));
    acc1 = _mm_add_pd(acc1, _mm_mul_pd(t1, w));
    acc2 = _mm_add_pd(acc2, _mm_mul_pd(t2, w));
    acc3 = _mm_add_pd(acc3, _mm_mul_pd(t3, w));
  }
  if (bias) {
    const __m128d w = _mm_mul_pd(_mm_set1_pd(1.0), _mm_set1_pd(weights[inputs]));
    acc0 = _mm_add_pd(acc0, w);
    acc1 = _mm_add_pd(acc1, w);
    acc2 = _mm_add_pd(acc2, w);
    acc3 = _mm_add_pd(acc3, w);
  }
  _mm_storeu_pd(sums, acc0);
  _mm_storeu_pd(sums + 2, acc1);
  _mm_storeu_pd(sums + 4, acc2);
  _mm_storeu_pd(sums + 6, acc3);
#else
  double acc[kGroup] = {};
  for (int j = 0; j < inputs; ++j)
    for (std::size_t g = 0; g < kGroup; ++g) {
      double term = codes[static_cast<std::size_t>(j) * kGroup + g];
      if constexpr (Scaled) term = term * reciprocals[j];
      if constexpr (Squared) term = term * term;
      acc[g] = acc[g] + term * weights[j];
    }
  if (bias)
    for (std::size_t g = 0; g < kGroup; ++g) acc[g] = acc[g] + 1.0 * weights[inputs];
  for (std::size_t g = 0; g < kGroup; ++g) sums[g] = acc[g];
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same sums four examples to a register where the processor has AVX2: each lane still
// makes its term and adds term * weight in axon order, with the very roundings of the above
// (no fused multiply-add), so the sums are the same to the last bit.
template <bool Scaled, bool Squared>
__attribute__((target("avx2"))) void groupSumsFromCodesAvx2(double* sums,
                                                            const std::uint8_t* codes,
                                                            const double* reciprocals,
                                                            const double* weights, int inputs,
                                                            bool bias) {
  __m256d acc0 = _mm256_setzero_pd();
  __m256d acc1 = _mm256_setzero_pd();
  for (int j = 0; j < inputs; ++j) {
    const __m256i whole = _mm256_cvtepu8_epi32(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(codes + static_cast<std::size_t>(j) * kGroup)));
    __m256d t0 = _mm256_cvtepi32_pd(_mm256_castsi256_si128(whole));
    __m256d t1 = _mm256_cvtepi32_pd(_mm256_extracti128_si256(whole, 1));
    if constexpr (Scaled) {
      const __m256d r = _mm256_set1_pd(reciprocals[j]);
      t0 = _mm256_mul_pd(t0, r);
      t1 = _mm256_mul_pd(t1, r);
    }
    if constexpr (Squared) {
      t0 = _mm256_mul_pd(t0, t0);
      t1 = _mm256_mul_pd(t1, t1);
    }
    const __m256d w = _mm256_set1_pd(weights[j]);
    acc0 = _mm256_add_pd(acc0, _mm256_mul_pd(t0, w));
    acc1 = _mm256_add_pd(acc1, _mm256_mul_pd(t1, w));
  }
  if (bias) {
    const __m256d w = _mm256_mul_pd(_mm256_set1_pd(1.0), _mm256_set1_pd(weights[inputs]));
    acc0 = _mm256_add_pd(acc0, w);
    acc1 = _mm256_add_pd(acc1, w);
  }
  _mm256_storeu_pd(sums, acc0);
  _mm256_storeu_pd(sums + 4, acc1);
}
#define PERCEPTRON_GROUP_SUMS_AVX2 1
#endif

using GroupSums = void (*)(double*, const std::uint8_t*, const double*, const double*, int, bool);

// The kernel for the terms' way of being made; null where a scale has no exact reciprocal.
GroupSums groupSumsFor(const SynapseTerms& terms) {
  if (!terms.made()) return nullptr;
#if defined(PERCEPTRON_GROUP_SUMS_AVX2)
  if (__builtin_cpu_supports("avx2")) {
    if (terms.scales.empty())
      return terms.squared ? groupSumsFromCodesAvx2<false, true>
                           : groupSumsFromCodesAvx2<false, false>;
    if (!terms.exactReciprocals) return nullptr;
    return terms.squared ? groupSumsFromCodesAvx2<true, true> : groupSumsFromCodesAvx2<true, false>;
  }
#endif
  if (terms.scales.empty())
    return terms.squared ? groupSumsFromCodes<false, true> : groupSumsFromCodes<false, false>;
  if (!terms.exactReciprocals) return nullptr;
  return terms.squared ? groupSumsFromCodes<true, true> : groupSumsFromCodes<true, false>;
}

// One epoch over the training part in the shuffled `order`. Returns false when stopped.
class EpochRunner {
 public:
  EpochRunner(const NeuronRule& rule, const SynapseTerms& terms, const ExampleTargets& targets,
              PerceptronState& work, NeuronWorkers& workers)
      : accuracy_(rule.accuracy),
        pass_(passRule(rule, terms)),
        bounds_(static_cast<std::size_t>(work.NeuronCount)),
        terms_(terms),
        groupSums_(groupSumsFor(terms)),
        targets_(targets),
        work_(work),
        workers_(workers) {}

  // Trains one epoch; `within` tells whether every output was within the accuracy before its
  // update, which is what stops a training early.
  bool run(const std::vector<std::size_t>& order, bool& within,
           const std::function<bool(std::size_t done)>& progress) {
    const int n = work_.NeuronCount;
    const std::size_t nn = static_cast<std::size_t>(n);
    const std::size_t count = order.size();
    // At least 64 examples a block, or all of them when there are fewer.
    std::size_t block =
        std::min(std::max<std::size_t>(kBlockCells / std::max<std::size_t>(nn, 1), 64),
                 std::max<std::size_t>(count, 1));
    // The groups of codes stand whole in a block.
    if (groupSums_ != nullptr && block < count) block -= block % kGroup;
    std::vector<std::size_t> missed(nn, 0);
    std::atomic<std::size_t> steps{0};
    if (terms_.made()) gatherCodes(order);

    for (std::size_t start = 0; start < count; start += block) {
      const std::size_t size = std::min(block, count - start);
      const bool finished = workers_.run(
          [&](int first, int last, KeepGoing& keepGoing) {
            if (groupSums_ != nullptr) {
              runGroups(order, start, size, first, last, missed, steps, keepGoing);
            } else {
              runRange(order, start, size, first, last, missed, steps, keepGoing);
            }
          },
          [&] { return progress(start + steps.load(std::memory_order_relaxed) / nn); });
      if (!finished) return false;
      steps = 0;
    }
    within = true;
    for (std::size_t i = 0; i < nn; ++i) within &= missed[i] == 0;
    return true;
  }

 private:
  // The examples order[start .. start + size) through neurons first .. last - 1, one example
  // after the other, with terms stored as rows.
  void runRange(const std::vector<std::size_t>& order, std::size_t start, std::size_t size,
                int first, int last, std::vector<std::size_t>& missed,
                std::atomic<std::size_t>& steps, KeepGoing& keepGoing) {
    TrainingRule pass = pass_;
    // The neurons' sums of an example side by side: each neuron's update touches its own row
    // alone, so summing them all before any update gives every pass the sum it would form
    // itself.
    std::vector<double> sums(static_cast<std::size_t>(last - first));
    const std::size_t inputs = static_cast<std::size_t>(terms_.inputCount);
    std::vector<double> room(terms_.made() ? static_cast<std::size_t>(terms_.axonCount) : 0);
    for (std::size_t k = 0; k < size; ++k) {
      if ((k & 15) == 15) {
        steps.fetch_add(16 * static_cast<std::size_t>(last - first), std::memory_order_relaxed);
        if (!keepGoing()) return;
      }
      const std::size_t example = order[start + k];
      if (terms_.made()) {
        terms_.makeFrom(ordered_.data() + (start + k) * inputs, room.data());
        pass.terms = room.data();
      } else {
        pass.terms = terms_.row(example);
      }
      bool summed = true;
      try {
        weightedSumsOfRows(sums.data(), work_.Weights.row(first + 1), kMaxAxons, pass.terms,
                           work_.AxonCount, last - first);
      } catch (const FloatingPointError&) {
        // The passes themselves find the neuron that overflows, after updating those before it.
        summed = false;
      }
      for (int i = first; i < last; ++i) {
        work_.ResultVector[i + 1] = targets_.at(example, i);
        WeightBound& bound = bounds_[static_cast<std::size_t>(i)];
        const PassResult step =
            summed ? trainingPassFromSum(work_, i + 1, pass, bound,
                                         sums[static_cast<std::size_t>(i - first)],
                                         work_.OutputVector[i + 1])
                   : trainingPass(work_, i + 1, pass, bound);
        if (!(std::fabs(step.error) < accuracy_)) ++missed[static_cast<std::size_t>(i)];
      }
    }
  }

  // The same for terms made from codes, a group of examples at a time: the sums of a neuron
  // over the group are formed side by side straight from the group's codes before its passes,
  // with the weights as they stand, and a neuron whose pass moves its weights has its sums for
  // the rest of the group formed again. So every pass gets the sum it would form itself, and
  // the passes run in the order of one example after the other, as ever. An example's terms
  // are made only for a pass that moves the weights, or that must form its sum itself.
  void runGroups(const std::vector<std::size_t>& order, std::size_t start, std::size_t size,
                 int first, int last, std::vector<std::size_t>& missed,
                 std::atomic<std::size_t>& steps, KeepGoing& keepGoing) {
    const std::size_t m = static_cast<std::size_t>(work_.AxonCount);
    const std::size_t rows = static_cast<std::size_t>(last - first);
    const int inputs = terms_.inputCount;
    const std::size_t in = static_cast<std::size_t>(inputs);
    const double* reciprocals = terms_.reciprocals.data();
    TrainingRule pass = pass_;
    std::vector<double> room(m);
    std::vector<std::uint8_t> lane(in);
    std::vector<double> sums(kGroup * rows);  // neuron after neuron, kGroup each
    std::vector<unsigned char> valid(kGroup * rows);
    const std::uint8_t* codes = nullptr;  // the group's
    auto formSums = [&](std::size_t r, std::size_t from, std::size_t groupSize) {
      double* at = &sums[r * kGroup];
      groupSums_(at, codes, reciprocals, work_.Weights.row(first + static_cast<int>(r) + 1),
                 inputs, terms_.biasAxon);
      for (std::size_t g = from; g < groupSize; ++g) valid[r * kGroup + g] = std::isfinite(at[g]);
    };
    // The terms of the group's example `g`, made as every other way makes them.
    std::size_t made = kGroup;
    auto termsOf = [&](std::size_t g) {
      if (made != g) {
        for (std::size_t j = 0; j < in; ++j) lane[j] = codes[j * kGroup + g];
        terms_.makeFrom(lane.data(), room.data());
        made = g;
      }
      return room.data();
    };
    std::size_t sinceAsked = 0;
    for (std::size_t k = 0; k < size; k += kGroup) {
      const std::size_t groupSize = std::min(kGroup, size - k);
      if (sinceAsked >= 16) {
        steps.fetch_add(sinceAsked * rows, std::memory_order_relaxed);
        sinceAsked = 0;
        if (!keepGoing()) return;
      }
      codes = ordered_.data() + (start + k) * in;
      made = kGroup;
      for (std::size_t r = 0; r < rows; ++r) formSums(r, 0, groupSize);
      for (std::size_t g = 0; g < groupSize; ++g) {
        const std::size_t example = order[start + k + g];
        for (std::size_t r = 0; r < rows; ++r) {
          const int i = first + static_cast<int>(r);
          const double result = targets_.at(example, i);
          WeightBound& bound = bounds_[static_cast<std::size_t>(i)];
          const std::size_t cell = r * kGroup + g;
          PassResult step{};
          bool moved = true;
          if (valid[cell] != 0) {
            double output = 0;
            step = passFromSum(work_, pass, sums[cell], result, output);
            moved = passMovesWeights(work_, i + 1, pass, step.step, bound);
            if (moved) {
              pass.terms = termsOf(g);
              movePassWeights(work_, i + 1, pass, step.step, bound);
            }
          } else {
            pass.terms = termsOf(g);
            work_.ResultVector[i + 1] = result;
            step = trainingPass(work_, i + 1, pass, bound);
          }
          if (!(std::fabs(step.error) < accuracy_)) ++missed[static_cast<std::size_t>(i)];
          if (moved && g + 1 < groupSize) formSums(r, g + 1, groupSize);
        }
      }
      sinceAsked += groupSize;
    }
  }

  // The codes of the epoch's examples in its order, gathered on every core: the passes then read
  // them one after the other, which the caches follow, instead of all over the set.
  void gatherCodes(const std::vector<std::size_t>& order) {
    const std::size_t inputs = static_cast<std::size_t>(terms_.inputCount);
    // Whole groups, the last one's missing examples left as zeros.
    const std::size_t groups = (order.size() + kGroup - 1) / kGroup;
    ordered_.resize(groupSums_ != nullptr ? groups * kGroup * inputs : order.size() * inputs);
    constexpr int kSlices = 64;
    forEachSlice(kSlices, workers_.threadCount(), [&](int begin, int end) {
      if (groupSums_ == nullptr) {
        const std::size_t first = order.size() * static_cast<std::size_t>(begin) / kSlices;
        const std::size_t last = order.size() * static_cast<std::size_t>(end) / kSlices;
        for (std::size_t k = first; k < last; ++k)
          std::copy_n(terms_.codes.data() + order[k] * inputs, inputs,
                      ordered_.data() + k * inputs);
        return;
      }
      const std::size_t first = groups * static_cast<std::size_t>(begin) / kSlices;
      const std::size_t last = groups * static_cast<std::size_t>(end) / kSlices;
      for (std::size_t group = first; group < last; ++group) {
        const std::uint8_t* rows[kGroup];
        for (std::size_t g = 0; g < kGroup; ++g) {
          const std::size_t k = group * kGroup + g;
          rows[g] = k < order.size() ? terms_.codes.data() + order[k] * inputs : nullptr;
        }
        std::uint8_t* to = ordered_.data() + group * kGroup * inputs;
        for (std::size_t j = 0; j < inputs; ++j, to += kGroup)
          for (std::size_t g = 0; g < kGroup; ++g) to[g] = rows[g] != nullptr ? rows[g][j] : 0;
      }
    });
  }

  // The rule of every pass; its terms change with the example, and its largest term holds for
  // all of them, so that each neuron's bound on its weights carries over from pass to pass.
  static TrainingRule passRule(const NeuronRule& rule, const SynapseTerms& terms) {
    TrainingRule pass = trainingRule(rule.sFunction, rule.slope, nullptr, 0);
    pass.largestTerm = std::max(pass.largestTerm, terms.largestTerm());
    return pass;
  }

  const double accuracy_;
  const TrainingRule pass_;
  std::vector<WeightBound> bounds_;  // one per neuron, touched only by its own thread
  const SynapseTerms& terms_;
  const GroupSums groupSums_;  // null: the terms are made or copied into rows
  const ExampleTargets& targets_;
  PerceptronState& work_;
  NeuronWorkers& workers_;
  // With a kernel: the codes of the epoch's examples in its order, a group's axon after axon;
  // without: example after example.
  std::vector<std::uint8_t> ordered_;
};

}  // namespace

void EpochLayer::copyRawWeights(double* first, std::size_t stride) const {
  const std::size_t m = static_cast<std::size_t>(trained_.axonCount);
  for (int i = 0; i < trained_.neuronCount; ++i) {
    const double* from = trained_.row(i);
    double* to = first + static_cast<std::size_t>(i) * stride;
    // A weight beyond the double range would stop the training at its end; here it is shown
    // as it is.
    for (std::size_t j = 0; j < m; ++j)
      to[j] = j < scales_.size() ? folded(from[j], scales_[j], nonlinear_, true) : from[j];
  }
}

LayerSize layerSizeFor(const ExampleSet& set, bool biasAxon) {
  const int axons = set.inputCount + (biasAxon ? 1 : 0);
  if (axons > kMaxAxons) throw CountError(std::string(messages::kBiasAxonOutOfRange));
  return {set.targetCount, axons};
}

std::vector<double> inputScales(const ExampleSet& set, const std::vector<std::size_t>& examples) {
  // The largest magnitudes of slices of the examples, on every core for a large set; the
  // largest of them is the same in any order.
  constexpr std::size_t kCellsPerSlice = std::size_t{1} << 20;
  const std::size_t inputs = static_cast<std::size_t>(set.inputCount);
  const int slices = static_cast<int>(std::clamp<std::size_t>(
      examples.size() * inputs / kCellsPerSlice, 1, 64));
  std::vector<std::vector<double>> parts(static_cast<std::size_t>(slices),
                                         std::vector<double>(inputs, 0.0));
  forEachSlice(slices, kAllCores, [&](int begin, int end) {
    for (int slice = begin; slice < end; ++slice) {
      std::vector<double>& part = parts[static_cast<std::size_t>(slice)];
      const std::size_t first = examples.size() * static_cast<std::size_t>(slice) /
                                static_cast<std::size_t>(slices);
      const std::size_t last = examples.size() * static_cast<std::size_t>(slice + 1) /
                               static_cast<std::size_t>(slices);
      for (std::size_t k = first; k < last; ++k) {
        const double* in = set.input(examples[k]);
        for (std::size_t j = 0; j < inputs; ++j) part[j] = std::max(part[j], std::fabs(in[j]));
      }
    }
  });
  std::vector<double> largest(inputs, 0.0);
  for (const std::vector<double>& part : parts)
    for (std::size_t j = 0; j < inputs; ++j) largest[j] = std::max(largest[j], part[j]);
  for (double& scale : largest) {
    if (scale == 0 || !std::isfinite(scale)) {
      scale = 1;
      continue;
    }
    int exponent = 0;
    const double mantissa = std::frexp(scale, &exponent);  // scale = mantissa * 2^exponent
    scale = std::ldexp(1.0, mantissa == 0.5 ? exponent - 1 : exponent);
  }
  return largest;
}

SetTrainingResult trainOnSet(const ExampleSet& set, const ExampleSet* testSet,
                             const NeuronRule& rule, const EpochOptions& options,
                             const std::vector<double>& start, EpochMonitor& monitor,
                             const EpochLayerWatch& watch) {
  const LayerSize size = layerSizeFor(set, options.biasAxon);
  // A test file with labels may lack the last classes.
  if (testSet != nullptr &&
      (testSet->inputCount != set.inputCount || testSet->hasLabels() != set.hasLabels() ||
       (set.hasLabels() ? testSet->targetCount > set.targetCount
                        : testSet->targetCount != set.targetCount)))
    throw CountError(messages::testSetMismatch(
        integerText(testSet->inputCount), integerText(testSet->targetCount),
        integerText(set.inputCount), integerText(set.targetCount)));

  SetTrainingResult result;
  ShuffleGenerator random(options.seed);
  if (testSet != nullptr) {
    result.split.training = allExamples(set.size());
  } else {
    result.split = splitExamples(set, options.testShare, random);
  }
  if (result.split.training.empty()) throw CountError(std::string(messages::kNoTrainingExamples));

  if (options.normaliseInputs) result.scales = inputScales(set, result.split.training);
  const TargetLevels levels = targetLevelsFor(rule.sFunction);
  const SynapseTerms terms =
      compactSynapseTerms(set, options.biasAxon, result.scales, rule.nonlinearSynapses);
  const ExampleTargets targets(set, levels);

  const ExampleSet& testSource = testSet != nullptr ? *testSet : set;
  const std::vector<std::size_t> testExamples =
      testSet != nullptr ? allExamples(testSet->size()) : result.split.test;
  SynapseTerms testTerms;
  if (testSet != nullptr)
    testTerms =
        compactSynapseTerms(*testSet, options.biasAxon, result.scales, rule.nonlinearSynapses);
  const SynapseTerms& testTermsUsed = testSet != nullptr ? testTerms : terms;
  const ExampleTargets testTargetsUsed =
      testSet != nullptr ? ExampleTargets(*testSet, levels, set.targetCount) : targets;

  LayerWeights lastWhole = startingLayer(size, start, result.scales, rule.nonlinearSynapses);
  const std::unique_ptr<PerceptronState> work = workingState(size, rule, lastWhole);

  NeuronWorkers workers = NeuronWorkers::forTraining(options.threads, size.neuronCount,
                                                     size.axonCount, result.split.training.size());
  EpochRunner runner(rule, terms, targets, *work, workers);
  std::vector<std::size_t> order = result.split.training;
  const std::int64_t perEpoch = static_cast<std::int64_t>(order.size());
  const std::int64_t total = perEpoch * std::max(options.epochs, 0);
  // The figures of the weights in `lastWhole`, once an epoch has given them.
  std::optional<SetEvaluation> lastTraining;
  std::optional<SetEvaluation> lastTest;

  for (int epoch = 1; epoch <= options.epochs; ++epoch) {
    random.shuffle(order);
    EpochFigures figures;
    figures.epoch = epoch;
    figures.epochCount = options.epochs;
    figures.hasLabels = set.hasLabels();
    const std::int64_t before = perEpoch * (epoch - 1);
    auto progress = [&](std::size_t done) {
      return monitor.working(before + static_cast<std::int64_t>(done), total);
    };
    auto atTheEnd = [&] { return progress(order.size()); };
    // Both parts are counted with the epoch's final weights, so that the curves, the progress
    // line and the summary show one and the same figure.
    std::optional<SetEvaluation> training;
    std::optional<SetEvaluation> test;
    bool stopped = !runner.run(order, figures.withinAccuracy, progress);
    if (!stopped) {
      training = evaluateExamples(rowsOf(*work), rule, terms, targets, set, result.split.training,
                                  workers, atTheEnd);
      stopped = !training;
    }
    if (!stopped && !testExamples.empty()) {
      test = evaluateExamples(rowsOf(*work), rule, testTermsUsed, testTargetsUsed, testSource,
                              testExamples, workers, atTheEnd);
      stopped = !test;
    }
    if (stopped) {
      result.cancelled = true;
      putRows(lastWhole, *work);
      break;
    }
    figures.trainingError = training->meanSquaredError;
    figures.trainingAccuracy = training->accuracy();
    if (test) {
      figures.hasTest = true;
      figures.testError = test->meanSquaredError;
      figures.testAccuracy = test->accuracy();
    }
    lastWhole = copyRows(*work);
    lastTraining = std::move(training);
    lastTest = std::move(test);
    result.epochs.push_back(figures);
    if (watch) watch(EpochLayer(lastWhole, result.scales, rule.nonlinearSynapses));
    const bool goOn = monitor.epochDone(figures);
    if (options.stopEarly && figures.withinAccuracy) {
      result.stoppedEarly = true;
      break;
    }
    if (!goOn) {
      result.cancelled = true;
      break;
    }
  }

  if (lastTraining) {
    // The weights kept are those of the last whole epoch, whose figures are already counted.
    result.training = std::move(*lastTraining);
    if (lastTest)
      result.test = std::move(*lastTest);
    else
      result.test.hasLabels = set.hasLabels();
  } else {
    // No whole epoch: the figures of the starting weights. The monitor keeps the window alive
    // while they are counted; after a stop they are counted all the same, as the weights to
    // keep are settled, and a stop now leaves them uncounted.
    const bool stoppedBefore = result.cancelled;
    auto goOn = [&] { return monitor.working(total, total) || stoppedBefore; };
    std::optional<SetEvaluation> training = evaluateExamples(
        rowsOf(*work), rule, terms, targets, set, result.split.training, workers, goOn);
    std::optional<SetEvaluation> test;
    if (training && !testExamples.empty())
      test = evaluateExamples(rowsOf(*work), rule, testTermsUsed, testTargetsUsed, testSource,
                              testExamples, workers, goOn);
    if (!training || (!testExamples.empty() && !test)) {
      result.figuresSkipped = true;
      SetEvaluation none;
      none.hasLabels = set.hasLabels();
      result.training = result.test = none;
    } else {
      result.training = *training;
      if (test)
        result.test = *test;
      else
        result.test.hasLabels = set.hasLabels();
    }
  }
  result.layer = copyRows(*work);
  rescale(result.layer, result.scales, rule.nonlinearSynapses, true);
  return result;
}

std::optional<ShortTraining> shortTraining(const ExampleSet& set, const NeuronRule& rule,
                                           const EpochOptions& options,
                                           const std::vector<double>& scales,
                                           const std::vector<std::size_t>& examples,
                                           const std::vector<std::size_t>& evaluated,
                                           const std::vector<double>& start,
                                           const std::function<bool(std::int64_t done)>& working) {
  const LayerSize size = layerSizeFor(set, options.biasAxon);
  const SynapseTerms terms =
      compactSynapseTerms(set, options.biasAxon, scales, rule.nonlinearSynapses);
  const ExampleTargets targets(set, targetLevelsFor(rule.sFunction));
  const std::unique_ptr<PerceptronState> work =
      workingState(size, rule, startingLayer(size, start, scales, rule.nonlinearSynapses));

  NeuronWorkers workers =
      NeuronWorkers::forTraining(options.threads, size.neuronCount, size.axonCount, examples.size());
  EpochRunner runner(rule, terms, targets, *work, workers);
  ShuffleGenerator random(options.seed);
  std::vector<std::size_t> order = examples;
  const std::int64_t perEpoch = static_cast<std::int64_t>(order.size());
  for (int epoch = 0; epoch < options.epochs; ++epoch) {
    random.shuffle(order);
    bool within = false;
    const std::int64_t before = perEpoch * epoch;
    if (!runner.run(order, within, [&](std::size_t done) {
          return working(before + static_cast<std::int64_t>(done));
        }))
      return std::nullopt;
  }
  const std::int64_t trained = perEpoch * std::max(options.epochs, 0);
  std::optional<SetEvaluation> evaluation =
      evaluateExamples(rowsOf(*work), rule, terms, targets, set, evaluated, workers,
                       [&] { return working(trained); });
  if (!evaluation) return std::nullopt;
  return ShortTraining{copyRows(*work), std::move(*evaluation)};
}

std::vector<double> startingWeights(const PerceptronState& state, LayerSize size) {
  if (state.NeuronCount != size.neuronCount || state.AxonCount != size.axonCount)
    throw CountError(messages::perceptronNotOfSetSize(
        integerText(state.NeuronCount), integerText(state.AxonCount), integerText(size.neuronCount),
        integerText(size.axonCount)));
  return copyRows(state).weights;
}

void storeTrainedLayer(const LayerWeights& layer, const NeuronRule& rule, PerceptronState& state) {
  checkCounts(layer.neuronCount, layer.axonCount);
  state.NeuronCount = layer.neuronCount;
  state.AxonCount = layer.axonCount;
  putRows(layer, state);
  takeParameters(rule, state);
}

}  // namespace perceptron
