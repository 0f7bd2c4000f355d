// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/npy_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"
#include "storage/atomic_file_writer.h"
#include "storage/line_file.h"

namespace perceptron {
namespace {

constexpr std::string_view kSignature = "\x93NUMPY";
// NumPy pads its header so that the data starts on a multiple of 64 bytes.
constexpr std::size_t kHeaderAlignment = 64;
// NumPy itself refuses headers longer than this unless told otherwise.
constexpr std::size_t kLongestHeader = 10000;

static_assert(std::endian::native == std::endian::little,
              "the .npy writer stores the doubles as they lie in memory");

[[noreturn]] void refuse(std::string_view file, std::string_view reason) {
  throw ConversionError(messages::npyRefused(file, reason));
}

// The header is a Python dictionary literal; only what NumPy itself writes is read: quoted keys,
// a quoted type, True or False, and a tuple of whole numbers.
class HeaderReader {
 public:
  explicit HeaderReader(std::string_view text) : text_(text) {}

  bool atEnd() {
    skipBlanks();
    return pos_ == text_.size();
  }
  bool take(char c) {
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  std::optional<std::string> quoted() {
    skipBlanks();
    if (pos_ >= text_.size() || (text_[pos_] != '\'' && text_[pos_] != '"')) return std::nullopt;
    const char quote = text_[pos_++];
    const std::size_t end = text_.find(quote, pos_);
    if (end == std::string_view::npos) return std::nullopt;
    std::string value(text_.substr(pos_, end - pos_));
    pos_ = end + 1;
    return value;
  }
  std::optional<bool> truth() {
    skipBlanks();
    for (const auto& [word, value] :
         {std::pair{std::string_view("True"), true}, std::pair{std::string_view("False"), false}}) {
      if (text_.substr(pos_, word.size()) == word) {
        pos_ += word.size();
        return value;
      }
    }
    return std::nullopt;
  }
  // The tuple's numbers and its text as written, for the message.
  std::optional<std::vector<std::uint64_t>> tuple(std::string& written) {
    skipBlanks();
    const std::size_t start = pos_;
    if (!take('(')) return std::nullopt;
    std::vector<std::uint64_t> numbers;
    while (!take(')')) {
      skipBlanks();
      std::uint64_t value = 0;
      bool digits = false;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
        if (value > (UINT64_MAX - 9) / 10) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(text_[pos_++] - '0');
        digits = true;
      }
      if (pos_ < text_.size() && text_[pos_] == 'L') ++pos_;  // written by Python 2
      if (!digits) return std::nullopt;
      numbers.push_back(value);
      if (!take(',')) {
        if (!take(')')) return std::nullopt;
        break;
      }
    }
    written = std::string(text_.substr(start, pos_ - start));
    return numbers;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                   text_[pos_] == '\t' || text_[pos_] == '\r'))
      ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

struct NpyHeader {
  std::string descr;
  bool fortranOrder = false;
  std::vector<std::uint64_t> shape;
  std::string shapeText;
};

NpyHeader parseHeader(std::string_view text, std::string_view file) {
  HeaderReader reader(text);
  NpyHeader header;
  bool haveDescr = false;
  bool haveOrder = false;
  bool haveShape = false;
  if (!reader.take('{')) refuse(file, messages::kNpyHeaderUnreadable);
  while (!reader.take('}')) {
    const std::optional<std::string> key = reader.quoted();
    if (!key || !reader.take(':')) refuse(file, messages::kNpyHeaderUnreadable);
    if (*key == "descr") {
      const std::optional<std::string> descr = reader.quoted();
      if (!descr) refuse(file, messages::kNpyHeaderUnreadable);
      header.descr = *descr;
      haveDescr = true;
    } else if (*key == "fortran_order") {
      const std::optional<bool> order = reader.truth();
      if (!order) refuse(file, messages::kNpyHeaderUnreadable);
      header.fortranOrder = *order;
      haveOrder = true;
    } else if (*key == "shape") {
      std::optional<std::vector<std::uint64_t>> shape = reader.tuple(header.shapeText);
      if (!shape) refuse(file, messages::kNpyHeaderUnreadable);
      header.shape = std::move(*shape);
      haveShape = true;
    } else {
      refuse(file, messages::kNpyHeaderUnreadable);
    }
    if (!reader.take(',')) {
      if (!reader.take('}')) refuse(file, messages::kNpyHeaderUnreadable);
      break;
    }
  }
  if (!reader.atEnd() || !haveDescr || !haveOrder || !haveShape)
    refuse(file, messages::kNpyHeaderUnreadable);
  return header;
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int k = length - 1; k >= 0; --k)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  return value;
}

std::string countText64(std::uint64_t value) { return std::to_string(value); }

template <class Float>
double cellAt(const char* data, std::size_t index, bool swap) {
  using Bits = std::conditional_t<sizeof(Float) == 8, std::uint64_t, std::uint32_t>;
  Bits bits;
  std::memcpy(&bits, data + index * sizeof(Float), sizeof(Float));
  if (swap) {
    if constexpr (sizeof(Float) == 8)
      bits = __builtin_bswap64(bits);
    else
      bits = __builtin_bswap32(bits);
  }
  return static_cast<double>(std::bit_cast<Float>(bits));
}

}  // namespace

std::string npyHeader(int rows, int columns) {
  std::string header = "{'descr': '<f8', 'fortran_order': False, 'shape': (" + integerText(rows) +
                       ", " + integerText(columns) + "), }";
  const std::size_t fixed = kSignature.size() + 4;  // signature, version, header length
  const std::size_t padded =
      (fixed + header.size() + 1 + kHeaderAlignment - 1) / kHeaderAlignment * kHeaderAlignment;
  header.append(padded - fixed - header.size() - 1, ' ');
  header += '\n';
  std::string bytes(kSignature);
  bytes += '\x01';
  bytes += '\x00';
  bytes += static_cast<char>(header.size() & 0xFF);
  bytes += static_cast<char>(header.size() >> 8);
  return bytes + header;
}

std::string npyBytes(const LayerWeights& weights) {
  std::string bytes = npyHeader(weights.neuronCount, weights.axonCount);
  const std::size_t header = bytes.size();
  const std::size_t dataBytes = weights.weights.size() * sizeof(double);
  bytes.resize(header + dataBytes);
  if (dataBytes != 0) std::memcpy(bytes.data() + header, weights.weights.data(), dataBytes);
  return bytes;
}

void saveNpyFile(const std::string& path, const WeightRows& rows) {
  AtomicFileWriter writer(path);
  writer.write(npyHeader(rows.neuronCount, rows.axonCount));
  const std::size_t rowBytes = static_cast<std::size_t>(rows.axonCount) * sizeof(double);
  // Rows that lie one after the other, as a full-width matrix's do, go out in one write.
  if (rows.stride == static_cast<std::size_t>(rows.axonCount) || rows.neuronCount <= 1) {
    writer.write(std::string_view(reinterpret_cast<const char*>(rows.first),
                                  rowBytes * static_cast<std::size_t>(rows.neuronCount)));
  } else {
    std::string data(rowBytes * static_cast<std::size_t>(rows.neuronCount), '\0');
    for (int row = 0; row < rows.neuronCount; ++row)
      std::memcpy(data.data() + static_cast<std::size_t>(row) * rowBytes, rows.row(row), rowBytes);
    writer.write(data);
  }
  writer.commit();
}

namespace {

// Where the data lies and how it is laid out, from the file's first bytes.
struct NpyLayout {
  std::size_t dataAt = 0;
  std::size_t rows = 0;
  std::size_t columns = 0;
  std::size_t cellBytes = 8;
  bool swap = false;
  bool fortranOrder = false;
  std::size_t dataBytes() const { return rows * columns * cellBytes; }
  bool plain() const { return cellBytes == 8 && !swap && !fortranOrder; }
};

// `head` is the start of the file, at least up to the end of its header where the file has one.
NpyLayout readLayout(std::string_view head, std::string_view file) {
  if (head.empty()) refuse(file, messages::kNpyEmpty);
  if (head.size() < kSignature.size() || head.substr(0, kSignature.size()) != kSignature)
    refuse(file, messages::kNpyNoSignature);
  if (head.size() < kSignature.size() + 2) refuse(file, messages::kNpyHeaderCut);
  const int major = static_cast<unsigned char>(head[6]);
  const int minor = static_cast<unsigned char>(head[7]);
  if (minor != 0 || major < 1 || major > 3)
    refuse(file, messages::npyVersion(std::to_string(major) + "." + std::to_string(minor)));
  const int lengthBytes = major == 1 ? 2 : 4;
  const std::size_t lengthAt = kSignature.size() + 2;
  if (head.size() < lengthAt + static_cast<std::size_t>(lengthBytes))
    refuse(file, messages::kNpyHeaderCut);
  const std::size_t headerLength = littleEndian(head, lengthAt, lengthBytes);
  const std::size_t headerAt = lengthAt + static_cast<std::size_t>(lengthBytes);
  if (headerLength > kLongestHeader) refuse(file, messages::kNpyHeaderUnreadable);
  if (head.size() < headerAt + headerLength) refuse(file, messages::kNpyHeaderCut);
  const NpyHeader header = parseHeader(head.substr(headerAt, headerLength), file);

  // '<' and '=' are this machine's order, '>' the other one; '|' has no order but is not
  // written for floats.
  const std::string& descr = header.descr;
  if (descr.size() != 3 || (descr[0] != '<' && descr[0] != '>' && descr[0] != '=') ||
      descr[1] != 'f' || (descr[2] != '8' && descr[2] != '4'))
    refuse(file, messages::npyType(descr));
  if (header.shape.size() != 2) refuse(file, messages::npyShape(header.shapeText));
  if (header.shape[0] > static_cast<std::uint64_t>(kMaxNeurons))
    throw CountError(messages::weightFileCounts(
        file, messages::neuronCountOutOfRange(countText64(header.shape[0]))));
  if (header.shape[1] > static_cast<std::uint64_t>(kMaxAxons))
    throw CountError(messages::weightFileCounts(
        file, messages::axonCountOutOfRange(countText64(header.shape[1]))));
  NpyLayout layout;
  layout.dataAt = headerAt + headerLength;
  layout.rows = static_cast<std::size_t>(header.shape[0]);
  layout.columns = static_cast<std::size_t>(header.shape[1]);
  layout.cellBytes = descr[2] == '8' ? 8 : 4;
  layout.swap = descr[0] == '>';
  layout.fortranOrder = header.fortranOrder;
  return layout;
}

void checkDataSize(const NpyLayout& layout, std::size_t found, std::string_view file) {
  const std::size_t expected = layout.dataBytes();
  if (found < expected)
    refuse(file, messages::npyDataCut(countText64(found), countText64(expected)));
  if (found > expected)
    refuse(file, messages::npyDataExtra(countText64(found), countText64(expected)));
}

LayerWeights emptyWeights(const NpyLayout& layout) {
  LayerWeights weights;
  weights.neuronCount = static_cast<int>(layout.rows);
  weights.axonCount = static_cast<int>(layout.columns);
  weights.weights.resize(layout.rows * layout.columns);
  return weights;
}

// Any other layout than the plain one, cell by cell into row order.
void decodeCells(const NpyLayout& layout, const char* data, LayerWeights& weights) {
  for (std::size_t row = 0; row < layout.rows; ++row) {
    for (std::size_t column = 0; column < layout.columns; ++column) {
      const std::size_t index =
          layout.fortranOrder ? column * layout.rows + row : row * layout.columns + column;
      weights.weights[row * layout.columns + column] =
          layout.cellBytes == 8 ? cellAt<double>(data, index, layout.swap)
                                : cellAt<float>(data, index, layout.swap);
    }
  }
}

// The bits of an infinity or NaN have every exponent bit set, and adding one to the exponent
// then carries into the sign bit: the result's top bit is set when any cell is not finite.
// The cells go eight at a time through the compiler's vector type, built for the widest vectors
// the processor has (chosen when the program starts): the compiler does not vectorise this loop
// by itself at the optimisation the project builds with, and at SSE2's two cells a step the look
// would take longer than reading the file.
[[gnu::target_clones("avx512f", "avx2", "default")]] std::uint64_t notFiniteBits(
    const double* cells, std::size_t count) {
  constexpr std::uint64_t kExponent = 0x7FF0000000000000;
  constexpr std::uint64_t kExponentOne = 0x0010000000000000;
  using Eight = std::uint64_t __attribute__((vector_size(64)));
  constexpr std::size_t kWidth = sizeof(Eight) / sizeof(std::uint64_t);
  Eight lanes = {};
  std::size_t k = 0;
  for (; k + kWidth <= count; k += kWidth) {
    Eight bits;
    std::memcpy(&bits, cells + k, sizeof bits);
    lanes |= (bits & kExponent) + kExponentOne;
  }
  std::uint64_t bits = 0;
  for (std::size_t lane = 0; lane < kWidth; ++lane) bits |= lanes[lane];
  for (; k < count; ++k)
    bits |= (std::bit_cast<std::uint64_t>(cells[k]) & kExponent) + kExponentOne;
  return bits >> 63;
}

// The first cell that is not finite, named by its row and column.
void refuseNotFinite(const LayerWeights& weights, std::string_view file) {
  const std::size_t columns = static_cast<std::size_t>(weights.axonCount);
  for (std::size_t k = 0; k < weights.weights.size(); ++k)
    if (!std::isfinite(weights.weights[k]))
      refuse(file,
             messages::npyNotFinite(countText64(k / columns + 1), countText64(k % columns + 1)));
}

void checkFinite(const LayerWeights& weights, std::string_view file) {
  if (notFiniteBits(weights.weights.data(), weights.weights.size()) != 0)
    refuseNotFinite(weights, file);
}

}  // namespace

LayerWeights readNpyBytes(std::string_view bytes, std::string_view file) {
  const NpyLayout layout = readLayout(bytes, file);
  checkDataSize(layout, bytes.size() - layout.dataAt, file);
  LayerWeights weights = emptyWeights(layout);
  const char* data = bytes.data() + layout.dataAt;
  if (layout.plain()) {
    if (layout.dataBytes() != 0) std::memcpy(weights.weights.data(), data, layout.dataBytes());
  } else {
    decodeCells(layout, data, weights);
  }
  checkFinite(weights, file);
  return weights;
}

LayerWeights readNpyFile(const std::string& path, std::string_view file) {
  FileReader reader(path);
  // The header comes first and is not longer than NumPy allows; the plain data is read straight
  // into the matrix that is kept.
  const std::size_t size = static_cast<std::size_t>(reader.size());
  std::string head(std::min<std::size_t>(size, kSignature.size() + 6 + kLongestHeader), '\0');
  head.resize(reader.readAt(0, head.data(), head.size()));
  const NpyLayout layout = readLayout(head, file);
  checkDataSize(layout, size - layout.dataAt, file);
  LayerWeights weights = emptyWeights(layout);
  const std::size_t expected = layout.dataBytes();
  if (layout.plain()) {
    // The data comes in pieces small enough to stay in the cache, each looked at right after it
    // was read into the matrix: one pass over the memory, as a plain read takes.
    constexpr std::size_t kPieceBytes = std::size_t{1} << 19;
    char* const data = reinterpret_cast<char*>(weights.weights.data());
    std::uint64_t notFinite = 0;
    for (std::size_t at = 0; at < expected; at += kPieceBytes) {
      const std::size_t length = std::min(kPieceBytes, expected - at);
      const std::size_t got = reader.readAt(layout.dataAt + at, data + at, length);
      if (got < length) checkDataSize(layout, at + got, file);  // the file shrank meanwhile
      notFinite |=
          notFiniteBits(weights.weights.data() + at / sizeof(double), length / sizeof(double));
    }
    if (notFinite != 0) refuseNotFinite(weights, file);
  } else {
    std::string data(expected, '\0');
    checkDataSize(layout, reader.readAt(layout.dataAt, data.data(), expected), file);
    decodeCells(layout, data.data(), weights);
    checkFinite(weights, file);
  }
  return weights;
}

}  // namespace perceptron
