// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/s_function_captions.h"

#include <QCoreApplication>

using perceptron::SFunction;

// The Russian literals are the lookup keys for translate(). The lookup runs on every call, so the
// captions follow the translator installed at that moment, and texts fetched earlier keep their
// old language.
SFunctionCaptions sFunctionCaptions(SFunction function) {
  switch (function) {
    case SFunction::Analytic:
      return {QCoreApplication::translate("SFunctionCaptions", "Аналитическая"),
              QCoreApplication::translate("SFunctionCaptions", "Аналитическая")};
    case SFunction::Heaviside:
      return {QCoreApplication::translate("SFunctionCaptions", "Хевисайда"),
              QCoreApplication::translate("SFunctionCaptions", "Хевисайда")};
    case SFunction::Hysteresis:
      return {QCoreApplication::translate("SFunctionCaptions", "Гистерезис"),
              QCoreApplication::translate("SFunctionCaptions", "Гистерезис")};
    case SFunction::HyperbolicTangent:
      return {QCoreApplication::translate("SFunctionCaptions", "Гипер. Тангенс"),
              QCoreApplication::translate("SFunctionCaptions", "Гипербол. Тангенс")};
    case SFunction::Sigmoid:
      return {QCoreApplication::translate("SFunctionCaptions", "Сигмоид"),
              QCoreApplication::translate("SFunctionCaptions", "Сигмоид")};
    // None is the absence of a choice: it leaves the switch and gets two empty captions.
    case SFunction::None:
      break;
  }
  return {};
}

// The pointer to member picks the window's spelling: with &SFunctionCaptions::createDialog the
// tangent reads "Гипербол. Тангенс", with mainWindow "Гипер. Тангенс".
QStringList sFunctionItems(QString SFunctionCaptions::*window) {
  QStringList items;
  for (const SFunction function : perceptron::kSFunctions)
    items.append(sFunctionCaptions(function).*window);
  return items;
}
