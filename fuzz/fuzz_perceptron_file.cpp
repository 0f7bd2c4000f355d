// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "tests/support/memory_text_list.h"
#include "tests/support/state_helpers.h"

namespace {

using namespace perceptron;
using perceptron::fuzz::fault;
using perceptron::testing::copyState;
using perceptron::testing::difference;
using perceptron::testing::makePattern;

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
    return error.message() == messages::notValidFloat(line) ||
           error.message() == messages::notValidInteger(line);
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
  // The count that refuses a file with too many lines before splitting it.
  const auto lineCount = static_cast<std::size_t>(lines.size());
  if (hasMoreLinesThan(input, lineCount) ||
      (lineCount > 0 && !hasMoreLinesThan(input, lineCount - 1)))
    fault("lines counted wrongly", input, "");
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
