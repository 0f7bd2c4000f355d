#include "storage/perceptron_text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "storage/text_encoding.h"

namespace perceptron {
namespace {

constexpr int kHeaderLines = 7;

// The whole file parsed aside, so that a bad line further down changes nothing.
struct ParsedPerceptron {
  std::string name;
  double delay = 0;
  double slope = 0;
  double learningRate = 0;
  double accuracy = 0;
  std::int32_t neuronCount = 0;
  std::int32_t axonCount = 0;
  std::unique_ptr<double[]> weights;  // the N x M corner, row after row
};

ParsedPerceptron parse(const LineBuffer& lines) {
  const auto line = [&lines](int index) {
    return index < lines.size() ? lines[index] : std::string_view();
  };
  ParsedPerceptron parsed;
  parsed.name = utf8FromFileText(line(0));
  parsed.delay = numberFromText(line(1));
  parsed.slope = numberFromText(line(2));
  parsed.learningRate = numberFromText(line(3));
  parsed.accuracy = numberFromText(line(4));
  parsed.neuronCount = integerFromText(line(5));
  // A bad N is reported before M is read, so the message names the first bad line.
  checkCounts(parsed.neuronCount, 0);
  parsed.axonCount = integerFromText(line(6));
  checkCounts(parsed.neuronCount, parsed.axonCount);

  const int cells = parsed.neuronCount * parsed.axonCount;
  parsed.weights = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(cells));
  for (int cell = 0; cell < cells; ++cell)
    parsed.weights[cell] = numberFromText(line(kHeaderLines + cell));
  return parsed;
}

void commit(ParsedPerceptron&& parsed, PerceptronState& state) {
  state.PerceptronName = std::move(parsed.name);
  state.Delay = parsed.delay;
  state.Slope = parsed.slope;
  state.LearningRate = parsed.learningRate;
  state.Accuracy = parsed.accuracy;
  state.NeuronCount = parsed.neuronCount;
  state.AxonCount = parsed.axonCount;
  const double* source = parsed.weights.get();
  for (int row = 1; row <= parsed.neuronCount; ++row) {
    double* cells = state.Weights.row(row);
    for (int column = 0; column < parsed.axonCount; ++column) cells[column] = *source++;
  }
}

}  // namespace

LineBuffer composePerceptronLines(const PerceptronState& state) {
  const int neurons = state.NeuronCount;
  const int axons = state.AxonCount;
  checkCounts(neurons, axons);
  const auto cells = static_cast<std::size_t>(neurons) * static_cast<std::size_t>(axons);

  LineBuffer lines;
  lines.reserve(kHeaderLines + cells, state.PerceptronName.size() + 64 + cells * 4);
  lines.append(state.PerceptronName);
  lines.append(generalText(state.Delay));
  lines.append(generalText(state.Slope));
  lines.append(generalText(state.LearningRate));
  lines.append(generalText(state.Accuracy));
  lines.append(integerText(neurons));
  lines.append(integerText(axons));
  for (int row = 1; row <= neurons; ++row) {
    const double* weights = state.Weights.row(row);
    for (int column = 0; column < axons; ++column) lines.append(generalText(weights[column]));
  }
  return lines;
}

void parsePerceptronLines(PerceptronState& state, const LineBuffer& lines) {
  commit(parse(lines), state);
}

void writePerceptronText(const PerceptronState& state, TextList& map) {
  map.setLines(composePerceptronLines(state));
}

void readPerceptronText(PerceptronState& state, const TextList& map) {
  parsePerceptronLines(state, map.lines());
}

}  // namespace perceptron
