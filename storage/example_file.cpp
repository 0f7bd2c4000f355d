// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/example_file.h"

#include <sys/mman.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/parallel.h"
#include "core/perceptron_state.h"
#include "core/thread_counts.h"
#include "storage/line_end_bits.h"
#include "storage/line_file.h"
#include "storage/text_encoding.h"

namespace perceptron {

namespace {

constexpr int kMaxLabel = 999;

// Capped before narrowing: a count above INT32_MAX shows as 2147483647 instead of wrapping to a
// negative number.
std::string countText(std::size_t count) {
  return integerText(static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX)));
}

bool isGzip(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
         static_cast<unsigned char>(bytes[1]) == 0x8B;
}

// Returns a view into the caller's text. Blanks go first, then one pair of quotes; blanks inside
// the quotes stay, and a lone quote character is kept.
std::string_view trimmed(std::string_view cell) {
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
  while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
  if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
    cell = cell.substr(1, cell.size() - 2);
  return cell;
}

bool isBlank(std::string_view line) { return trimmed(line).empty(); }

// Tab, then semicolon, then comma: with a decimal comma the delimiter is one of the others.
char delimiterOf(std::string_view line) {
  // The order matters for "1,5;2,5": the semicolon gives two cells with decimal commas, where a
  // comma would give three.
  if (line.find('\t') != std::string_view::npos) return '\t';
  if (line.find(';') != std::string_view::npos) return ';';
  return ',';
}

// Where the line that starts at `from` ends: the next CR or LF, or the end of the text. Looked
// for a block at a time, as the line files do.
std::size_t lineEndFrom(std::string_view text, std::size_t from) {
  const char* const begin = text.data();
  std::size_t at = from;
  for (; text.size() - at >= kLineEndBlock; at += kLineEndBlock) {
    const LineEndMasks masks = lineEndMasks(begin + at);
    const std::uint64_t ends = masks.returns | masks.feeds;
    if (ends != 0) return at + static_cast<std::size_t>(std::countr_zero(ends));
  }
  for (; at < text.size(); ++at)
    if (begin[at] == '\r' || begin[at] == '\n') return at;
  return text.size();
}

// The lines as the line files split them: CR, LF or CR LF end a line, and a last line without
// an end still counts. No index of them is kept, so a file of line ends costs nothing beyond
// its text.
class LineWalk {
 public:
  explicit LineWalk(std::string_view text) : text_(text) {}
  bool next(std::string_view& line) {
    if (at_ >= text_.size()) return false;
    const std::size_t end = lineEndFrom(text_, at_);
    line = text_.substr(at_, end - at_);
    at_ = end + 1;
    if (end < text_.size() && text_[end] == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
    ++number_;
    return true;
  }
  std::size_t number() const { return number_; }  // of the line last given, from 1
  std::size_t position() const { return std::min(at_, text_.size()); }  // of the next line

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t number_ = 0;
};

// The cells of a line, at most `most` of them: a line of millions of delimiters is refused
// from its count, not split into millions of cells first. Returns the line's count of cells.
std::size_t splitCells(std::string_view line, char delimiter, std::size_t most,
                       std::vector<std::string_view>& cells) {
  cells.clear();
  for (;;) {
    const std::size_t end = line.find(delimiter);
    cells.push_back(trimmed(line.substr(0, end)));
    if (end == std::string_view::npos) return cells.size();
    line.remove_prefix(end + 1);
    if (cells.size() == most)
      return cells.size() + 1 +
             static_cast<std::size_t>(std::count(line.begin(), line.end(), delimiter));
  }
}

// A full stop always; a comma as well when it cannot be the delimiter.
bool readCell(std::string_view cell, char delimiter, double& value) {
  // With a semicolon delimiter "1,5" fails the first reading and succeeds in the second. The
  // second call stands outside the try, so a cell bad both ways throws ConversionError: callers
  // must handle that as well as false. An overflow escapes from either reading.
  try {
    value = numberFromText(cell, '.');
    return true;
  } catch (const ConversionError&) {
    if (delimiter == ',' || cell.find(',') == std::string_view::npos) return false;
    value = numberFromText(cell, ',');
    return true;
  }
}

// A first line is a header only when none of its cells reads as a number: a line of numbers
// with one bad cell is a data line and is reported as one.
bool isHeader(const std::vector<std::string_view>& cells, char delimiter) {
  for (const std::string_view cell : cells) {
    double ignored = 0;
    try {
      if (readCell(cell, delimiter, ignored)) return false;
    } catch (const ConversionError&) {
    } catch (const FloatingPointError&) {
      return false;  // a number beyond the range is a number all the same
    }
  }
  return true;
}

class TableReader {
 public:
  TableReader(std::string_view fileName, int targetColumns)
      : fileName_(fileName), targetColumns_(targetColumns) {}

  ExampleSet read(std::string_view text) {
    // One cell more than a line of the most inputs and targets holds is enough to refuse it.
    const std::size_t mostCells = static_cast<std::size_t>(kMaxAxons) +
                                  static_cast<std::size_t>(std::max(targetColumns_, 1)) + 1;
    std::vector<std::string_view> cells;
    cells.reserve(mostCells);
    bool first = true;
    std::size_t headerColumns = 0;
    LineWalk walk(text);
    for (std::string_view line; walk.next(line);) {
      if (isBlank(line)) continue;
      const std::size_t lineNumber = walk.number();
      if (first) {
        first = false;
        delimiter_ = delimiterOf(line);
        const std::size_t count = splitCells(line, delimiter_, mostCells, cells);
        if (isHeader(cells, delimiter_)) {
          checkInputCount(count);
          headerColumns = count;
          keepHeaderNames(cells, count);
          continue;
        }
        startColumns(count, headerColumns, lineNumber);
      } else if (columns_ == 0) {
        startColumns(splitCells(line, delimiter_, mostCells, cells), headerColumns, lineNumber);
      } else {
        const std::size_t count = splitCells(line, delimiter_, columns_ + 1, cells);
        if (count != columns_)
          throw CountError(messages::exampleColumnCount(fileName_, countText(lineNumber),
                                                        countText(count), countText(columns_)));
      }
      addRow(cells, lineNumber);
      if (set_.exampleCount == 1 && readRestAtOnce(text.substr(walk.position()), walk.number()))
        break;
    }
    if (set_.exampleCount == 0) throw CountError(messages::exampleFileEmpty(fileName_));
    if (targetColumns_ == 0)
      set_.targetCount = named() ? static_cast<int>(set_.classNames.size()) : largestLabel_ + 1;
    return std::move(set_);
  }


  // The lines after the first example, read on every core when there are enough of them: the
  // text is cut into pieces at line starts, each piece's examples counted, the matrix sized once,
  // and every piece parsed into its own rows. Only plain files take this way: cells that are all
  // numbers with a full stop, and labels that are all numbers. Anything else (a bad cell, a
  // name, a decimal comma, a line of the wrong count) makes it give up with the set as it was
  // after the first example, and the line-by-line reading goes on from there, so that every
  // refusal keeps its message and its line. Returns true when it read the rest.
  bool readRestAtOnce(std::string_view rest, std::size_t linesBefore) {
    if (named()) return false;
    constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
    const int threads = std::min<int>(availableCores(), static_cast<int>(rest.size() / kPieceBytes));
    if (threads < 2) return false;
    const std::size_t pieceCount = static_cast<std::size_t>(threads) * 4;
    std::vector<std::string_view> pieces;
    for (std::size_t from = 0; from < rest.size();) {
      std::size_t to = std::min(rest.size(), from + rest.size() / pieceCount + 1);
      if (to < rest.size()) {
        const std::size_t feed = rest.find('\n', to);
        to = feed == std::string_view::npos ? rest.size() : feed + 1;
      }
      pieces.push_back(rest.substr(from, to - from));
      from = to;
    }
    const int pieceTotal = static_cast<int>(pieces.size());
    struct Piece {
      std::size_t lines = 0;
      std::size_t rows = 0;
      std::size_t firstRow = 0;
      std::size_t firstLine = 0;  // the number of the line before the piece
      int largestLabel = -1;
      std::vector<std::size_t> classLines;  // the first line of each label in the piece
    };
    std::vector<Piece> counts(pieces.size());
    forEachSlice(pieceTotal, threads, [&](int begin, int end) {
      for (int k = begin; k < end; ++k) {
        LineWalk walk(pieces[static_cast<std::size_t>(k)]);
        Piece& piece = counts[static_cast<std::size_t>(k)];
        for (std::string_view line; walk.next(line);)
          if (!isBlank(line)) ++piece.rows;
        piece.lines = walk.number();
      }
    });
    std::size_t rows = set_.exampleCount;
    std::size_t lines = linesBefore;
    for (Piece& piece : counts) {
      piece.firstRow = rows;
      piece.firstLine = lines;
      rows += piece.rows;
      lines += piece.lines;
    }
    if (rows > kMaxExamples) return false;

    const std::size_t inputs = static_cast<std::size_t>(set_.inputCount);
    const bool labels = targetColumns_ == 0;
    const std::size_t targets = labels ? 0 : static_cast<std::size_t>(targetColumns_);
    sizeOnce(set_.inputs, rows * inputs);
    if (labels) {
      set_.labels.resize(rows);
    } else {
      sizeOnce(set_.targets, rows * targets);
    }
    std::atomic<bool> failed{false};
    forEachSlice(pieceTotal, threads, [&](int begin, int end) {
      std::vector<std::string_view> cells;
      cells.reserve(columns_ + 1);
      for (int k = begin; k < end && !failed.load(std::memory_order_relaxed); ++k) {
        Piece& piece = counts[static_cast<std::size_t>(k)];
        if (!readPiece(pieces[static_cast<std::size_t>(k)], piece.firstRow, piece.firstLine,
                       piece.largestLabel, piece.classLines, cells))
          failed = true;
      }
    });
    if (failed) {
      // Back to the first example alone, its room given back before the lines are read again.
      const auto keepFirst = [](std::vector<double>& values, std::size_t count) {
        std::vector<double>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count))
            .swap(values);
      };
      keepFirst(set_.inputs, inputs);
      if (labels) {
        std::vector<int>(set_.labels.begin(), set_.labels.begin() + 1).swap(set_.labels);
      } else {
        keepFirst(set_.targets, targets);
      }
      return false;
    }
    for (const Piece& piece : counts) {
      if (piece.largestLabel > largestLabel_) {
        largestLabel_ = piece.largestLabel;
        set_.classLines.resize(static_cast<std::size_t>(largestLabel_) + 1, 0);
      }
      for (std::size_t label = 0; label < piece.classLines.size(); ++label)
        if (piece.classLines[label] != 0 && set_.classLines[label] == 0)
          set_.classLines[label] = piece.classLines[label];
    }
    set_.exampleCount = rows;
    return true;
  }

  // A matrix of `count` cells, asked for once. Its pages are cleared by the system on every core
  // before the matrix is filled with zeros: the one-thread first touch of a few hundred
  // megabytes is most of its cost. (Large pages would be quicker still on an idle machine, but
  // the system may stall to gather them once other programs have spread its memory.)
  static void sizeOnce(std::vector<double>& values, std::size_t count) {
    values.reserve(count);
    constexpr std::uintptr_t kPage = std::uintptr_t{2} << 20;  // a part's unit
    const auto begin = reinterpret_cast<std::uintptr_t>(values.data());
    const std::uintptr_t from = (begin + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t to = (begin + count * sizeof(double)) & ~(kPage - 1);
    if (to > from) {
      constexpr std::uintptr_t kPart = 16 * kPage;
      const int parts = static_cast<int>((to - from + kPart - 1) / kPart);
      forEachSlice(parts, availableCores(), [&](int begin, int end) {
        const std::uintptr_t first = from + static_cast<std::uintptr_t>(begin) * kPart;
        const std::uintptr_t last = std::min(to, from + static_cast<std::uintptr_t>(end) * kPart);
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
      });
    }
    values.resize(count);
  }

  // A line of cells of nothing but digits, at most 15 of them, read in one go: each is the whole
  // number it spells, as numberFromText reads it. False, with `values` of no meaning, for a line
  // of anything else, which is then split and read as ever.
  bool readDigitsLine(std::string_view line, double* values) const {
    const char* at = line.data();
    const char* const end = at + line.size();
    for (std::size_t column = 0; column < columns_; ++column) {
      if (column > 0) {
        if (at == end || *at != delimiter_) return false;
        ++at;
      }
      const char* const start = at;
      std::uint64_t value = 0;
      while (at != end && static_cast<unsigned char>(*at - '0') < 10) {
        value = value * 10 + static_cast<std::uint64_t>(*at - '0');
        ++at;
      }
      if (at == start || at - start > 15) return false;
      values[column] = static_cast<double>(value);
    }
    return at == end;
  }

  // The examples of one piece into their rows from `row`; false at the first line it cannot
  // read the plain way.
  bool readPiece(std::string_view text, std::size_t row, std::size_t linesBefore,
                 int& largestLabel, std::vector<std::size_t>& classLines,
                 std::vector<std::string_view>& cells) {
    const std::size_t inputs = static_cast<std::size_t>(set_.inputCount);
    const bool labels = targetColumns_ == 0;
    const std::size_t targets = labels ? 0 : static_cast<std::size_t>(targetColumns_);
    std::vector<double> values(columns_);
    LineWalk walk(text);
    try {
      for (std::string_view line; walk.next(line);) {
        if (isBlank(line)) continue;
        if (!readDigitsLine(line, values.data())) {
          if (splitCells(line, delimiter_, columns_ + 1, cells) != columns_) return false;
          for (std::size_t column = 0; column < columns_; ++column)
            values[column] = numberFromText(cells[column], '.');
        }
        std::copy(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(inputs),
                  set_.inputs.begin() + static_cast<std::ptrdiff_t>(row * inputs));
        if (labels) {
          const double value = values[inputs];
          if (!(value >= 0 && value <= kMaxLabel && value == std::floor(value))) return false;
          const int label = static_cast<int>(value);
          set_.labels[row] = label;
          if (label > largestLabel) {
            largestLabel = label;
            classLines.resize(static_cast<std::size_t>(label) + 1, 0);
          }
          std::size_t& first = classLines[static_cast<std::size_t>(label)];
          if (first == 0) first = linesBefore + walk.number();
        } else {
          std::copy(values.begin() + static_cast<std::ptrdiff_t>(inputs), values.end(),
                    set_.targets.begin() + static_cast<std::ptrdiff_t>(row * targets));
        }
        ++row;
      }
    } catch (const PerceptronError&) {
      return false;
    }
    return true;
  }
 private:
  // With target columns, a header's names of them name the classes; a blank one keeps the
  // class's number.
  void keepHeaderNames(const std::vector<std::string_view>& cells, std::size_t count) {
    const auto targets = static_cast<std::size_t>(targetColumns_);
    if (targetColumns_ <= 0 || count != cells.size() || count <= targets) return;
    bool any = false;
    for (std::size_t k = count - targets; k < count; ++k) {
      headerNames_.emplace_back(cells[k]);
      any = any || !cells[k].empty();
    }
    if (!any) headerNames_.clear();
  }

  bool named() const { return !names_.empty(); }

  // A class cell: a whole number from 0 to 999, or a name. Numbers keep today's order of
  // classes, by their value; once a name appears, every class is named, the numbers seen
  // before by their digits, in the order of first appearance.
  void addLabel(std::string_view cell, std::size_t line, std::size_t column) {
    double value = 0;
    bool number = false;
    try {
      number = readCell(cell, delimiter_, value);
    } catch (const ConversionError&) {
    } catch (const FloatingPointError&) {
      number = true;
      value = -1;
    }
    if (cell.empty() ||
        (number && !(value >= 0 && value <= kMaxLabel && value == std::floor(value))))
      throw ConversionError(
          messages::exampleLabelInvalid(fileName_, countText(line), countText(column + 1), cell));
    if (number && !named()) {
      const int label = static_cast<int>(value);
      set_.labels.push_back(label);
      largestLabel_ = std::max(largestLabel_, label);
      const auto at = static_cast<std::size_t>(label);
      if (set_.classLines.size() <= at) set_.classLines.resize(at + 1, 0);
      if (set_.classLines[at] == 0) set_.classLines[at] = line;
      return;
    }
    if (!named()) nameTheNumbersSoFar();
    set_.labels.push_back(nameIndex(
        number ? integerText(static_cast<std::int32_t>(value)) : std::string(cell), line));
  }

  int nameIndex(std::string_view name, std::size_t line) {
    const auto found = names_.find(name);
    if (found != names_.end()) return found->second;
    if (set_.classNames.size() == static_cast<std::size_t>(kMaxNeurons))
      throw CountError(messages::exampleTargetsOutOfRange(fileName_, countText(kMaxNeurons + 1)));
    const int index = static_cast<int>(set_.classNames.size());
    set_.classNames.emplace_back(name);
    set_.classLines.push_back(line);
    names_.emplace(std::string(name), index);
    return index;
  }

  void nameTheNumbersSoFar() {
    const std::vector<std::size_t> lines = std::move(set_.classLines);
    set_.classLines.clear();
    std::vector<int> renamed(static_cast<std::size_t>(kMaxLabel) + 1, -1);
    for (int& label : set_.labels) {
      int& index = renamed[static_cast<std::size_t>(label)];
      if (index < 0) index = nameIndex(integerText(label), lines[static_cast<std::size_t>(label)]);
      label = index;
    }
  }

  void checkInputCount(std::size_t columns) const {
    const std::size_t targets = static_cast<std::size_t>(std::max(targetColumns_, 1));
    if (columns > targets && columns - targets > static_cast<std::size_t>(kMaxAxons))
      throw CountError(messages::exampleInputsOutOfRange(fileName_, countText(columns - targets)));
  }

  // The first data line fixes the columns; a header before it must have as many.
  void startColumns(std::size_t columns, std::size_t headerColumns, std::size_t line) {
    if (headerColumns != 0 && columns != headerColumns)
      throw CountError(messages::exampleHeaderColumnCount(
          fileName_, countText(line), countText(columns), countText(headerColumns)));
    columns_ = columns;
    const std::size_t targets = static_cast<std::size_t>(std::max(targetColumns_, 1));
    if (columns_ < targets + 1)
      throw CountError(messages::exampleFileTooFewColumns(fileName_, countText(columns_),
                                                          countText(targets + 1)));
    checkInputCount(columns_);
    if (targetColumns_ > kMaxNeurons)
      throw CountError(messages::exampleTargetsOutOfRange(fileName_, countText(targets)));
    set_.inputCount = static_cast<int>(columns_ - targets);
    set_.targetCount = targetColumns_;
    if (headerColumns != 0) set_.classNames = std::move(headerNames_);
  }

  void addRow(const std::vector<std::string_view>& cells, std::size_t line) {
    if (set_.exampleCount == kMaxExamples)
      throw CountError(messages::exampleFileTooManyRows(fileName_));
    const std::size_t inputs = static_cast<std::size_t>(set_.inputCount);
    for (std::size_t column = 0; column < columns_; ++column) {
      if (column >= inputs && targetColumns_ == 0) {
        addLabel(cells[column], line, column);
        continue;
      }
      const double value = cellValue(cells[column], line, column);
      if (column < inputs) {
        set_.inputs.push_back(value);
      } else {
        set_.targets.push_back(value);
      }
    }
    ++set_.exampleCount;
  }

  double cellValue(std::string_view cell, std::size_t line, std::size_t column) const {
    double value = 0;
    bool read = false;
    try {
      // Both failures of readCell, false and ConversionError, leave read unset and end in the same
      // message; an overflow gets its own.
      read = readCell(cell, delimiter_, value);
    } catch (const ConversionError&) {
    } catch (const FloatingPointError&) {
      throw ConversionError(
          messages::exampleCellOutOfRange(fileName_, countText(line), countText(column + 1), cell));
    }
    if (!read)
      throw ConversionError(
          messages::exampleCellNotNumber(fileName_, countText(line), countText(column + 1), cell));
    return value;
  }

  std::string fileName_;
  int targetColumns_;
  char delimiter_ = ',';
  std::size_t columns_ = 0;
  int largestLabel_ = -1;
  std::vector<std::string> headerNames_;
  std::map<std::string, int, std::less<>> names_;  // each class name's number
  ExampleSet set_;
};

}  // namespace

namespace {

// The unpacked text's room: the whole bound asked of the system at once, as address space only.
// Pages not yet written cost no memory, so the text never moves to a larger buffer while the old
// one is still held, and a stream that unpacks beyond the bound is refused holding at most the
// bound.
class UnpackRoom {
 public:
  UnpackRoom()
      : data_(static_cast<char*>(::mmap(nullptr, kLargestExampleFile, PROT_READ | PROT_WRITE,
                                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0))) {
    if (data_ == MAP_FAILED) throw std::bad_alloc();
  }
  ~UnpackRoom() { ::munmap(data_, kLargestExampleFile); }
  UnpackRoom(const UnpackRoom&) = delete;
  UnpackRoom& operator=(const UnpackRoom&) = delete;

  // False, and nothing appended, when the text would pass the bound.
  bool append(std::string_view part) {
    if (part.size() > kLargestExampleFile - size_) return false;
    std::memcpy(data_ + size_, part.data(), part.size());
    size_ += part.size();
    return true;
  }
  std::string_view text() const { return {data_, size_}; }

 private:
  char* data_;
  std::size_t size_ = 0;
};

// A file's bytes in a room of address space for the largest file and one byte more, which tells
// a file that grew past the bound while it was read. The size the file had when opened is read in
// parts on every core; whatever the file grew by after that is read on to its end.
class TextRoom {
 public:
  TextRoom()
      : data_(static_cast<char*>(::mmap(nullptr, kRoom, PROT_READ | PROT_WRITE,
                                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0))) {
    if (data_ == MAP_FAILED) throw std::bad_alloc();
  }
  ~TextRoom() { ::munmap(data_, kRoom); }
  TextRoom(const TextRoom&) = delete;
  TextRoom& operator=(const TextRoom&) = delete;

  void readFrom(FileReader& file, std::string_view fileName) {
    constexpr std::size_t kPart = std::size_t{8} << 20;
    const std::size_t opened = static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), kRoom));
    const int parts = static_cast<int>((opened + kPart - 1) / kPart);
    std::vector<std::size_t> got(static_cast<std::size_t>(parts), 0);
    forEachSlice(parts, availableCores(), [&](int begin, int end) {
      for (int k = begin; k < end; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * kPart;
        got[static_cast<std::size_t>(k)] = file.readAt(at, data_ + at, std::min(kPart, opened - at));
      }
    });
    // A file that shrank ends where the first part came short.
    size_ = 0;
    for (int k = 0; k < parts; ++k) {
      size_ += got[static_cast<std::size_t>(k)];
      if (got[static_cast<std::size_t>(k)] < std::min(kPart, opened - static_cast<std::size_t>(k) * kPart))
        return;
    }
    for (;;) {
      const std::size_t more = file.readAt(size_, data_ + size_, std::min(kPart, kRoom - size_));
      if (more == 0) break;
      size_ += more;
      if (size_ > kLargestExampleFile) throw FileError(messages::exampleFileTooLarge(fileName));
    }
  }
  std::string_view text() const { return {data_, size_}; }

 private:
  static constexpr std::size_t kRoom = kLargestExampleFile + 1;
  char* data_;
  std::size_t size_ = 0;
};

// Unpacks a gzip stream a chunk at a time into `take`, which returns false once it has seen
// enough. Files joined with cat, and those of bgzip, are several gzip members one after the
// other: each is read in turn. Zero bytes after the last one are the padding of a tape or a
// block device, which gzip -d passes over too; anything else after a member is damage, not a
// part of the set to be left out unsaid.
template <class Take>
void unpackChunks(std::string_view bytes, std::string_view fileName, Take take) {
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
    throw FileError(messages::exampleFileDamaged(fileName));
  struct End {
    z_stream& stream;
    ~End() { inflateEnd(&stream); }
  } end{stream};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  char chunk[1 << 16];
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    const int status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END)
      throw FileError(messages::exampleFileDamaged(fileName));
    if (!take(std::string_view(chunk, sizeof chunk - stream.avail_out))) return;
    if (status == Z_STREAM_END) {
      if (stream.avail_in == 0) return;
      const std::string_view rest(reinterpret_cast<const char*>(stream.next_in), stream.avail_in);
      if (rest.find_first_not_of('\0') == std::string_view::npos) return;
      if (!isGzip(rest) || inflateReset(&stream) != Z_OK)
        throw FileError(messages::exampleFileDamaged(fileName));
      continue;
    }
    if (stream.avail_in == 0 && stream.avail_out != 0)
      throw FileError(messages::exampleFileDamaged(fileName));  // cut short
  }
}

// What the file's first line holds, gathered a chunk at a time: the count of each delimiter,
// whether it holds more than blanks, and whether its end has come. A first line of millions
// of cells is refused from these counts, before the text is unpacked or split.
class FirstLineScan {
 public:
  // False once the line has ended.
  bool add(std::string_view part) {
    if (ended_) return false;
    if (!started_) {
      started_ = true;
      if (part.starts_with("\xEF\xBB\xBF")) part.remove_prefix(3);
    }
    const std::size_t end = lineEndFrom(part, 0);
    ended_ = end < part.size();
    part = part.substr(0, end);
    countDelimiters(part);
    if (!visible_) visible_ = part.find_first_not_of(" \t\"") != std::string_view::npos;
    return !ended_;
  }

  // Refuses a line of more inputs than a perceptron has axons, with the message the reader
  // would give once it had split the line. A line of nothing but blanks may be skipped as
  // blank, so it is left to the reader.
  void refuseTooWide(std::string_view fileName, int targetColumns) const {
    if (!visible_) return;
    const std::size_t cells = 1 + (tabs_ > 0 ? tabs_ : semicolons_ > 0 ? semicolons_ : commas_);
    const auto targets = static_cast<std::size_t>(std::max(targetColumns, 1));
    if (cells > targets && cells - targets > static_cast<std::size_t>(kMaxAxons))
      throw CountError(messages::exampleInputsOutOfRange(fileName, countText(cells - targets)));
  }

 private:
  // The three delimiters counted in one pass, sixteen bytes at a time with SSE2 (eight in a
  // word elsewhere): a first line of a quarter of a gibibyte is counted in a fraction of the
  // time it takes to unpack.
  void countDelimiters(std::string_view part) {
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i semicolon = _mm_set1_epi8(';');
    const __m128i comma = _mm_set1_epi8(',');
    const auto marks = [](__m128i bytes, __m128i c) {
      return bitsIn(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, c))));
    };
    for (; part.size() - at >= 16; at += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(part.data() + at));
      tabs_ += marks(bytes, tab);
      semicolons_ += marks(bytes, semicolon);
      commas_ += marks(bytes, comma);
    }
#else
    using namespace line_end_detail;
    const auto marks = [](std::uint64_t word, char c) {
      return bitsIn(zeroBytes(word ^ (kEveryByte * static_cast<unsigned char>(c))));
    };
    for (; part.size() - at >= 8; at += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, part.data() + at, 8);
      tabs_ += marks(word, '\t');
      semicolons_ += marks(word, ';');
      commas_ += marks(word, ',');
    }
#endif
    for (; at < part.size(); ++at) {
      tabs_ += part[at] == '\t';
      semicolons_ += part[at] == ';';
      commas_ += part[at] == ',';
    }
  }

  bool started_ = false;
  bool ended_ = false;
  bool visible_ = false;
  std::size_t tabs_ = 0;
  std::size_t semicolons_ = 0;
  std::size_t commas_ = 0;
};

// Whether every byte is below 128, looked at on every core for a large text: such a text is
// UTF-8 as it stands, and most sets are.
bool isAscii(std::string_view text) {
  constexpr std::size_t kSlice = std::size_t{4} << 20;
  const int slices = static_cast<int>((text.size() + kSlice - 1) / kSlice);
  std::atomic<bool> ascii{true};
  forEachSlice(slices, availableCores(), [&](int begin, int end) {
    for (int k = begin; k < end && ascii.load(std::memory_order_relaxed); ++k) {
      const std::string_view slice = text.substr(static_cast<std::size_t>(k) * kSlice, kSlice);
      std::uint64_t high = 0;
      std::size_t at = 0;
      for (; slice.size() - at >= 8; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, slice.data() + at, 8);
        high |= word;
      }
      for (; at < slice.size(); ++at) high |= static_cast<unsigned char>(slice[at]);
      if ((high & 0x8080808080808080ULL) != 0) ascii = false;
    }
  });
  return ascii;
}

ExampleSet readTable(std::string_view text, std::string_view fileName, int targetColumns) {
  std::string converted;
  if (!isAscii(text) && !isValidUtf8(text)) {
    converted = windows1251ToUtf8(text);
    text = converted;
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return TableReader(fileName, targetColumns).read(text);
}

ExampleSet parseExampleBytes(std::string_view bytes, std::string_view fileName, int targetColumns) {
  if (bytes.size() > kLargestExampleFile) throw FileError(messages::exampleFileTooLarge(fileName));
  FirstLineScan firstLine;
  if (!isGzip(bytes)) {
    firstLine.add(bytes);
    firstLine.refuseTooWide(fileName, targetColumns);
    return readTable(bytes, fileName, targetColumns);
  }
  // The first line is looked at before the text is held: unpacking stops at its end.
  std::size_t unpacked = 0;
  unpackChunks(bytes, fileName, [&](std::string_view part) {
    unpacked += part.size();
    if (unpacked > kLargestExampleFile) throw FileError(messages::exampleFileTooLarge(fileName));
    return firstLine.add(part);
  });
  firstLine.refuseTooWide(fileName, targetColumns);
  UnpackRoom room;
  unpackChunks(bytes, fileName, [&](std::string_view part) {
    if (!room.append(part)) throw FileError(messages::exampleFileTooLarge(fileName));
    return true;
  });
  return readTable(room.text(), fileName, targetColumns);
}

}  // namespace

ExampleSet parseExampleText(std::string_view bytes, std::string_view fileName, int targetColumns) {
  return parseExampleBytes(bytes, fileName, targetColumns);
}

void takeClassesOf(const ExampleSet& training, ExampleSet& test, std::string_view testFileName) {
  if (!test.hasLabels() || !training.hasLabels()) {
    if (!training.hasLabels() && !test.hasLabels()) test.classNames = training.classNames;
    return;
  }
  const bool trainingNamed = !training.classNames.empty();
  if (!trainingNamed && test.classNames.empty()) return;  // by number, as they are
  std::map<std::string_view, int, std::less<>> trainingClasses;
  for (int k = 0; k < training.targetCount; ++k)
    trainingClasses.emplace(trainingNamed ? std::string_view(training.classNames[k]) : "", k);
  std::vector<int> renamed(static_cast<std::size_t>(test.targetCount), -1);
  for (int t = 0; t < test.targetCount; ++t) {
    const auto at = static_cast<std::size_t>(t);
    const std::size_t line = at < test.classLines.size() ? test.classLines[at] : 0;
    if (line == 0) continue;  // a number no example has
    const std::string name = classNameOf(test.classNames, t);
    if (trainingNamed) {
      const auto found = trainingClasses.find(name);
      if (found != trainingClasses.end()) renamed[at] = found->second;
    } else {
      // Classes by number: a name of the test file is one only when it is a number of them.
      try {
        const double value = numberFromText(name, '.');
        if (value >= 0 && value < training.targetCount && value == std::floor(value))
          renamed[at] = static_cast<int>(value);
      } catch (const ConversionError&) {
      } catch (const FloatingPointError&) {
      }
    }
    if (renamed[at] < 0)
      throw ConversionError(messages::exampleClassUnknown(
          testFileName, integerText(static_cast<std::int32_t>(line)), name));
  }
  for (int& label : test.labels) label = renamed[static_cast<std::size_t>(label)];
  std::vector<std::size_t> lines(static_cast<std::size_t>(training.targetCount), 0);
  for (int t = 0; t < test.targetCount; ++t)
    if (renamed[static_cast<std::size_t>(t)] >= 0)
      lines[static_cast<std::size_t>(renamed[static_cast<std::size_t>(t)])] =
          test.classLines[static_cast<std::size_t>(t)];
  test.classLines = std::move(lines);
  test.targetCount = training.targetCount;
  test.classNames = training.classNames;
}

ExampleSet readExampleFile(const std::string& path, int targetColumns) {
  const std::string name = std::filesystem::path(path).filename().string();
  LineFileLimits limits;
  limits.bytes = kLargestExampleFile;
  limits.tooLarge = [](std::string_view tooLarge) {
    return messages::exampleFileTooLarge(std::filesystem::path(tooLarge).filename().string());
  };
  FileReader file(path, FinalLink::Follow, limits);
  // The bytes go straight into a room of the largest file, unpacked or not, read on every core
  // for a large file; the room is given back once the set is parsed.
  TextRoom room;
  room.readFrom(file, name);
  return parseExampleBytes(room.text(), name, targetColumns);
}

}  // namespace perceptron
