// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/python_script.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "core/message_catalogue.h"
#include "core/number_text.h"
#include "core/transfer.h"

namespace perceptron {
namespace {

// A Python float literal that reads back to the same double: "-0" and "1" would be integers.
void appendFloat(std::string& out, double value) {
  // The buffer is not taken to end in a NUL: writeShortestText returns the position after the last
  // character, and the length comes from that.
  char text[kShortestTextRoom];
  const std::string_view written(text,
                                 static_cast<std::size_t>(writeShortestText(text, value) - text));
  out += written;
  // The digits "1" become "1.0" and "-0" becomes "-0.0", which keeps the sign of a negative zero.
  // Text such as "1e+20" stays as it is, because an exponent alone already makes it a float in
  // Python.
  if (written.find_first_of(".e") == std::string_view::npos) out += ".0";
}

std::string floatLiteral(double value) {
  std::string out;
  appendFloat(out, value);
  return out;
}

// A Python string literal; the script is UTF-8, so letters stay as they are.
std::string stringLiteral(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of a UTF-8 letter are negative and would pass the test for
    // control characters below, so the comparison is made on the unsigned value.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      // An escape is four characters, as "\x0a" for a line feed, which written raw would end the
      // Python literal in the middle.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The head stops inside the open WEIGHTS list: pythonScript appends the rows there, and the first
// character of kTail closes the list. The %...% keys for values stand in this part only.
constexpr std::string_view kHead = R"(# -*- coding: utf-8 -*-
%pyScriptDoc%

import math

%pyNameComment%
NAME = %NAME%
NEURONS = %NEURONS%
AXONS = %AXONS%

%pyParametersComment%
DELAY = %DELAY%
SLOPE = %SLOPE%
LEARNING_RATE = %RATE%
ACCURACY = %ACCURACY%

%pyFunctionComment%
FUNCTION = %FUNCTION%

%pyNonlinearComment%
NONLINEAR_SYNAPSES = %NONLINEAR%

%pyWeightsComment%
WEIGHTS = [
)";

// The functions read the constants that the head defines. In predict, equal outputs are decided by
// the larger weighted sum, as heaviside gives just 0 or 1 and often leaves several neurons level;
// if the sums are equal too, the lowest index stays. A list one value short gets 1.0 appended as
// its last input.
constexpr std::string_view kTail = R"(]


def _tangent():
%pyTangentComment%
    return math.sin(SLOPE) / math.cos(SLOPE)


def transfer(y):
%pyTransferDoc%
    if FUNCTION == "heaviside":
        return 1.0 if y >= DELAY else 0.0
    if FUNCTION == "hysteresis":
        if y < DELAY:
            return 0.0
        tangent = _tangent()
        if DELAY + tangent >= y:
            return tangent * (DELAY - y)
        return 1.0
    if FUNCTION == "tanh":
        return math.tanh(y) - DELAY
    if FUNCTION == "sigmoid":
        try:
            return 1.0 / (math.exp(_tangent() * y) + 1.0)
        except OverflowError:
            return 0.0
    return y


def weighted_sum(weights, x):
%pyWeightedSumDoc%
    total = 0.0
    for weight, value in zip(weights, x):
        if NONLINEAR_SYNAPSES:
            value = value * value
        total = total + value * weight
        if math.isinf(total):
            raise OverflowError("Floating point overflow")
    return total


def _inputs(x):
    values = [float(value) for value in x]
    if len(values) != AXONS:
%pyInputCountError%
    return values


def compute(x):
%pyComputeDoc%
    values = _inputs(x)
    return [transfer(weighted_sum(row, values)) for row in WEIGHTS]


def predict(x):
%pyPredictDoc%
    values = [float(value) for value in x]
    if len(values) + 1 == AXONS:
        values.append(1.0)
    values = _inputs(values)
    sums = [weighted_sum(row, values) for row in WEIGHTS]
    outputs = [transfer(total) for total in sums]
    best = 0
    for i in range(1, NEURONS):
        if outputs[i] > outputs[best] or (outputs[i] == outputs[best] and sums[i] > sums[best]):
            best = i
    return best


def weights_array():
%pyWeightsArrayDoc%
    import numpy

    return numpy.array(WEIGHTS, dtype=numpy.float64).reshape(NEURONS, AXONS)


if __name__ == "__main__":
    import sys

    for output in compute(sys.argv[1:]):
        print(repr(output))
)";

// The keys of the texts in the script, each filled with its catalogue row.
constexpr std::pair<std::string_view, catalogue::Key> kTexts[] = {
    {"%pyScriptDoc%", catalogue::Key::pyScriptDoc},
    {"%pyNameComment%", catalogue::Key::pyNameComment},
    {"%pyParametersComment%", catalogue::Key::pyParametersComment},
    {"%pyFunctionComment%", catalogue::Key::pyFunctionComment},
    {"%pyNonlinearComment%", catalogue::Key::pyNonlinearComment},
    {"%pyWeightsComment%", catalogue::Key::pyWeightsComment},
    {"%pyTangentComment%", catalogue::Key::pyTangentComment},
    {"%pyTransferDoc%", catalogue::Key::pyTransferDoc},
    {"%pyWeightedSumDoc%", catalogue::Key::pyWeightedSumDoc},
    {"%pyInputCountError%", catalogue::Key::pyInputCountError},
    {"%pyComputeDoc%", catalogue::Key::pyComputeDoc},
    {"%pyPredictDoc%", catalogue::Key::pyPredictDoc},
    {"%pyWeightsArrayDoc%", catalogue::Key::pyWeightsArrayDoc},
};

// The search goes on after the inserted value, so a value that contains its own key is not
// expanded again and the loop ends.
void replaceAll(std::string& text, std::string_view key, const std::string& value) {
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
}

}  // namespace

std::string pythonScript(const PerceptronState& state, const NeuronRule& rule) {
  // Checked before anything is built, because the loop over the weights below relies on these
  // counts to stay within the matrix.
  checkCounts(state.NeuronCount, state.AxonCount);
  std::string head(kHead);
  std::string tail(kTail);
  // The texts first, so that no value filled in later is taken for one of their keys.
  for (const auto& [key, text] : kTexts) {
    // The catalogue text goes in exactly as it is. The keys for docs and comments stand at the
    // start of a line, even inside functions, so each row has to bring its own indentation, quotes
    // or comment sign, or the script will not parse.
    replaceAll(head, key, std::string(catalogue::text(text)));
    replaceAll(tail, key, std::string(catalogue::text(text)));
  }
  // Null for a number without a table row; the script then says "none", which its transfer()
  // answers by returning the sum unchanged.
  const TransferFunction* row = transferFunction(rule.sFunction);
  replaceAll(head, "%NEURONS%", integerText(state.NeuronCount));
  replaceAll(head, "%AXONS%", integerText(state.AxonCount));
  replaceAll(head, "%DELAY%", floatLiteral(state.Delay));
  replaceAll(head, "%SLOPE%", floatLiteral(state.Slope));
  replaceAll(head, "%RATE%", floatLiteral(state.LearningRate));
  replaceAll(head, "%ACCURACY%", floatLiteral(state.Accuracy));
  replaceAll(head, "%FUNCTION%",
             stringLiteral(row != nullptr ? row->batchName : std::string_view("none")));
  replaceAll(head, "%NONLINEAR%", rule.nonlinearSynapses ? "True" : "False");
  // Last, so that a name holding a key is not filled in.
  replaceAll(head, "%NAME%", stringLiteral(state.PerceptronName));

  std::string script = std::move(head);
  // Room for 26 characters a weight: ", " and a number of up to 24, such as
  // -1.7976931348623157e+308. The 8 are a row's "    [" and "],\n". It only saves reallocations; a
  // wrong estimate would not harm the text.
  script.reserve(script.size() +
                 static_cast<std::size_t>(state.NeuronCount) *
                     (static_cast<std::size_t>(state.AxonCount) * 26 + 8) +
                 tail.size());
  // Matrix rows count from 1, while the cells within a row count from 0. With no neurons the list
  // is simply closed empty.
  for (int neuron = 1; neuron <= state.NeuronCount; ++neuron) {
    script += "    [";
    const double* weights = state.Weights.row(neuron);
    for (int axon = 0; axon < state.AxonCount; ++axon) {
      if (axon != 0) script += ", ";
      appendFloat(script, weights[axon]);
    }
    // The comma after the last row is allowed in a Python list, so that row needs no special case.
    script += "],\n";
  }
  script += tail;
  return script;
}

}  // namespace perceptron
