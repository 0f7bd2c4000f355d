// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/s_function_captions.h"

using perceptron::SFunction;

SFunctionCaptions sFunctionCaptions(SFunction function) {
  switch (function) {
    case SFunction::Analytic:
      return {QStringLiteral("Аналитическая"), QStringLiteral("Аналитическая")};
    case SFunction::Heaviside:
      return {QStringLiteral("Хевисайда"), QStringLiteral("Хевисайда")};
    case SFunction::Hysteresis:
      return {QStringLiteral("Гистерезис"), QStringLiteral("Гистерезис")};
    case SFunction::HyperbolicTangent:
      return {QStringLiteral("Гипер. Тангенс"), QStringLiteral("Гипербол. Тангенс")};
    case SFunction::Sigmoid:
      return {QStringLiteral("Сигмоид"), QStringLiteral("Сигмоид")};
    case SFunction::None:
      break;
  }
  return {};
}

QStringList sFunctionItems(QString SFunctionCaptions::*window) {
  QStringList items;
  for (const SFunction function : perceptron::kSFunctions)
    items.append(sFunctionCaptions(function).*window);
  return items;
}
