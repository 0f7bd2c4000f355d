// SPDX-License-Identifier: GPL-3.0-or-later
// The example-set reader over arbitrary bytes, plain and packed with gzip. The first byte picks
// the target columns (its low two bits) and whether the rest is packed before it is read (its
// high bit); the rest is the file. A read either gives a set that keeps the set's invariants or
// fails with a PerceptronError whose message names the file; the same text read plain, packed,
// and packed with zero padding after it gives the same set or the same message.

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/example_set.h"
#include "core/perceptron_state.h"
#include "fuzz/fuzz_checks.h"
#include "storage/example_file.h"

namespace {

using namespace perceptron;
using perceptron::fuzz::fault;

constexpr std::string_view kFileName = "set.csv";

std::string gzipped(std::string_view text) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// A set, or the message of the failure.
struct Outcome {
  std::optional<ExampleSet> set;
  std::string message;
};

Outcome read(std::string_view bytes, int targetColumns, std::string_view input) {
  Outcome outcome;
  try {
    outcome.set = parseExampleText(bytes, kFileName, targetColumns);
  } catch (const PerceptronError& error) {
    outcome.message = error.message();
    if (!outcome.message.starts_with("Файл " + std::string(kFileName)))
      fault("a message that does not name the file", input, outcome.message);
  } catch (const std::exception& error) {
    fault("an exception outside the program's errors", input, error.what());
  }
  return outcome;
}

void checkSet(const ExampleSet& set, int targetColumns, std::string_view input) {
  const std::size_t count = set.exampleCount;
  if (count < 1 || count > kMaxExamples)
    fault("a set with no examples or too many", input, std::to_string(set.exampleCount));
  if (set.inputCount < 1 || set.inputCount > kMaxAxons)
    fault("an input count out of range", input, std::to_string(set.inputCount));
  if (set.inputs.size() != count * static_cast<std::size_t>(set.inputCount))
    fault("inputs that do not fill the examples", input, std::to_string(set.inputs.size()));
  for (const double value : set.inputs)
    if (!std::isfinite(value)) fault("an input that is not finite", input, "");
  if (targetColumns == 0) {
    if (set.labels.size() != count || !set.targets.empty())
      fault("labels that do not match the examples", input, std::to_string(set.labels.size()));
    int largest = -1;
    for (const int label : set.labels) {
      if (label < 0 || label > 999) fault("a label out of range", input, std::to_string(label));
      largest = std::max(largest, label);
    }
    if (set.targetCount != largest + 1)
      fault("a class count other than the largest label and one", input,
            std::to_string(set.targetCount));
  } else {
    if (set.targetCount != targetColumns || !set.labels.empty() ||
        set.targets.size() != count * static_cast<std::size_t>(targetColumns))
      fault("targets that do not match the examples", input, std::to_string(set.targets.size()));
    for (const double value : set.targets)
      if (!std::isfinite(value)) fault("a target that is not finite", input, "");
  }
}

bool sameSet(const ExampleSet& a, const ExampleSet& b) {
  return a.exampleCount == b.exampleCount && a.inputCount == b.inputCount &&
         a.targetCount == b.targetCount && a.inputs == b.inputs && a.targets == b.targets &&
         a.labels == b.labels;
}

void expectSame(const Outcome& plain, const Outcome& other, const char* what,
                std::string_view input) {
  if (plain.set.has_value() != other.set.has_value() || plain.message != other.message ||
      (plain.set && !sameSet(*plain.set, *other.set)))
    fault(what, input, plain.message + " | " + other.message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const int targetColumns = data[0] & 3;
  const bool packed = (data[0] & 0x80) != 0;
  const std::string_view text = input.substr(1);

  const std::string gzip = gzipped(text);
  const Outcome first = read(packed ? std::string_view(gzip) : text, targetColumns, input);
  if (first.set) checkSet(*first.set, targetColumns, input);
  // A text that starts like gzip is read as one, so only others compare with their packing.
  if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0x1F &&
      static_cast<unsigned char>(text[1]) == 0x8B)
    return 0;
  const Outcome plain = packed ? read(text, targetColumns, input) : first;
  const Outcome unpacked = packed ? first : read(gzip, targetColumns, input);
  expectSame(plain, unpacked, "the packed text reads otherwise than the plain one", input);
  const Outcome padded = read(gzip + std::string(1 + data[0] % 64, '\0'), targetColumns, input);
  expectSame(plain, padded, "zero padding after gzip changes the reading", input);
  return 0;
}
