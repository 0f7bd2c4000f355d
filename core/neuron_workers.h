// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Work over the neurons of a layer spread across threads. Each neuron touches only its own row
// of weights and its own results, so every range computes exactly what one thread would.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/perceptron_state.h"

namespace perceptron {

// Asked by the work every few examples; false means stop as soon as possible.
class KeepGoing {
 public:
  virtual ~KeepGoing() = default;
  virtual bool operator()() = 0;
};

class NeuronWorkers {
 public:
  // threads <= 0 chooses as Compute does: every core, but no more than the layer's size keeps
  // busy (`axonCount` multiplications per neuron and example). Never more threads than
  // neurons.
  NeuronWorkers(int threads, int neuronCount, int axonCount = kMaxAxons);
  // For a training whose every run takes `examples` examples through each neuron: threads as
  // many as that work is worth, each a neuron's share of the examples.
  static NeuronWorkers forTraining(int threads, int neuronCount, int axonCount,
                                   std::size_t examples);

  int threadCount() const { return threads_; }

  using Work = std::function<void(int first, int last, KeepGoing& keepGoing)>;
  // Runs `work` on contiguous neuron ranges that together cover 0 .. neuronCount - 1. The
  // calling thread works itself when there is one thread and otherwise waits, calling `poll`
  // about every 5 ms; a false from `poll` (or, with one thread, from the work's own questions)
  // stops every range. Returns false when stopped. An exception of a range is rethrown here,
  // that of the lowest range first.
  bool run(const Work& work, const std::function<bool()>& poll);

  // The same over `count` items of `cellsPerItem` multiplications each (the examples of an
  // evaluation, every neuron's sum of each), on as many threads as the work is worth and the
  // count the workers were made with allows.
  bool runOver(int count, long long cellsPerItem, const Work& work,
               const std::function<bool()>& poll);

 private:
  struct Chosen {};
  NeuronWorkers(Chosen, int requested, int threads, int neuronCount)
      : requested_(requested), threads_(threads), neuronCount_(neuronCount) {}
  bool runRanges(int threads, int count, const Work& work, const std::function<bool()>& poll);

  int requested_ = 0;
  int threads_;
  int neuronCount_;
};

}  // namespace perceptron
