// The perceptron text reader over arbitrary bytes, split into lines as a file is. The first
// byte picks the decimal separator; the rest is the file. A read that fails must leave the
// state exactly as it was, every weight included, and name a line of the file in its message;
// a read that succeeds must write back to text that reads again to the same perceptron, its
// numbers rounded to 15 digits, and that text must be a fixed point of writing and reading.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "fuzz/fuzz_checks.h"
#include "storage/line_file.h"
#include "storage/perceptron_text.h"
#include "tests/storage/memory_text_list.h"

namespace {

using namespace perceptron;
using perceptron::fuzz::bitsOf;
using perceptron::fuzz::fault;

constexpr std::size_t kCells = static_cast<std::size_t>(kMaxNeurons) * kMaxAxons;

double* cells(PerceptronState& state) { return state.Weights.row(1); }
const double* cells(const PerceptronState& state) { return state.Weights.row(1); }

void fillVector(WorkingVector& vector, double base) {
  for (std::size_t i = 0; i < vector.size(); ++i) vector[i] = base + static_cast<double>(i);
}

// A 3 x 4 perceptron whose every cell, in the corner and beyond it, holds its own value.
std::unique_ptr<PerceptronState> makePattern() {
  auto state = std::make_unique<PerceptronState>();
  for (int row = 1; row <= kMaxNeurons; ++row)
    for (int column = 1; column <= kMaxAxons; ++column)
      state->Weights(row, column) = row * 10000.0 + column + 0.25;
  state->NeuronCount = 3;
  state->AxonCount = 4;
  state->Delay = 0.5;
  state->Slope = 2;
  state->LearningRate = 0.125;
  state->Accuracy = 0.0001;
  state->PerceptronName = "Образец 3x4";
  fillVector(state->InputVector, 0.5);
  fillVector(state->OutputVector, 2000.5);
  fillVector(state->ResultVector, 4000.5);
  fillVector(state->TranVector, 6000.5);
  return state;
}

void copyState(const PerceptronState& from, PerceptronState& to) {
  std::memcpy(cells(to), cells(from), kCells * sizeof(double));
  to.NeuronCount = from.NeuronCount;
  to.AxonCount = from.AxonCount;
  to.Delay = from.Delay;
  to.Slope = from.Slope;
  to.LearningRate = from.LearningRate;
  to.Accuracy = from.Accuracy;
  to.PerceptronName = from.PerceptronName;
  to.InputVector = from.InputVector;
  to.OutputVector = from.OutputVector;
  to.ResultVector = from.ResultVector;
  to.TranVector = from.TranVector;
}

bool sameBits(double a, double b) { return bitsOf(a) == bitsOf(b); }

// The first field in which the two states differ, or nullopt when they are identical.
std::optional<std::string> difference(const PerceptronState& a, const PerceptronState& b) {
  if (a.PerceptronName != b.PerceptronName) return "name";
  if (a.NeuronCount != b.NeuronCount || a.AxonCount != b.AxonCount) return "counts";
  if (!sameBits(a.Delay, b.Delay)) return "delay";
  if (!sameBits(a.Slope, b.Slope)) return "slope";
  if (!sameBits(a.LearningRate, b.LearningRate)) return "learning rate";
  if (!sameBits(a.Accuracy, b.Accuracy)) return "accuracy";
  if (std::memcmp(cells(a), cells(b), kCells * sizeof(double)) != 0) return "weights";
  if (a.InputVector != b.InputVector || a.OutputVector != b.OutputVector ||
      a.ResultVector != b.ResultVector || a.TranVector != b.TranVector)
    return "working vectors";
  return std::nullopt;
}

// The three states live for the whole run: a fresh 8 MB matrix for every input would cost
// more than the reading.
struct States {
  std::unique_ptr<PerceptronState> pattern = makePattern();
  std::unique_ptr<PerceptronState> read = makePattern();
  std::unique_ptr<PerceptronState> reread = makePattern();
  std::unique_ptr<PerceptronState> expected = makePattern();
};

States& states() {
  static States held;
  return held;
}

// Lines as the file format defines them: CR, LF or CR LF end a line, and a last line without
// an end still counts.
LineBuffer linesByHand(std::string_view text) {
  LineBuffer lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.append(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.append(text.substr(start));
  return lines;
}

// A value line as its list line shows it: at most kMaxLineLength characters, a NUL byte as
// the replacement character, since the message reaches the error box as a C string.
std::string shownLine(std::string_view line) {
  std::string shown;
  int characters = 0;
  for (const char c : line) {
    const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (startsCharacter && characters++ == TextList::kMaxLineLength) break;
    shown += c == '\0' ? std::string_view("\xEF\xBF\xBD") : std::string_view(&c, 1);
  }
  return shown;
}

// A conversion message quotes the line that failed as the list shows it, or nothing for a
// missing line.
void checkConversionMessage(const ConversionError& error, const LineBuffer& lines,
                            std::string_view input) {
  const auto quotes = [&error](std::string_view line) {
    return error.what() == messages::notValidFloat(line) ||
           error.what() == messages::notValidInteger(line);
  };
  if (quotes("")) return;
  for (int i = 0; i < lines.size(); ++i)
    if (quotes(shownLine(lines[i]))) return;
  fault("message quotes no line of the file", input, error.what());
}

// Rounds every number of the perceptron to 15 digits in place; false when one of them rounds
// beyond the double range.
void roundToFifteenDigits(PerceptronState& state) {
  const auto round = [](double& field) { field = perceptron::fuzz::afterFifteenDigits(field); };
  round(state.Delay);
  round(state.Slope);
  round(state.LearningRate);
  round(state.Accuracy);
  for (int row = 1; row <= state.NeuronCount; ++row)
    for (int column = 1; column <= state.AxonCount; ++column) round(state.Weights(row, column));
}

// The cells beyond the corner that a read has filled must hold what they held before.
void checkBeyondCorner(const PerceptronState& before, const PerceptronState& after,
                       std::string_view input) {
  for (int row = 1; row <= kMaxNeurons; ++row) {
    const int from = row <= after.NeuronCount ? after.AxonCount : 0;
    if (std::memcmp(before.Weights.row(row) + from, after.Weights.row(row) + from,
                    static_cast<std::size_t>(kMaxAxons - from) * sizeof(double)) != 0)
      fault("a weight beyond the read corner changed", input, std::to_string(row));
  }
}

void checkRoundTrip(States& held, std::string_view input) {
  testing::MemoryTextList written;
  writePerceptronText(*held.read, written);
  std::optional<std::string> overflowed;
  try {
    readPerceptronText(*held.reread, written);
  } catch (const FloatingPointError& error) {
    overflowed = error.what();
  } catch (const PerceptronError& error) {
    fault("the written text does not read back", input, error.what());
  }
  copyState(*held.read, *held.expected);
  roundToFifteenDigits(*held.expected);
  if (overflowed) fault("the written text does not read back", input, overflowed->c_str());
  if (const auto field = difference(*held.expected, *held.reread))
    fault("the written text reads back differently", input, *field);

  testing::MemoryTextList rewritten;
  writePerceptronText(*held.reread, rewritten);
  if (rewritten.lines() != written.lines())
    fault("writing the read-back perceptron gives another text", input, "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  setDecimalSeparator((data[0] & 1) != 0 ? ',' : '.');
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  States& held = states();

  testing::MemoryTextList map;
  map.setLines(splitLines(input));
  if (map.lines() != linesByHand(input)) fault("lines split wrongly", input, "");
  const LineBuffer lines = map.lines();
  bool succeeded = false;
  try {
    readPerceptronText(*held.read, map);
    succeeded = true;
  } catch (const ConversionError& error) {
    checkConversionMessage(error, lines, input);
  } catch (const FloatingPointError& error) {
    if (error.fault() != FloatingPointFault::Overflow)
      fault("floating-point error other than overflow", input, error.what());
  } catch (const CountError& error) {
    if (std::string_view(error.what()).empty()) fault("count error without a message", input, "");
  }
  if (!succeeded) {
    if (const auto field = difference(*held.pattern, *held.read))
      fault("a failed read changed the state", input, *field);
    return 0;
  }

  checkBeyondCorner(*held.pattern, *held.read, input);
  checkRoundTrip(held, input);
  copyState(*held.pattern, *held.read);
  copyState(*held.pattern, *held.reread);
  return 0;
}
