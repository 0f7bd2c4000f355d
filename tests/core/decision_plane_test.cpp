// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decision_plane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "core/errors.h"
#include "core/forward_pass.h"
#include "core/number_text.h"
#include "core/transfer.h"
#include "tests/support/port_fakes.h"

namespace perceptron {
namespace {

using testing::FixedSelections;
using testing::MemoryTextList;
using testing::RecordingProgress;

// The middle of a function's two target levels: a step goes from one side of it to the other.
double middleOf(SFunction function) {
  // Halfway between the levels: 0 and 1 would give 0.5, -1 and 1 would give 0.
  const TargetLevels levels = targetLevelsFor(function);
  return (levels.high + levels.low) / 2;
}

// The threshold is the sum at which the output steps. In the table it is T for Heaviside, T or T +
// tan(slope) for hysteresis, atanh(T) for tanh, and 0 for a sigmoid whatever its T. No value means
// that there is no such sum: tanh never reaches a T of 1 or beyond, and a sigmoid of slope 0 is
// flat.
TEST(SumThreshold, IsWhereEachFunctionsOutputSteps) {
  // The width of the hysteresis band at slope 0.3, about 0.309, which puts the threshold of the
  // rising case near 0.809. A negative slope adds no band.
  const double tan03 = std::tan(0.3);
  const struct {
    const char* name;
    SFunction function;
    double delay;
    double slope;
    std::optional<double> threshold;
  } cases[] = {
      {"none", SFunction::None, 0.5, 0.3, std::nullopt},
      {"analytic", SFunction::Analytic, 0.5, 0.3, std::nullopt},
      {"heaviside", SFunction::Heaviside, 0.5, 0.3, 0.5},
      {"heaviside at 0", SFunction::Heaviside, 0, 0, 0.0},
      // The band after T holds outputs at or below 0; the high level starts past it.
      {"hysteresis, rising band", SFunction::Hysteresis, 0.5, 0.3, 0.5 + tan03},
      {"hysteresis, no band", SFunction::Hysteresis, 0.5, -0.3, 0.5},
      {"hysteresis, flat", SFunction::Hysteresis, -2, 0, -2.0},
      {"tanh", SFunction::HyperbolicTangent, 0.25, 0, std::atanh(0.25)},
      {"tanh at 0", SFunction::HyperbolicTangent, 0, 1, 0.0},
      {"tanh, T = 1", SFunction::HyperbolicTangent, 1, 0, std::nullopt},
      {"tanh, T = -1.5", SFunction::HyperbolicTangent, -1.5, 0, std::nullopt},
      {"sigmoid, falling", SFunction::Sigmoid, 3, 0.7, 0.0},
      {"sigmoid, rising", SFunction::Sigmoid, 3, -0.7, 0.0},
      {"sigmoid, flat", SFunction::Sigmoid, 3, 0, std::nullopt},
      {"outside the table", static_cast<SFunction>(7), 0.5, 0.3, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> found = sumThreshold(c.function, c.delay, c.slope);
    // Must hold before the comparison below, which dereferences both values.
    ASSERT_EQ(found.has_value(), c.threshold.has_value());
    if (found) {
      EXPECT_NEAR(*found, *c.threshold, 1e-15);
    }
  }
}

// Keeps weights packed row after row and lends them out as WeightRows. The view points into this
// object's vector, so the object has to outlive its use. The neuron count follows from the size: 6
// weights at 3 axons are 2 neurons.
struct Rows {
  std::vector<double> weights;
  int axons;
  WeightRows rows() const {
    return {weights.data(), static_cast<std::size_t>(axons),
            static_cast<int>(weights.size()) / axons, axons};
  }
};

// One neuron, 0.5·x − 0.25·y + 0.1, under every function that steps: the segment's points have
// the threshold for their sum, and a step off the line to either side puts the output on either
// side of the middle of the targets.
TEST(PlaneLayer, ANeuronsBoundaryIsWhereItsOutputSteps) {
  const Rows layer{{0.5, -0.25, 0.1}, 3};
  // The order is left, right, bottom, top: x from -2 to 3, y from -1.5 to 2.5.
  const PlaneRect rect{-2, 3, -1.5, 2.5};
  const struct {
    const char* name;
    SFunction function;
    double delay;
    double slope;
  } cases[] = {
      {"heaviside", SFunction::Heaviside, 0.3, 0},
      {"hysteresis, rising band", SFunction::Hysteresis, 0.2, 0.3},
      {"hysteresis, no band", SFunction::Hysteresis, 0.2, -0.3},
      {"tanh", SFunction::HyperbolicTangent, 0.4, 0},
      {"sigmoid, falling", SFunction::Sigmoid, 0, 0.7},
      {"sigmoid, rising", SFunction::Sigmoid, 0, -0.7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NeuronRule rule;
    rule.sFunction = c.function;
    rule.delay = c.delay;
    rule.slope = c.slope;
    const PlaneLayer plane(layer.rows(), rule);
    // Dereferenced without a check: every row of this table must have a threshold, so no tanh with
    // T at 1 or beyond and no sigmoid of slope 0 belongs in it.
    const double threshold = *sumThreshold(c.function, c.delay, c.slope);
    const std::vector<PlaneSegment> boundary = plane.boundary(0, rect);
    ASSERT_EQ(boundary.size(), 1u);
    const PlaneSegment s = boundary.front();
    // Long enough that the five points taken along it are well apart, not a touch at a corner.
    EXPECT_GT(std::hypot(s.to.x - s.from.x, s.to.y - s.from.y), 1);
    const double middle = middleOf(c.function);
    // 0 and 1 are the segment's own ends, on the edge of the rect. The steps from there may leave
    // the rect, which does not matter, as output() takes a point and no rect.
    for (const double t : {0.0, 0.2, 0.5, 0.8, 1.0}) {
      const PlanePoint on{s.from.x + t * (s.to.x - s.from.x), s.from.y + t * (s.to.y - s.from.y)};
      EXPECT_NEAR(0.5 * on.x - 0.25 * on.y + 0.1, threshold, 1e-12);
      // Along the normal (0.5, −0.25) the sum grows.
      const PlanePoint above{on.x + 0.01, on.y - 0.005};
      // Either step changes the sum by 0.5 · 0.01 + 0.25 · 0.005 = 0.00625, far more than the
      // 1e-12 allowed above, so rounding cannot put a point on the wrong side.
      const PlanePoint below{on.x - 0.01, on.y + 0.005};
      const double up = *plane.output(0, above) - middle;
      const double down = *plane.output(0, below) - middle;
      // A negative product says only that the two outputs lie on opposite sides of the middle.
      // That serves rising and falling functions alike, whichever side is the high one.
      EXPECT_LT(up * down, 0) << on.x << ", " << on.y;
    }
  }
}

// With squared synapses the line is a conic: w1·x² + w2·y² + wb = θ, traced piece by piece.
TEST(PlaneLayer, SquaredSynapsesBendTheBoundaryIntoACurve) {
  const Rows layer{{1, 1, -0.5}, 3};  // the circle x² + y² = 0.5
  NeuronRule rule;
  rule.sFunction = SFunction::Heaviside;
  rule.nonlinearSynapses = true;
  const PlaneLayer plane(layer.rows(), rule);
  const std::vector<PlaneSegment> pieces = plane.boundary(0, {-1, 1, -1, 1});
  // The curve comes as many short straight pieces. Their ends are held to the radius √0.5 ≈ 0.707
  // within 1e-3, not exactly.
  ASSERT_GT(pieces.size(), 100u);
  for (const PlaneSegment& piece : pieces)
    for (const PlanePoint& p : {piece.from, piece.to})
      EXPECT_NEAR(std::hypot(p.x, p.y), std::sqrt(0.5), 1e-3);
  EXPECT_EQ(*plane.output(0, {0.8, 0.1}), 1);
  EXPECT_EQ(*plane.output(0, {0.6, 0.1}), 0);
  // The corner nearest the origin, (2, 2), already has 4 + 4 = 8, so the circle does not enter
  // this rect.
  EXPECT_TRUE(plane.boundary(0, {2, 3, 2, 3}).empty());
}

TEST(PlaneLayer, NoBoundaryWithoutAThresholdOrInputWeights) {
  // Two neurons: the first has only a bias, so its sum is 0.4 everywhere; the second has the line
  // x + 2y = 0.
  const Rows layer{{0, 0, 0.4, 1, 2, 0}, 3};
  NeuronRule rule;
  rule.sFunction = SFunction::Analytic;
  // Neuron 1 has input weights, so here it is the function without a step that leaves the list
  // empty. Under Heaviside the same neuron gets its one segment, while neuron 0 still has none.
  EXPECT_TRUE(PlaneLayer(layer.rows(), rule).boundary(1, {}).empty());
  rule.sFunction = SFunction::Heaviside;
  EXPECT_TRUE(PlaneLayer(layer.rows(), rule).boundary(0, {}).empty());
  EXPECT_EQ(PlaneLayer(layer.rows(), rule).boundary(1, {}).size(), 1u);
}

// The line is w1·x + w2·y + wb = threshold, cut to the rect. In the steep case 8x + y = 0 meets y
// = 2 at x = -0.25 and y = -2 at x = 0.25. Touching one corner counts as a segment with equal
// ends, not as a miss. With both input weights 0 there is no line, even though 0 = 0 holds
// everywhere.
TEST(BoundarySegment, IsClippedToTheRect) {
  const PlaneRect unit{0, 1, 0, 1};
  const struct {
    const char* name;
    double w1, w2, wb, threshold;
    PlaneRect rect;
    std::optional<PlaneSegment> segment;
  } cases[] = {
      {"corner to corner", 1, 1, 0, 1, unit, PlaneSegment{{0, 1}, {1, 0}}},
      {"the other diagonal", 1, -1, 0, 0, unit, PlaneSegment{{0, 0}, {1, 1}}},
      {"touches one corner", 1, 1, 0, 2, unit, PlaneSegment{{1, 1}, {1, 1}}},
      {"vertical", 2, 0, 0, 1, unit, PlaneSegment{{0.5, 0}, {0.5, 1}}},
      {"vertical on an edge", -3, 0, 0, -3, unit, PlaneSegment{{1, 0}, {1, 1}}},
      {"horizontal", 0, 4, 0, 1, unit, PlaneSegment{{0, 0.25}, {1, 0.25}}},
      {"horizontal with a bias", 0, 2, -1, 0, unit, PlaneSegment{{0, 0.5}, {1, 0.5}}},
      {"left edge to top edge", 1, -1, 0.5, 0, unit, PlaneSegment{{0, 0.5}, {0.5, 1}}},
      {"bottom edge to right edge", 2, -1, 0, 1, unit, PlaneSegment{{0.5, 0}, {1, 1}}},
      {"steep across a wide rect",
       8,
       1,
       0,
       0,
       {-10, 10, -2, 2},
       PlaneSegment{{-0.25, 2}, {0.25, -2}}},
      {"misses", 1, 1, 0, 3, unit, std::nullopt},
      {"misses, vertical", 1, 0, 0, 2, unit, std::nullopt},
      {"misses, horizontal", 0, 1, 0, -0.5, unit, std::nullopt},
      {"no input weights", 0, 0, 0, 0, unit, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<PlaneSegment> found =
        boundarySegment(c.w1, c.w2, c.wb, c.threshold, c.rect);
    ASSERT_EQ(found.has_value(), c.segment.has_value());
    if (!found) continue;
    // Either way round.
    const bool same = found->from == c.segment->from && found->to == c.segment->to;
    // The order of the ends is left open, so a segment matches in either direction. Exact equality
    // works because the expected coordinates are all whole numbers, halves or quarters.
    const bool turned = found->from == c.segment->to && found->to == c.segment->from;
    EXPECT_TRUE(same || turned) << found->from.x << ", " << found->from.y << " to " << found->to.x
                                << ", " << found->to.y;
  }
}

// Each side moves out by a tenth of the span: y from -20 to 20 spans 40, so it becomes -24 to 24.
// With no examples the range is -1 to 1 both ways.
TEST(PlaneRange, SpansTheExamplesWithATenthToSpare) {
  EXPECT_EQ(planeRangeOf({}), (PlaneRect{-1, 1, -1, 1}));
  // The underscore is needed because "and" is an operator word in C++.
  const PlaneRect and_ = planeRangeOf({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
  EXPECT_DOUBLE_EQ(and_.left, -0.1);
  EXPECT_DOUBLE_EQ(and_.right, 1.1);
  EXPECT_DOUBLE_EQ(and_.bottom, -0.1);
  EXPECT_DOUBLE_EQ(and_.top, 1.1);
  // A coordinate that does not vary gets a unit span around it.
  EXPECT_EQ(planeRangeOf({{3, -20}, {3, 20}}), (PlaneRect{2.5, 3.5, -24, 24}));
  // A point with a NaN coordinate is left out whole, its good y = 1 too; otherwise y would run
  // from 0.9 to 2.1. What remains is the single point (2, 2), with a unit span each way.
  EXPECT_EQ(planeRangeOf({{NAN, 1}, {2, 2}}), (PlaneRect{1.5, 2.5, 1.5, 2.5}));
}

// The arguments after the rect are columns, rows, column, row. Cells here are 1 by 1, so row 0 is
// centred at 1 - 0.5 = 0.5 and row 1 at -0.5: y falls as the row number grows.
TEST(CellCentre, StandsInTheMiddleOfItsCellRowZeroAtTheTop) {
  const PlaneRect rect{0, 4, -1, 1};
  EXPECT_EQ(cellCentre(rect, 4, 2, 0, 0), (PlanePoint{0.5, 0.5}));
  EXPECT_EQ(cellCentre(rect, 4, 2, 3, 1), (PlanePoint{3.5, -0.5}));
}

// The plane answers what Compute answers: each neuron's output bit for bit, and the winner that
// the set evaluation would name from Compute's outputs and sums, on a grid of points.
class PlaneAgainstCompute : public ::testing::Test {
 protected:
  // The coordinates reach Compute as text, so writing and reading have to agree on the separator.
  // Setting it before each test makes the result independent of what an earlier test left.
  void SetUp() override { setDecimalSeparator(','); }
};

// Compute's outputs for the Input list x, y and, with a bias axon, 1.
std::vector<double> computeOutputs(PerceptronState& state, SFunction function, bool squared,
                                   PlanePoint point) {
  MemoryTextList input;
  input.append(generalText(point.x));
  input.append(generalText(point.y));
  // Without a bias axon the Input list must stay at two lines, one per axon.
  if (state.AxonCount == 3) input.append("1");
  MemoryTextList output;
  RecordingProgress progress;
  FixedSelections selections;
  // Function and synapse kind go in through the selections, while Delay and Slope are taken from
  // the state, which the caller sets beforehand.
  selections.transferFunction = function;
  selections.nonlinear = squared;
  forwardPass(state, input, output, selections, progress, 1);
  // The neurons begin at index 1 of OutputVector. The copy begins at 0, so its index is the one
  // that plane.output() takes, and it survives the next call, which writes to the same state.
  return {state.OutputVector.begin() + 1, state.OutputVector.begin() + 1 + state.NeuronCount};
}

TEST_F(PlaneAgainstCompute, OutputsAndWinnersOnAGrid) {
  auto state = std::make_unique<PerceptronState>();
  // Five neurons: the sums of four at a time are formed side by side, the fifth alone.
  const double weights[5][3] = {{0.75, -0.5, 0.25},
                                {-0.25, 1, -0.125},
                                {0.5, 0.5, -0.5},
                                {0.1, -0.3, 0.7},
                                {-1.5, -0.2, 0.05}};
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 3; ++j) state->Weights(i + 1, j + 1) = weights[i][j];
  // Made once, outside the loops, and shared by all 2 · 5 · 2 = 20 combinations.
  WorkerPool pool(4);
  const SFunction functions[] = {SFunction::Analytic, SFunction::Heaviside, SFunction::Hysteresis,
                                 SFunction::HyperbolicTangent, SFunction::Sigmoid};
  // With 2 axons the third weight of each row stays in the state but is not counted, so the same
  // table serves with and without a bias.
  for (const int axons : {2, 3})
    for (const SFunction function : functions)
      for (const bool squared : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "axons " << axons << ", function "
                                          << static_cast<int>(function) << ", squared " << squared);
        state->NeuronCount = 5;
        state->AxonCount = axons;
        state->Delay = 0.25;
        state->Slope = 0.5;
        // The plane knows only this rule and Compute only the state, so delay and slope are copied
        // from one to the other.
        NeuronRule rule;
        rule.sFunction = function;
        rule.delay = state->Delay;
        rule.slope = state->Slope;
        rule.nonlinearSynapses = squared;
        // The view starts at row 1, where the neurons begin. Its step from row to row is
        // kMaxAxons, the full row width in the state, and not the number of axons in use.
        const PlaneLayer plane(
            {state->Weights.row(1), static_cast<std::size_t>(kMaxAxons), 5, axons}, rule);
        // The grid's cells have their centres on quarters, which the Input list holds exactly.
        const PlaneRect rect{-2, 2, -2, 2};
        // A cell is 4 / 16 = 0.25 wide, so the first centre is at -1.875 and the next at -1.625:
        // values that a double holds exactly.
        const int cells = 16;
        // The first list is the reference: the other two calls must give the same winners however
        // they are told to run, and its entries are checked against Compute below.
        const std::vector<int> winners = plane.winners(rect, cells, cells, 1);
        EXPECT_EQ(plane.winners(rect, cells, cells, 4), winners);
        EXPECT_EQ(plane.winners(rect, cells, cells, 0, &pool), winners);
        for (int row = 0; row < cells; ++row)
          for (int column = 0; column < cells; ++column) {
            const PlanePoint p = cellCentre(rect, cells, cells, column, row);
            const std::vector<double> outputs = computeOutputs(*state, function, squared, p);
            // Under SFunction::None the output is the sum itself. Several neurons can have equal
            // outputs, as under Heaviside, so predictedClass is given the sums as well.
            const std::vector<double> sums = computeOutputs(*state, SFunction::None, squared, p);
            for (int i = 0; i < 5; ++i) EXPECT_EQ(*plane.output(i, p), outputs[i]);
            const int expected = predictedClass(outputs.data(), sums.data(), 5, 1);
            EXPECT_EQ(plane.winner(p), expected) << p.x << ", " << p.y;
            // Cells are stored row by row, so column 3 of row 2 is at 2 · 16 + 3 = 35.
            EXPECT_EQ(winners[static_cast<std::size_t>(row * cells + column)], expected);
          }
        const std::vector<double> first = plane.outputs(0, rect, cells, cells);
        const std::vector<double> pooled = plane.outputs(0, rect, cells, cells, 0, &pool);
        // Compared byte for byte: sharing the work with the pool must not change even the last
        // bit.
        EXPECT_EQ(std::memcmp(first.data(), pooled.data(), first.size() * sizeof(double)), 0);
        // The reverse of the row-by-row index: k = 35 is column 3, row 2.
        for (int k = 0; k < cells * cells; ++k)
          EXPECT_EQ(first[static_cast<std::size_t>(k)],
                    *plane.output(0, cellCentre(rect, cells, cells, k % cells, k / cells)));
      }
}

// Where Compute stops with an overflow, the plane has no answer.
TEST_F(PlaneAgainstCompute, NoAnswerWhereComputeOverflows) {
  auto state = std::make_unique<PerceptronState>();
  state->NeuronCount = 2;
  state->AxonCount = 2;
  state->Weights(1, 1) = 1;
  // At (1, 1) the second neuron's sum would be 2e308, past the largest double of about 1.8e308,
  // while each term alone still fits.
  state->Weights(2, 1) = 1e308;
  state->Weights(2, 2) = 1e308;
  NeuronRule rule;
  rule.sFunction = SFunction::Heaviside;
  const PlaneLayer plane({state->Weights.row(1), static_cast<std::size_t>(kMaxAxons), 2, 2}, rule);
  EXPECT_THROW(computeOutputs(*state, SFunction::Heaviside, false, {1, 1}), FloatingPointError);
  EXPECT_EQ(plane.output(1, {1, 1}), std::nullopt);
  // One neuron without an output leaves the point without a winner, although neuron 0 still
  // answers there, as the next line shows.
  EXPECT_EQ(plane.winner({1, 1}), std::nullopt);
  EXPECT_EQ(plane.output(0, {1, 1}), 1);
  // The grid's single cell has its centre at (1, 1). In a list of winners -1 stands for no answer,
  // where winner() returns an empty value.
  EXPECT_EQ(plane.winners({0.5, 1.5, 0.5, 1.5}, 1, 1), std::vector<int>{-1});
  // In a row where one cell overflows, the others keep their answers.
  EXPECT_EQ(plane.winners({-1.5, 3.5, 0.5, 1.5}, 2, 1), (std::vector<int>{1, -1}));
  // -1e308 + 1e308 = 0 reaches the threshold 0 and gives 1, while neuron 0 has the sum -1 and
  // gives 0. Large weights alone are therefore no reason to have no answer.
  EXPECT_EQ(plane.winner({-1, 1}), 1);  // the two terms cancel
}

}  // namespace
}  // namespace perceptron
