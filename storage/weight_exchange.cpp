// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/weight_exchange.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "core/errors.h"
#include "core/messages.h"
#include "storage/atomic_file_writer.h"
#include "storage/line_file.h"
#include "storage/npy_file.h"
#include "storage/python_script.h"
#include "storage/weight_csv.h"

namespace perceptron {
namespace {

// Reduces a path to its last component for error messages, so "out/w.txt" is reported as "w.txt".
std::string shownName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

WeightFileFormat weightFileFormatOf(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder name: in "run.1/weights" the dot is at 3 and
  // the slash at 5, so the file has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return WeightFileFormat::Unknown;
  std::string extension(path.substr(dot + 1));
  // The cast to unsigned char matters because std::tolower is undefined for negative values, which
  // bytes above 127 have where char is signed.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "csv") return WeightFileFormat::Csv;
  if (extension == "npy") return WeightFileFormat::Npy;
  if (extension == "py") return WeightFileFormat::Python;
  return WeightFileFormat::Unknown;
}

LayerWeights perceptronWeights(const PerceptronState& state) {
  checkCounts(state.NeuronCount, state.AxonCount);
  LayerWeights weights;
  weights.neuronCount = state.NeuronCount;
  weights.axonCount = state.AxonCount;
  weights.weights.resize(static_cast<std::size_t>(state.NeuronCount) *
                         static_cast<std::size_t>(state.AxonCount));
  // State rows count from 1 while the packed copy starts at 0: with 3 axons, row 1 lands at offset
  // 0 and row 2 at offset 3.
  for (int row = 1; row <= state.NeuronCount; ++row)
    std::copy_n(state.Weights.row(row), state.AxonCount,
                weights.weights.begin() + static_cast<std::ptrdiff_t>(row - 1) * state.AxonCount);
  return weights;
}

void exportWeights(const PerceptronState& state, const NeuronRule& rule, const std::string& path) {
  switch (weightFileFormatOf(path)) {
    case WeightFileFormat::Csv:
      replaceFile(path, weightCsvText(perceptronWeights(state)));
      return;
    case WeightFileFormat::Npy:
      // The CSV branch gets this check inside perceptronWeights; this branch reads the state's
      // matrix directly, without a packed copy, so it must check the counts itself.
      checkCounts(state.NeuronCount, state.AxonCount);
      saveNpyFile(path, {state.Weights.row(1), kMaxAxons, state.NeuronCount, state.AxonCount});
      return;
    case WeightFileFormat::Python:
      replaceFile(path, pythonScript(state, rule));
      return;
    case WeightFileFormat::Unknown:
      break;
  }
  throw ConversionError(messages::exportFormatUnknown(shownName(path)));
}

LayerWeights importWeights(const std::string& path) {
  const WeightFileFormat format = weightFileFormatOf(path);
  // Python is refused along with unknown extensions, since scripts are only written, and this
  // happens before the file is opened.
  if (format != WeightFileFormat::Csv && format != WeightFileFormat::Npy)
    throw ConversionError(messages::weightFileFormatUnknown(shownName(path)));
  if (format == WeightFileFormat::Npy) return readNpyFile(path, shownName(path));
  return readWeightCsv(readWholeFile(path), shownName(path));
}

void storeImportedWeights(const LayerWeights& weights, PerceptronState& state) {
  // Checked before the first assignment, so counts that are refused leave the state as it was.
  checkCounts(weights.neuronCount, weights.axonCount);
  state.NeuronCount = weights.neuronCount;
  state.AxonCount = weights.axonCount;
  for (int row = 1; row <= weights.neuronCount; ++row)
    std::copy_n(weights.row(row - 1), weights.axonCount, state.Weights.row(row));
}

}  // namespace perceptron
