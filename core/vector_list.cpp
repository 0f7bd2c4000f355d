// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/vector_list.h"

#include "core/messages.h"
#include "core/number_text.h"

namespace perceptron {

namespace {
bool blankLine(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

// The lines up to the last one that holds more than blanks: a list that ends in empty lines
// holds no more numbers for them.
int numbersHeld(const TextList& list) {
  int lines = list.lineCount();
  while (lines > 0 && blankLine(list.line(lines - 1))) --lines;
  return lines;
}
}  // namespace

void readVectorList(const TextList& list, int count, WorkingVector& vector, VectorListRole role) {
  for (int k = 0; k < count; ++k) {
    std::string line = list.line(k);
    try {
      vector.at(k + 1) = numberFromText(line);
    } catch (const ConversionError& error) {
      throw ListLineError(error, {role, k, numbersHeld(list), count, std::move(line)});
    }
  }
}

namespace {
// The limit of 1000000 fits std::int32_t, so the cast loses nothing.
std::string lineBoundText() { return integerText(static_cast<std::int32_t>(kMostVectorListLines)); }
std::string mebibyteBoundText() {
  return integerText(static_cast<std::int32_t>(kMostVectorListMebibytes));
}
}  // namespace

std::string bufferTooLargeMessage(std::string_view name) {
  return messages::bufferTooLarge(name, lineBoundText(), mebibyteBoundText());
}

std::string pasteTooLargeMessage() {
  return messages::pasteTooLarge(lineBoundText(), mebibyteBoundText());
}

LineBuffer vectorListLines(const WorkingVector& vector, int count) {
  LineBuffer lines;
  // The longest General number text has 22 characters.
  lines.reserve(count > 0 ? count : 0, count > 0 ? static_cast<std::size_t>(count) * 22 : 0);
  // A zero or negative count skips this loop and gives no lines.
  for (int i = 1; i <= count; ++i) lines.append(generalText(vector.at(i)));
  return lines;
}

}  // namespace perceptron
