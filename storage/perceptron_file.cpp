#include "storage/perceptron_file.h"

#include <utility>

#include "storage/line_file.h"
#include "storage/perceptron_text.h"

namespace perceptron {
namespace {

void writeMap(const TextList& map, const std::string& path) { saveLineFile(path, map.lines()); }

}  // namespace

void openPerceptronFile(PerceptronState& state, TextList& map, CurrentFile& file,
                        const std::string& chosen) {
  chooseFileToOpen(file, chosen);
  map.clear();
  map.setLines(loadLineFile(chosen));
  readPerceptronText(state, map);
}

void saveAsPerceptronFile(const PerceptronState& state, TextList& map, CurrentFile& file,
                          const std::string& chosen) {
  chooseFileToSaveAs(file, chosen);
  writePerceptronText(state, map);
  writeMap(map, chosen);
}

void savePerceptronFile(const PerceptronState& state, TextList& map, CurrentFile& file) {
  writePerceptronText(state, map);
  writeMap(map, saveTarget(file));
}

}  // namespace perceptron
