// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/example_file.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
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

// Empty cells count, so "1,,2" and "1,2," both give three. The cells are views into the line,
// whose text must outlive them.
void splitCells(std::string_view line, char delimiter, std::vector<std::string_view>& cells) {
  cells.clear();
  for (;;) {
    const std::size_t end = line.find(delimiter);
    cells.push_back(trimmed(line.substr(0, end)));
    if (end == std::string_view::npos) return;
    line.remove_prefix(end + 1);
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

// One cell that is not a number makes the row a header. An overflowing cell still counts as a
// number, so that addRow reports it instead of the row being skipped as a header.
bool isNumberRow(const std::vector<std::string_view>& cells, char delimiter) {
  for (const std::string_view cell : cells) {
    double ignored = 0;
    try {
      if (!readCell(cell, delimiter, ignored)) return false;
    } catch (const ConversionError&) {
      return false;
    } catch (const FloatingPointError&) {
    }
  }
  return true;
}

// Builds one ExampleSet from the lines. A targetColumns of 0 means the last column is a class
// label; a positive one means that many target columns at the end. Good for a single read, which
// moves the set out.
class TableReader {
 public:
  TableReader(std::string_view fileName, int targetColumns)
      : fileName_(fileName), targetColumns_(targetColumns) {}

  ExampleSet read(const LineBuffer& lines) {
    std::vector<std::string_view> cells;
    bool first = true;
    for (int index = 0; index < lines.size(); ++index) {
      const std::string_view line = lines[index];
      if (isBlank(line)) continue;
      // Blank lines are skipped but still counted, so messages give the line's real place in the
      // file.
      const std::size_t lineNumber = static_cast<std::size_t>(index) + 1;
      if (first) {
        first = false;
        delimiter_ = delimiterOf(line);
        splitCells(line, delimiter_, cells);
        // The first line that is not blank fixes the delimiter and the width for all later rows,
        // even when it is a header.
        startColumns(cells.size());
        if (!isNumberRow(cells, delimiter_)) continue;  // the header
      } else {
        splitCells(line, delimiter_, cells);
      }
      addRow(cells, lineNumber);
    }
    if (set_.exampleCount == 0) throw CountError(messages::exampleFileEmpty(fileName_));
    // Labels start at 0, so labels 0, 2 and 2 give three targets although 1 never occurs.
    if (targetColumns_ == 0) set_.targetCount = largestLabel_ + 1;
    return std::move(set_);
  }

 private:
  void startColumns(std::size_t columns) {
    columns_ = columns;
    // A label takes one column too: five columns leave four inputs with targetColumns 0, and three
    // with 2.
    const std::size_t targets = static_cast<std::size_t>(std::max(targetColumns_, 1));
    // At least one input is required. Checked before the subtraction below, which is unsigned and
    // would wrap.
    if (columns_ < targets + 1)
      throw CountError(messages::exampleFileTooFewColumns(fileName_, countText(columns_),
                                                          countText(targets + 1)));
    const std::size_t inputs = columns_ - targets;
    if (inputs > static_cast<std::size_t>(kMaxAxons))
      throw CountError(messages::exampleInputsOutOfRange(fileName_, countText(inputs)));
    if (targetColumns_ > kMaxNeurons)
      throw CountError(messages::exampleTargetsOutOfRange(fileName_, countText(targets)));
    set_.inputCount = static_cast<int>(inputs);
    set_.targetCount = targetColumns_;
  }

  void addRow(const std::vector<std::string_view>& cells, std::size_t line) {
    if (cells.size() != columns_)
      throw CountError(messages::exampleColumnCount(fileName_, countText(line),
                                                    countText(cells.size()), countText(columns_)));
    if (set_.exampleCount == kMaxExamples)
      throw CountError(messages::exampleFileTooManyRows(fileName_));
    const std::size_t inputs = static_cast<std::size_t>(set_.inputCount);
    for (std::size_t column = 0; column < columns_; ++column) {
      const double value = cellValue(cells[column], line, column);
      if (column < inputs) {
        // Values are stored flat, row after row: the inputs of example i start at i * inputCount.
        set_.inputs.push_back(value);
      } else if (targetColumns_ > 0) {
        set_.targets.push_back(value);
      } else {
        // The range is checked before the cast to int. 3 passes; 3.5, -1 and 1000 are refused, and
        // the negated form would refuse a NaN as well.
        if (!(value >= 0 && value <= kMaxLabel && value == std::floor(value)))
          throw ConversionError(messages::exampleLabelInvalid(
              fileName_, countText(line), countText(column + 1), cells[column]));
        const int label = static_cast<int>(value);
        set_.labels.push_back(label);
        largestLabel_ = std::max(largestLabel_, label);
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
  ExampleSet set_;
};

}  // namespace

std::string unpackedText(std::string_view bytes, std::string_view fileName) {
  if (!isGzip(bytes)) return std::string(bytes);
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
    throw FileError(messages::exampleFileDamaged(fileName));
  // The z_stream frees nothing by itself, so inflateEnd must run before the throw.
  const auto refuse = [&](std::string message) {
    inflateEnd(&stream);
    throw FileError(std::move(message));
  };
  std::string text;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  char chunk[1 << 16];
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    const int status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) refuse(messages::exampleFileDamaged(fileName));
    text.append(chunk, sizeof chunk - stream.avail_out);
    // Checked after each 64 KiB chunk, so a small archive that unpacks to a huge text is stopped
    // at most one chunk past the limit.
    if (text.size() > kLargestExampleFile) refuse(messages::exampleFileTooLarge(fileName));
    if (status == Z_STREAM_END) {
      if (stream.avail_in == 0) break;
      // Files joined with cat, and those of bgzip, are several gzip members one after the
      // other: each is read in turn. Anything else after a member is damage, not a part of the
      // set to be left out unsaid.
      const std::string_view rest(reinterpret_cast<const char*>(stream.next_in), stream.avail_in);
      // inflateReset keeps the input position, so the next round goes on with the following member
      // and appends to the same text.
      if (!isGzip(rest) || inflateReset(&stream) != Z_OK)
        refuse(messages::exampleFileDamaged(fileName));
      continue;
    }
    // Output space left over means inflate has nothing more pending. A full chunk may hide more,
    // so then the loop goes on.
    if (stream.avail_in == 0 && stream.avail_out != 0)
      refuse(messages::exampleFileDamaged(fileName));  // cut short
  }
  inflateEnd(&stream);
  return text;
}

ExampleSet parseExampleText(std::string_view bytes, std::string_view fileName, int targetColumns) {
  // The limit holds twice: here for the bytes as given, and in unpackedText for what they unpack
  // to.
  if (bytes.size() > kLargestExampleFile) throw FileError(messages::exampleFileTooLarge(fileName));
  std::string text = unpackedText(bytes, fileName);
  if (!isValidUtf8(text)) text = windows1251ToUtf8(text);
  std::string_view body = text;
  // Left in place, the byte order mark would spoil the first cell, and a first row of numbers
  // would pass for a header.
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  return TableReader(fileName, targetColumns).read(splitLines(body));
}

ExampleSet readExampleFile(const std::string& path, int targetColumns) {
  const std::string name = std::filesystem::path(path).filename().string();
  LineFileLimits limits;
  limits.bytes = kLargestExampleFile;
  // Messages name the file without its folder, here as in the parser.
  limits.tooLarge = [](std::string_view tooLarge) {
    return messages::exampleFileTooLarge(std::filesystem::path(tooLarge).filename().string());
  };
  return parseExampleText(readWholeFile(path, FinalLink::Follow, limits), name, targetColumns);
}

}  // namespace perceptron
