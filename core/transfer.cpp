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
