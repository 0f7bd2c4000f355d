// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/perceptron_file.h"

#include <utility>

#include "storage/line_file.h"
#include "storage/perceptron_text.h"
#include "storage/text_encoding.h"

namespace perceptron {
namespace {

// The lines end up in the synapse map whether or not the file could be written. The file is
// written from the composed lines before they move into the map, which saves copying a
// million lines back out of it.
void showAndSave(LineBuffer lines, TextList& map, const std::string& path) {
  try {
    saveLineFile(path, lines);
  } catch (...) {
    map.setLines(std::move(lines));
    throw;
  }
  map.setLines(std::move(lines));
}

// The map shows text as UTF-8; a name line from an older Russian system is shown decoded, as
// the perceptron holds it.
void decodeNameLine(LineBuffer& lines) {
  if (lines.empty() || isValidUtf8(lines[0])) return;
  lines.replace(0, windows1251ToUtf8(lines[0]));
}

}  // namespace

void openPerceptronFile(PerceptronState& state, TextList& map, CurrentFile& file,
                        const std::string& chosen) {
  chooseFileToOpen(file, chosen);
  map.clear();
  LineBuffer lines = loadLineFile(chosen);
  decodeNameLine(lines);
  // Parsed before the lines move into the map, for the same reason as above; a text that does
  // not parse is shown all the same.
  ParsedPerceptron parsed;
  try {
    parsed = parsePerceptronLines(lines);
  } catch (...) {
    map.setLines(std::move(lines));
    throw;
  }
  map.setLines(std::move(lines));
  storePerceptron(std::move(parsed), state);
}

void openPerceptronFile(PerceptronState& state, TextList& map, CurrentFile& file,
                        const std::string& chosen, const std::function<void()>& putBack) {
  chooseFileToOpen(file, chosen);
  map.clear();
  LineBuffer lines = loadLineFile(chosen);
  decodeNameLine(lines);
  try {
    parsePerceptronLinesInto(lines, state);
  } catch (...) {
    putBack();
    map.setLines(std::move(lines));
    throw;
  }
  map.setLines(std::move(lines));
}

void saveAsPerceptronFile(const PerceptronState& state, TextList& map, CurrentFile& file,
                          const std::string& chosen) {
  chooseFileToSaveAs(file, chosen);
  showAndSave(composePerceptronLines(state), map, chosen);
}

void savePerceptronFile(const PerceptronState& state, TextList& map, CurrentFile& file) {
  LineBuffer lines = composePerceptronLines(state);
  showAndSave(std::move(lines), map, saveTarget(file));
}

}  // namespace perceptron
