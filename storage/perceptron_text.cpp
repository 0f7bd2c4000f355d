#include "storage/perceptron_text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/ports.h"
#include "storage/text_encoding.h"

namespace perceptron {
namespace {

constexpr int kHeaderLines = 7;

// A line end inside the name would shift every following line and leave a file that no
// longer opens, so it is written as a blank.
std::string nameLine(std::string name) {
  for (char& c : name)
    if (c == '\r' || c == '\n') c = ' ';
  return name;
}

// A value line is read as its list line shows it: at most a list line's characters, so that the
// message about a line of a megabyte stays a readable one.
std::string_view asListLine(std::string_view line) {
  if (line.size() <= static_cast<std::size_t>(TextList::kMaxLineLength)) return line;
  int characters = 0;
  std::size_t end = 0;
  for (; end < line.size(); ++end) {
    if ((static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) continue;
    if (characters == TextList::kMaxLineLength) break;
    ++characters;
  }
  return line.substr(0, end);
}

// The error box gets its text as a C string, where a NUL byte would end the message before
// the quote; it is shown as the replacement character instead. No number holds one.
template <class Reader>
auto readValueLine(std::string_view line, Reader read) {
  line = asListLine(line);
  if (line.find('\0') == std::string_view::npos) return read(line);
  std::string shown;
  for (const char c : line) {
    if (c == '\0')
      shown += "\xEF\xBF\xBD";
    else
      shown += c;
  }
  return read(shown);
}

// A file may come from a system with the other separator; either reads.
double numberLine(std::string_view line) {
  return readValueLine(line, [](std::string_view text) { return numberFromFileText(text); });
}

std::int32_t integerLine(std::string_view line) {
  return readValueLine(line, [](std::string_view text) { return integerFromText(text); });
}

}  // namespace

ParsedPerceptron parsePerceptronLines(const LineBuffer& lines) {
  const auto line = [&lines](int index) {
    return index < lines.size() ? lines[index] : std::string_view();
  };
  ParsedPerceptron parsed;
  parsed.name = utf8FromFileText(line(0));
  parsed.delay = numberLine(line(1));
  parsed.slope = numberLine(line(2));
  parsed.learningRate = numberLine(line(3));
  parsed.accuracy = numberLine(line(4));
  parsed.neuronCount = integerLine(line(5));
  // A bad N is reported before M is read, so the message names the first bad line.
  checkCounts(parsed.neuronCount, 0);
  parsed.axonCount = integerLine(line(6));
  checkCounts(parsed.neuronCount, parsed.axonCount);

  const int cells = parsed.neuronCount * parsed.axonCount;
  parsed.weights = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(cells));
  for (int cell = 0; cell < cells; ++cell)
    parsed.weights[cell] = numberLine(line(kHeaderLines + cell));
  return parsed;
}

void storePerceptron(ParsedPerceptron&& parsed, PerceptronState& state) {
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

LineBuffer composePerceptronLines(const PerceptronState& state) {
  const int neurons = state.NeuronCount;
  const int axons = state.AxonCount;
  checkCounts(neurons, axons);
  const auto cells = static_cast<std::size_t>(neurons) * static_cast<std::size_t>(axons);

  LineBuffer lines;
  lines.reserve(kHeaderLines + cells, state.PerceptronName.size() + 64);
  lines.append(nameLine(state.PerceptronName));
  lines.append(generalText(state.Delay));
  lines.append(generalText(state.Slope));
  lines.append(generalText(state.LearningRate));
  lines.append(generalText(state.Accuracy));
  lines.append(integerText(neurons));
  lines.append(integerText(axons));
  const std::size_t header = lines.characterCount();
  for (int row = 1; row <= neurons; ++row) {
    const double* weights = state.Weights.row(row);
    for (int column = 0; column < axons; ++column) lines.append(generalText(weights[column]));
    // The first row shows how long the texts run; room for the rest is taken in one step.
    if (row == 1) {
      const std::size_t perRow = lines.characterCount() - header;
      lines.reserve(kHeaderLines + cells,
                    header + perRow * static_cast<std::size_t>(neurons) * 9 / 8);
    }
  }
  return lines;
}

void writePerceptronText(const PerceptronState& state, TextList& map) {
  map.setLines(composePerceptronLines(state));
}

void readPerceptronText(PerceptronState& state, const TextList& map) {
  storePerceptron(parsePerceptronLines(map.lines()), state);
}

}  // namespace perceptron
