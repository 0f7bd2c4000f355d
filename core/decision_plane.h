// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plane of a perceptron's two inputs: which neuron wins at a point (x₁, x₂), what one
// neuron puts out there, and where a neuron's output steps, all as Compute would find them for
// that input.

#include <optional>
#include <vector>

#include "core/neuron_rule.h"
#include "core/set_evaluation.h"
#include "core/worker_pool.h"

namespace perceptron {

struct PlanePoint {
  double x = 0;  // the first input
  double y = 0;  // the second
  bool operator==(const PlanePoint&) const = default;
};

// x grows to the right, y upwards.
struct PlaneRect {
  double left = -1;
  double right = 1;
  double bottom = -1;
  double top = 1;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
  bool operator==(const PlaneRect&) const = default;
};

struct PlaneSegment {
  PlanePoint from;
  PlanePoint to;
};

// The part of the line w1·x + w2·y + wb = threshold inside `rect` (its edges included): a single
// point where it only touches a corner; none when w1 and w2 are both 0 or the line misses.
std::optional<PlaneSegment> boundarySegment(double w1, double w2, double wb, double threshold,
                                            const PlaneRect& rect);

// The range that shows `points` with a tenth of their span to spare on each side (a unit span
// around a coordinate that does not vary); -1 .. 1 each way without points.
PlaneRect planeRangeOf(const std::vector<PlanePoint>& points);

// Cell (column, row) of a grid of `columns` × `rows` cells over `rect`, row 0 at the top: the
// point at its centre, the one a pixel of the picture stands for.
PlanePoint cellCentre(const PlaneRect& rect, int columns, int rows, int column, int row);

// N neurons of two input weights and, with a third axon, a bias weight whose input is 1. The
// weights are read where they stand, so a change to them shows at the next question.
class PlaneLayer {
 public:
  // rows.axonCount is 2 or 3 (fits).
  PlaneLayer(const WeightRows& rows, const NeuronRule& rule);

  static bool fits(int axons) { return axons == 2 || axons == 3; }
  int neuronCount() const { return rows_.neuronCount; }
  bool hasBias() const { return rows_.axonCount == 3; }
  const NeuronRule& rule() const { return rule_; }

  // The output of `neuron` (from 0) at the point: its weighted sum of the synapse inputs,
  // through the transfer function. None where Compute would stop with a floating-point error.
  std::optional<double> output(int neuron, PlanePoint point) const;
  // The neuron whose output is the greatest, chosen as the set evaluation chooses a class
  // (equal outputs: the greater sum, then the lower neuron); none where an output fails or
  // there are no neurons.
  std::optional<int> winner(PlanePoint point) const;

  // The winner of every cell of the grid (as cellCentre places them), row after row, -1 where
  // there is none; on up to `threads` threads (0: all cores), those of `pool` when one is given,
  // with the results of one.
  std::vector<int> winners(const PlaneRect& rect, int columns, int rows, int threads = 0,
                           WorkerPool* pool = nullptr) const;
  // The output of `neuron` at every cell, NaN where there is none.
  std::vector<double> outputs(int neuron, const PlaneRect& rect, int columns, int rows,
                              int threads = 0, WorkerPool* pool = nullptr) const;

  // Where the sum of `neuron` reaches its function's threshold (the transfer table's column)
  // within `rect`: the one segment of its line, or with squared synapses, where the line
  // becomes a conic, pieces of the curve traced over a grid of `cells` × `cells`. Empty when
  // the function has no threshold or the boundary misses the rect.
  std::vector<PlaneSegment> boundary(int neuron, const PlaneRect& rect, int cells = 160) const;

 private:
  // The neuron's sum and output at `terms`; false where one fails.
  bool respond(int neuron, const double* terms, double& sum, double& output) const;
  void termsAt(PlanePoint point, double* terms) const;

  WeightRows rows_;
  NeuronRule rule_;
};

}  // namespace perceptron
