#include "storage/vector_buffer.h"

#include "storage/line_file.h"

namespace perceptron {

void saveVectorBuffer(const TextList& list, const std::string& path) {
  saveLineFile(path, list.lines());
}

void loadVectorBuffer(TextList& list, const std::string& path) {
  list.setLines(loadLineFile(path));
}

}  // namespace perceptron
