// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decision_plane.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/errors.h"
#include "core/parallel.h"
#include "core/perceptron_state.h"
#include "core/transfer.h"
#include "core/weighted_sum.h"

namespace perceptron {

namespace {

// A cell's sum and transfer through the core's functions cost about as much as this many terms
// of a weighted sum, which the thread counts are reckoned in.
constexpr long long kTermsPerCell = 8;

// The edges of a rect count as inside, give or take the rounding of a coordinate computed on
// one of them.
bool within(double value, double low, double high) {
  const double slack = (high - low) * 1e-12;
  return value >= low - slack && value <= high + slack;
}

// The synapse inputs of a point as Compute forms them from an input list holding x, y and,
// with a bias axon, 1.
void synapseTermsAt(PlanePoint point, int axons, bool squared, WorkingVector& input,
                    double* terms) {
  input[1] = point.x;
  input[2] = point.y;
  input[3] = 1;
  synapseInputs(input, axons, squared, terms);
}

}  // namespace

std::optional<PlaneSegment> boundarySegment(double w1, double w2, double wb, double threshold,
                                            const PlaneRect& rect) {
  if (w1 == 0 && w2 == 0) return std::nullopt;
  const double c = threshold - wb;
  // A vertical or horizontal line is placed exactly, without going through a division by a
  // weight of 0.
  if (w2 == 0) {
    const double x = c / w1;
    if (!within(x, rect.left, rect.right)) return std::nullopt;
    const double placed = std::clamp(x, rect.left, rect.right);
    return PlaneSegment{{placed, rect.bottom}, {placed, rect.top}};
  }
  if (w1 == 0) {
    const double y = c / w2;
    if (!within(y, rect.bottom, rect.top)) return std::nullopt;
    const double placed = std::clamp(y, rect.bottom, rect.top);
    return PlaneSegment{{rect.left, placed}, {rect.right, placed}};
  }
  // Where the line crosses the lines of the four edges, kept where the crossing lies on the
  // edge; the two crossings furthest apart along the line are the segment's ends (a line
  // through a corner crosses two edges there).
  std::array<PlanePoint, 4> crossings;
  int count = 0;
  const auto take = [&](double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!within(x, rect.left, rect.right) || !within(y, rect.bottom, rect.top)) return;
    crossings[static_cast<std::size_t>(count++)] = {std::clamp(x, rect.left, rect.right),
                                                    std::clamp(y, rect.bottom, rect.top)};
  };
  take(rect.left, (c - w1 * rect.left) / w2);
  take(rect.right, (c - w1 * rect.right) / w2);
  take((c - w2 * rect.bottom) / w1, rect.bottom);
  take((c - w2 * rect.top) / w1, rect.top);
  if (count == 0) return std::nullopt;
  // Along the line's direction (w2, -w1).
  const auto along = [&](const PlanePoint& p) { return p.x * w2 - p.y * w1; };
  const auto [first, last] = std::minmax_element(
      crossings.begin(), crossings.begin() + count,
      [&](const PlanePoint& a, const PlanePoint& b) { return along(a) < along(b); });
  return PlaneSegment{*first, *last};
}

PlaneRect planeRangeOf(const std::vector<PlanePoint>& points) {
  double left = std::numeric_limits<double>::infinity();
  double right = -left, bottom = left, top = -left;
  for (const PlanePoint& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  if (left > right) return {};
  const auto spare = [](double& low, double& high) {
    const double span = high - low;
    const double margin = span > 0 ? span / 10 : 0.5;
    low -= margin;
    high += margin;
  };
  spare(left, right);
  spare(bottom, top);
  return {left, right, bottom, top};
}

PlanePoint cellCentre(const PlaneRect& rect, int columns, int rows, int column, int row) {
  return {rect.left + (column + 0.5) * rect.width() / columns,
          rect.top - (row + 0.5) * rect.height() / rows};
}

PlaneLayer::PlaneLayer(const WeightRows& rows, const NeuronRule& rule) : rows_(rows), rule_(rule) {}

bool PlaneLayer::respond(int neuron, const double* terms, double& sum, double& output) const {
  sum = 0;
  try {
    accumulateWeightedSum(sum, rows_.row(neuron), terms, rows_.axonCount);
    output = applyTransfer(rule_.sFunction, sum, rule_.delay, rule_.slope);
  } catch (const FloatingPointError&) {
    return false;
  }
  return true;
}

void PlaneLayer::termsAt(PlanePoint point, double* terms) const {
  WorkingVector input;
  synapseTermsAt(point, rows_.axonCount, rule_.nonlinearSynapses, input, terms);
}

std::optional<double> PlaneLayer::output(int neuron, PlanePoint point) const {
  std::array<double, 3> terms{};
  termsAt(point, terms.data());
  double sum = 0, out = 0;
  if (!respond(neuron, terms.data(), sum, out)) return std::nullopt;
  return out;
}

std::optional<int> PlaneLayer::winner(PlanePoint point) const {
  const int n = rows_.neuronCount;
  if (n <= 0) return std::nullopt;
  std::array<double, 3> terms{};
  termsAt(point, terms.data());
  std::vector<double> sums(static_cast<std::size_t>(n)), outputs(sums.size());
  for (int i = 0; i < n; ++i)
    if (!respond(i, terms.data(), sums[static_cast<std::size_t>(i)],
                 outputs[static_cast<std::size_t>(i)]))
      return std::nullopt;
  return predictedClass(outputs.data(), sums.data(), n, 1);
}

std::vector<int> PlaneLayer::winners(const PlaneRect& rect, int columns, int rows, int threads,
                                     WorkerPool* pool) const {
  std::vector<int> cells(
      static_cast<std::size_t>(std::max(columns, 0)) * static_cast<std::size_t>(std::max(rows, 0)),
      -1);
  const int n = rows_.neuronCount;
  if (cells.empty() || n <= 0) return cells;
  // The cells' centres once for each column and row, as cellCentre places them.
  std::vector<double> xs(static_cast<std::size_t>(columns)), ys(static_cast<std::size_t>(rows));
  for (int column = 0; column < columns; ++column)
    xs[static_cast<std::size_t>(column)] = cellCentre(rect, columns, rows, column, 0).x;
  for (int row = 0; row < rows; ++row)
    ys[static_cast<std::size_t>(row)] = cellCentre(rect, columns, rows, 0, row).y;
  const long long perRow = static_cast<long long>(columns) * n * kTermsPerCell;
  const bool squared = rule_.nonlinearSynapses;
  const int axons = rows_.axonCount;
  const auto slice = [&](int begin, int end) {
    // A row at a time, each neuron's sums over the whole row: the same chain of additions as
    // accumulateWeightedSum forms for one point (0, then x, y and the bias input in axon
    // order), without the call and the working vector for every cell.
    const std::size_t width = static_cast<std::size_t>(columns);
    std::vector<double> xTerms(width);
    for (std::size_t c = 0; c < width; ++c) xTerms[c] = squared ? xs[c] * xs[c] : xs[c];
    const double biasTerm = 1;
    std::vector<double> sums(width * static_cast<std::size_t>(n)), outputs(sums.size());
    WorkingVector input;
    std::array<double, 3> terms{};
    std::vector<double> pointSums(static_cast<std::size_t>(n)), pointOutputs(pointSums.size());
    // One cell the slow way, with the overflow's own reporting: -1 where a sum or an output
    // leaves the range.
    const auto cellWinner = [&](int column, int row) {
      synapseTermsAt({xs[static_cast<std::size_t>(column)], ys[static_cast<std::size_t>(row)]},
                     axons, squared, input, terms.data());
      try {
        weightedSumsOfRows(pointSums.data(), rows_.first, rows_.stride, terms.data(), axons, n);
        for (std::size_t i = 0; i < pointSums.size(); ++i)
          pointOutputs[i] = applyTransfer(rule_.sFunction, pointSums[i], rule_.delay, rule_.slope);
      } catch (const FloatingPointError&) {
        return -1;
      }
      return predictedClass(pointOutputs.data(), pointSums.data(), n, 1);
    };
    for (int row = begin; row < end; ++row) {
      int* line = cells.data() + static_cast<std::size_t>(row) * width;
      const double y = ys[static_cast<std::size_t>(row)];
      const double yTerm = squared ? y * y : y;
      bool finite = true;
      for (int i = 0; i < n; ++i) {
        const double* w = rows_.row(i);
        double* s = sums.data() + static_cast<std::size_t>(i) * width;
        if (axons == 3)
          for (std::size_t c = 0; c < width; ++c)
            s[c] = ((0.0 + xTerms[c] * w[0]) + yTerm * w[1]) + biasTerm * w[2];
        else
          for (std::size_t c = 0; c < width; ++c) s[c] = (0.0 + xTerms[c] * w[0]) + yTerm * w[1];
        for (std::size_t c = 0; c < width; ++c) finite &= std::isfinite(s[c]);
      }
      if (finite) {
        try {
          applyTransferToAll(rule_.sFunction, sums.data(), outputs.data(), sums.size(),
                             rule_.delay, rule_.slope);
        } catch (const FloatingPointError&) {
          finite = false;
        }
      }
      // A row where something left the range goes cell by cell, so that only the cells that
      // fail are left without a winner.
      if (!finite) {
        for (int column = 0; column < columns; ++column) line[column] = cellWinner(column, row);
        continue;
      }
      for (std::size_t c = 0; c < width; ++c)
        line[c] = predictedClass(outputs.data() + c, sums.data() + c, n, width);
    }
  };
  forEachSlice(rows, threadCountForCells(threads, rows, perRow), slice, pool);
  return cells;
}

std::vector<double> PlaneLayer::outputs(int neuron, const PlaneRect& rect, int columns, int rows,
                                        int threads, WorkerPool* pool) const {
  std::vector<double> cells(
      static_cast<std::size_t>(std::max(columns, 0)) * static_cast<std::size_t>(std::max(rows, 0)),
      std::numeric_limits<double>::quiet_NaN());
  if (cells.empty() || neuron < 0 || neuron >= rows_.neuronCount) return cells;
  const auto slice = [&](int begin, int end) {
    WorkingVector input;
    std::array<double, 3> terms{};
    for (int row = begin; row < end; ++row)
      for (int column = 0; column < columns; ++column) {
        synapseTermsAt(cellCentre(rect, columns, rows, column, row), rows_.axonCount,
                       rule_.nonlinearSynapses, input, terms.data());
        double sum = 0, out = 0;
        if (respond(neuron, terms.data(), sum, out))
          cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                static_cast<std::size_t>(column)] = out;
      }
  };
  forEachSlice(rows, threadCountForCells(threads, rows, columns * kTermsPerCell), slice, pool);
  return cells;
}

std::vector<PlaneSegment> PlaneLayer::boundary(int neuron, const PlaneRect& rect, int cells) const {
  std::vector<PlaneSegment> pieces;
  if (neuron < 0 || neuron >= rows_.neuronCount) return pieces;
  const std::optional<double> threshold = sumThreshold(rule_.sFunction, rule_.delay, rule_.slope);
  if (!threshold) return pieces;
  const double* w = rows_.row(neuron);
  const double bias = hasBias() ? w[2] : 0.0;
  if (!rule_.nonlinearSynapses) {
    if (const auto segment = boundarySegment(w[0], w[1], bias, *threshold, rect))
      pieces.push_back(*segment);
    return pieces;
  }

  // w1·x² + w2·y² + wb = θ: the sum less the threshold at the corners of a grid's cells, and
  // within each cell the straight piece between the points on its edges where it crosses 0.
  cells = std::max(cells, 1);
  const int corners = cells + 1;
  std::vector<double> level(static_cast<std::size_t>(corners) * corners);
  std::array<double, 3> terms{};
  WorkingVector input;
  const auto cornerAt = [&](int column, int row) {
    return PlanePoint{rect.left + column * rect.width() / cells,
                      rect.top - row * rect.height() / cells};
  };
  for (int row = 0; row < corners; ++row)
    for (int column = 0; column < corners; ++column) {
      synapseTermsAt(cornerAt(column, row), rows_.axonCount, true, input, terms.data());
      double sum = 0;
      try {
        accumulateWeightedSum(sum, w, terms.data(), rows_.axonCount);
        sum -= *threshold;
      } catch (const FloatingPointError&) {
        sum = std::numeric_limits<double>::quiet_NaN();
      }
      level[static_cast<std::size_t>(row) * corners + column] = sum;
    }
  const auto at = [&](int column, int row) {
    return level[static_cast<std::size_t>(row) * corners + column];
  };
  // The point between two corners where the level crosses 0.
  const auto crossing = [&](int c1, int r1, int c2, int r2) {
    const double a = at(c1, r1), b = at(c2, r2);
    const double t = a / (a - b);
    const PlanePoint p = cornerAt(c1, r1), q = cornerAt(c2, r2);
    return PlanePoint{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
  };
  for (int row = 0; row < cells; ++row)
    for (int column = 0; column < cells; ++column) {
      // Corners round the cell: top left, top right, bottom right, bottom left.
      const std::array<std::array<int, 2>, 4> round{
          {{column, row}, {column + 1, row}, {column + 1, row + 1}, {column, row + 1}}};
      std::array<double, 4> values{};
      bool known = true;
      for (std::size_t k = 0; k < 4; ++k) {
        values[k] = at(round[k][0], round[k][1]);
        known &= !std::isnan(values[k]);
      }
      if (!known) continue;
      std::array<PlanePoint, 4> found;
      int count = 0;
      for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t next = (k + 1) % 4;
        if ((values[k] >= 0) != (values[next] >= 0))
          found[static_cast<std::size_t>(count++)] =
              crossing(round[k][0], round[k][1], round[next][0], round[next][1]);
      }
      if (count == 2) pieces.push_back({found[0], found[1]});
      if (count == 4) {
        // A saddle: the pairing that keeps the cell's centre on its own side, as its mean says.
        const double centre = (values[0] + values[1] + values[2] + values[3]) / 4;
        if ((centre >= 0) == (values[0] >= 0)) {
          pieces.push_back({found[0], found[1]});
          pieces.push_back({found[2], found[3]});
        } else {
          pieces.push_back({found[3], found[0]});
          pieces.push_back({found[1], found[2]});
        }
      }
    }
  return pieces;
}

}  // namespace perceptron
