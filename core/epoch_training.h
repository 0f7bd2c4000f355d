// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Training on a set of examples by epochs. Every epoch visits the training examples in an order
// shuffled by a seeded generator, and for each example every neuron takes one pass of the
// iterative training (trainingPass) with the example's target as its result. The same seed gives
// the same weights, bit for bit, with any number of threads.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/example_set.h"
#include "core/example_split.h"
#include "core/neuron_rule.h"
#include "core/ports.h"
#include "core/set_evaluation.h"

namespace perceptron {

struct EpochOptions {
  int epochs = 30;
  // Stop after an epoch in which every training example was within the accuracy.
  bool stopEarly = true;
  // A constant input 1 appended as the last axon.
  bool biasAxon = true;
  // Each input divided by a scale of its column while training; the scale is folded back into
  // the weights, so the trained weights work on the raw inputs.
  bool normaliseInputs = true;
  double testShare = 0.3;  // ignored with a separate test set
  std::uint64_t seed = 1;
  int threads = 0;  // 0: as many cores as the layer's size keeps busy
};

// The figures after one epoch, both parts counted with the epoch's final weights; only
// `withinAccuracy` is seen during the epoch, from each output before its update, as the rule
// itself sees it.
struct EpochFigures {
  int epoch = 0;  // from 1
  int epochCount = 0;
  double trainingError = 0;
  double trainingAccuracy = 0;
  bool withinAccuracy = false;  // every training output was within the accuracy
  bool hasTest = false;
  bool hasLabels = false;
  double testError = 0;
  double testAccuracy = 0;
};

struct SetTrainingResult {
  LayerWeights layer;          // N rows of M (+ 1 with the bias) weights for the raw inputs
  std::vector<double> scales;  // one per input; empty without normalisation
  std::vector<EpochFigures> epochs;
  bool stoppedEarly = false;  // every training example within the accuracy
  bool cancelled = false;     // the weights are those after the last whole epoch
  // Stopped before the first whole epoch and again while the starting weights' figures were
  // counted: `training` and `test` hold no figures.
  bool figuresSkipped = false;
  ExampleSplit split;
  SetEvaluation training;  // the final weights on the training part, as the last epoch's figures
  SetEvaluation test;      // and on the test part (no examples when there is none)
  bool hasTest() const { return test.exampleCount > 0; }
};

// The perceptron size the set asks for: neurons and axons (with the bias axon).
struct LayerSize {
  int neuronCount = 0;
  int axonCount = 0;
};
// CountError when the bias axon would make more than 1000 axons.
LayerSize layerSizeFor(const ExampleSet& set, bool biasAxon);

// The scale of each input: the smallest power of two not below the column's largest magnitude
// on the training examples (1 for a column of zeros). A power of two keeps the folding back
// exact: the trained weights on raw inputs give the same sums, bit for bit.
std::vector<double> inputScales(const ExampleSet& set, const std::vector<std::size_t>& examples);

// The layer as it stands after a whole epoch, shown to a watcher while the training waits for
// it. It refers to the training's own weights, so it is only valid during the call it is
// handed to; nothing is copied unless the watcher asks.
class EpochLayer {
 public:
  EpochLayer(const LayerWeights& trained, const std::vector<double>& scales, bool nonlinear)
      : trained_(trained), scales_(scales), nonlinear_(nonlinear) {}
  int neuronCount() const { return trained_.neuronCount; }
  int axonCount() const { return trained_.axonCount; }
  // The weights for raw inputs, as SetTrainingResult::layer would hold them had the training
  // ended here: row after row from `first`, `stride` cells apart (kMaxAxons for a
  // WeightMatrix's rows).
  void copyRawWeights(double* first, std::size_t stride) const;

 private:
  const LayerWeights& trained_;
  const std::vector<double>& scales_;
  bool nonlinear_;
};
// Called on the training's thread after every whole epoch, before the monitor's epochDone.
using EpochLayerWatch = std::function<void(const EpochLayer&)>;

// `start` holds the starting weights for raw inputs (N rows of the layer's axons) or is empty
// for zeros. `testSet`, when given, is the test part (its size checked against `set`); otherwise
// options.testShare of `set` is held out. FloatingPointError (overflow) stops the training and
// no weights come back. kNoTrainingExamples when the test share leaves nothing to train on.
// `watch`, when given, sees the layer after every epoch; it changes nothing of the training.
SetTrainingResult trainOnSet(const ExampleSet& set, const ExampleSet* testSet,
                             const NeuronRule& rule, const EpochOptions& options,
                             const std::vector<double>& start, EpochMonitor& monitor,
                             const EpochLayerWatch& watch = {});

// A short training without figures between its epochs, which the rate trial runs several times:
// `examples` (numbers into `set`) train for options.epochs epochs in orders shuffled by a
// generator of options.seed, from `start` (raw weights, or empty for zeros), on the inputs
// divided by `scales` (empty: as they are); then the layer is evaluated on `evaluated`.
// `working(done)` is asked as a monitor's working is, with the passes done so far; nullopt when
// it said stop. An overflow stops it with FloatingPointError.
struct ShortTraining {
  LayerWeights layer;  // for the scaled inputs
  SetEvaluation evaluation;
};
std::optional<ShortTraining> shortTraining(const ExampleSet& set, const NeuronRule& rule,
                                           const EpochOptions& options,
                                           const std::vector<double>& scales,
                                           const std::vector<std::size_t>& examples,
                                           const std::vector<std::size_t>& evaluated,
                                           const std::vector<double>& start,
                                           const std::function<bool(std::int64_t done)>& working);

// The weights of `state` to start a training from (N rows of M, raw inputs); CountError with
// perceptronNotOfSetSize when the perceptron is not of the set's size.
std::vector<double> startingWeights(const PerceptronState& state, LayerSize size);

// The perceptron takes the trained layer: its counts, the weights of the N x M corner (the
// cells beyond keep their values) and the rule's parameters.
void storeTrainedLayer(const LayerWeights& layer, const NeuronRule& rule, PerceptronState& state);

}  // namespace perceptron
