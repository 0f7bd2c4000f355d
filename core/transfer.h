// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The transfer functions of the "S-функция" group, shared by the forward pass and the
// iterative training, and the one table of what the rest of the program knows about each.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace perceptron {

// The rows of the transfer table, numbered as the items of the "S-функция" group; None is the
// group with nothing selected. Any other value leaves y unchanged, like None.
enum class SFunction : int {
  None = -1,
  Analytic = 0,
  Heaviside = 1,
  Hysteresis = 2,
  HyperbolicTangent = 3,
  Sigmoid = 4,
};

// The values a one-hot target takes: `high` for the example's own class, `low` for the others.
struct TargetLevels {
  double high = 1;
  double low = 0;
};

// The weighted sums at which each function's output steps from its low target level to its
// high one, for the delay T and the slope α (the table's `threshold` column; transfer.cpp says
// why each is the step). None where the output has no step: the linear rows, and the
// parameters under which a curve stays on one side.
namespace sum_thresholds {
std::optional<double> none(double delay, double slope);
std::optional<double> heaviside(double delay, double slope);
std::optional<double> hysteresis(double delay, double slope);
std::optional<double> hyperbolicTangent(double delay, double slope);
std::optional<double> sigmoid(double delay, double slope);
}  // namespace sum_thresholds

struct TransferFunction {
  SFunction function;
  std::string_view batchName;  // perceptron-batch's --function
  // A class label's targets: the hyperbolic tangent's outputs run from -1 to 1, so its
  // "off" is -1.
  TargetLevels levels;
  // The output is the weighted sum itself, so the delta rule's bound on the rate holds.
  bool linear;
  // The sum at which the output steps, for a neuron's boundary on a plane of inputs.
  std::optional<double> (*threshold)(double delay, double slope);
};

// None first, then the group's items in their order.
inline constexpr auto kTransferFunctions = std::to_array<TransferFunction>({
    {SFunction::None, "none", {1, 0}, true, sum_thresholds::none},
    {SFunction::Analytic, "analytic", {1, 0}, true, sum_thresholds::none},
    {SFunction::Heaviside, "heaviside", {1, 0}, false, sum_thresholds::heaviside},
    {SFunction::Hysteresis, "hysteresis", {1, 0}, false, sum_thresholds::hysteresis},
    {SFunction::HyperbolicTangent, "tanh", {1, -1}, false, sum_thresholds::hyperbolicTangent},
    {SFunction::Sigmoid, "sigmoid", {1, 0}, false, sum_thresholds::sigmoid},
});

// The row of `function`; nullptr for a value outside the table.
constexpr const TransferFunction* transferFunction(SFunction function) {
  for (const TransferFunction& row : kTransferFunctions)
    if (row.function == function) return &row;
  return nullptr;
}

// The row perceptron-batch knows by `name`; nullptr for a name it does not know.
constexpr const TransferFunction* transferFunctionNamed(std::string_view name) {
  for (const TransferFunction& row : kTransferFunctions)
    if (row.batchName == name) return &row;
  return nullptr;
}

// False for a value outside the table too: no bound on its rate is known.
constexpr bool linearTransfer(SFunction function) {
  const TransferFunction* row = transferFunction(function);
  return row != nullptr && row->linear;
}

// The threshold column's value for `function`; none for a value outside the table.
inline std::optional<double> sumThreshold(SFunction function, double delay, double slope) {
  const TransferFunction* row = transferFunction(function);
  return row != nullptr ? row->threshold(delay, slope) : std::nullopt;
}

// The batch names in the table's order with ", " between them.
std::string transferFunctionNames();

// The selectable rows, in the order of the group's items.
inline constexpr auto kSFunctions = [] {
  std::array<SFunction, kTransferFunctions.size() - 1> selectable{};
  std::size_t k = 0;
  for (const TransferFunction& row : kTransferFunctions)
    if (row.function != SFunction::None) selectable[k++] = row.function;
  return selectable;
}();

// A row's value is its item's place in the group, which is what the window stores.
static_assert([] {
  for (std::size_t k = 0; k < kSFunctions.size(); ++k)
    if (static_cast<int>(kSFunctions[k]) != static_cast<int>(k)) return false;
  return true;
}());

// The function's value for the weighted sum y. Exponentials are taken in extended range;
// FloatingPointError (overflow) beyond it.
double applyTransfer(SFunction sFunction, double y, double delay, double slope);
// applyTransfer for each of `count` sums, into `outputs` (the same values, one function's
// choice made once for all of them).
void applyTransferToAll(SFunction sFunction, const double* sums, double* outputs,
                        std::size_t count, double delay, double slope);

// Whether the output falls as the weighted sum rises (the sigmoid with a positive tangent), so
// that the training has to move the weights the other way.
bool transferFalls(SFunction sFunction, double slope);

}  // namespace perceptron
