// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/transfer.h"

#include <cmath>

#include "core/float_checks.h"

namespace perceptron {

namespace {

// The slope is an angle; its tangent is taken as sine over cosine each time it is used.
long double tangentOf(double slope) {
  const long double sine = std::sin(static_cast<long double>(slope));
  const long double cosine = std::cos(static_cast<long double>(slope));
  checkDivisor(sine, cosine);
  return sine / cosine;
}

double hysteresis(double y, double delay, double slope) {
  if (y < delay) return 0.0;
  const long double tangent = tangentOf(slope);
  if (static_cast<long double>(delay) + tangent >= y)
    return narrowToDouble(tangent * (static_cast<long double>(delay) - y));
  return 1.0;
}

double hyperbolicTangent(double y, double delay) {
  const long double up = checkedExp(y);
  const long double down = checkedExp(-static_cast<long double>(y));
  return narrowToDouble((up - down) / (up + down) - delay);
}

// No minus sign in the exponent: for a positive tangent the curve falls from 1 to 0.
double sigmoid(double y, double slope) {
  const long double power = checkedExp(tangentOf(slope) * y);
  return narrowToDouble(1.0L / (power + 1.0L));
}

}  // namespace

double applyTransfer(SFunction sFunction, double y, double delay, double slope) {
  switch (sFunction) {
    case SFunction::Heaviside:
      return y >= delay ? 1.0 : 0.0;
    case SFunction::Hysteresis:
      return hysteresis(y, delay, slope);
    case SFunction::HyperbolicTangent:
      return hyperbolicTangent(y, delay);
    case SFunction::Sigmoid:
      return sigmoid(y, slope);
    case SFunction::None:
    case SFunction::Analytic:
      return y;
  }
  return y;
}

void applyTransferToAll(SFunction sFunction, const double* sums, double* outputs,
                        std::size_t count, double delay, double slope) {
  switch (sFunction) {
    case SFunction::Heaviside:
      for (std::size_t k = 0; k < count; ++k) outputs[k] = sums[k] >= delay ? 1.0 : 0.0;
      return;
    case SFunction::None:
    case SFunction::Analytic:
      for (std::size_t k = 0; k < count; ++k) outputs[k] = sums[k];
      return;
    case SFunction::Hysteresis:
    case SFunction::HyperbolicTangent:
    case SFunction::Sigmoid:
      break;
  }
  for (std::size_t k = 0; k < count; ++k)
    outputs[k] = applyTransfer(sFunction, sums[k], delay, slope);
}

namespace sum_thresholds {

// The output is the sum itself: no step.
std::optional<double> none(double, double) { return std::nullopt; }

// 0 below T, 1 from T on.
std::optional<double> heaviside(double delay, double) { return delay; }

// 0 below T; from T to T + tan α the output is tan α · (T − y), which is never above 0; 1
// beyond. So the output reaches its high level at T + tan α for a positive tangent, and at T
// itself otherwise, where the band between is empty (or, for tan α = 0, the one sum T).
std::optional<double> hysteresis(double delay, double slope) {
  try {
    const long double tangent = tangentOf(slope);
    return tangent > 0 ? narrowToDouble(static_cast<long double>(delay) + tangent) : delay;
  } catch (const FloatingPointError&) {
    return std::nullopt;
  }
}

// tanh y − T runs from −1 − T to 1 − T and crosses 0, the middle of the targets −1 and 1, at
// y = atanh T; for |T| ≥ 1 it stays on one side of it.
std::optional<double> hyperbolicTangent(double delay, double) {
  if (!(std::fabs(delay) < 1)) return std::nullopt;
  return std::atanh(delay);
}

// 1 / (e^(tan α · y) + 1) is 1/2, the middle of the targets 1 and 0, at y = 0 whatever the
// slope; with tan α = 0 it is 1/2 everywhere.
std::optional<double> sigmoid(double, double slope) {
  try {
    if (tangentOf(slope) == 0) return std::nullopt;
  } catch (const FloatingPointError&) {
    return std::nullopt;
  }
  return 0.0;
}

}  // namespace sum_thresholds

std::string transferFunctionNames() {
  std::string names;
  for (const TransferFunction& row : kTransferFunctions) {
    if (!names.empty()) names += ", ";
    names += row.batchName;
  }
  return names;
}

bool transferFalls(SFunction sFunction, double slope) {
  if (sFunction != SFunction::Sigmoid) return false;
  const long double angle = slope;
  return std::sin(angle) / std::cos(angle) > 0;
}

}  // namespace perceptron
