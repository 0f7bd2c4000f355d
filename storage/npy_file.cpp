// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/npy_file.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/perceptron_state.h"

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
    for (const auto& [word, value] : {std::pair{std::string_view("True"), true},
                                      std::pair{std::string_view("False"), false}}) {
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

std::string npyBytes(const LayerWeights& weights) {
  std::string header = "{'descr': '<f8', 'fortran_order': False, 'shape': (" +
                       integerText(weights.neuronCount) + ", " + integerText(weights.axonCount) +
                       "), }";
  const std::size_t fixed = kSignature.size() + 4;  // signature, version, header length
  const std::size_t padded =
      (fixed + header.size() + 1 + kHeaderAlignment - 1) / kHeaderAlignment * kHeaderAlignment;
  header.append(padded - fixed - header.size() - 1, ' ');
  header += '\n';

  const std::size_t dataBytes = weights.weights.size() * sizeof(double);
  std::string bytes;
  bytes.reserve(padded + dataBytes);
  bytes += kSignature;
  bytes += '\x01';
  bytes += '\x00';
  bytes += static_cast<char>(header.size() & 0xFF);
  bytes += static_cast<char>(header.size() >> 8);
  bytes += header;
  bytes.resize(padded + dataBytes);
  if (dataBytes != 0) std::memcpy(bytes.data() + padded, weights.weights.data(), dataBytes);
  return bytes;
}

LayerWeights readNpyBytes(std::string_view bytes, std::string_view file) {
  if (bytes.size() < kSignature.size() || bytes.substr(0, kSignature.size()) != kSignature)
    refuse(file, messages::kNpyNoSignature);
  if (bytes.size() < kSignature.size() + 2) refuse(file, messages::kNpyHeaderCut);
  const int major = static_cast<unsigned char>(bytes[6]);
  const int minor = static_cast<unsigned char>(bytes[7]);
  if (minor != 0 || major < 1 || major > 3)
    refuse(file, messages::npyVersion(std::to_string(major) + "." + std::to_string(minor)));
  const int lengthBytes = major == 1 ? 2 : 4;
  const std::size_t lengthAt = kSignature.size() + 2;
  if (bytes.size() < lengthAt + static_cast<std::size_t>(lengthBytes))
    refuse(file, messages::kNpyHeaderCut);
  const std::size_t headerLength = littleEndian(bytes, lengthAt, lengthBytes);
  const std::size_t headerAt = lengthAt + static_cast<std::size_t>(lengthBytes);
  if (headerLength > kLongestHeader) refuse(file, messages::kNpyHeaderUnreadable);
  if (bytes.size() < headerAt + headerLength) refuse(file, messages::kNpyHeaderCut);
  const NpyHeader header = parseHeader(bytes.substr(headerAt, headerLength), file);

  // '<' and '=' are this machine's order, '>' the other one; '|' has no order but is not
  // written for floats.
  const std::string& descr = header.descr;
  if (descr.size() != 3 || (descr[0] != '<' && descr[0] != '>' && descr[0] != '=') ||
      descr[1] != 'f' || (descr[2] != '8' && descr[2] != '4'))
    refuse(file, messages::npyType(descr));
  const bool swap = descr[0] == '>';
  const std::size_t cellBytes = descr[2] == '8' ? 8 : 4;

  if (header.shape.size() != 2) refuse(file, messages::npyShape(header.shapeText));
  const std::uint64_t rows = header.shape[0];
  const std::uint64_t columns = header.shape[1];
  if (rows > kMaxNeurons)
    throw CountError(messages::weightFileCounts(
        file, messages::neuronCountOutOfRange(countText64(rows))));
  if (columns > kMaxAxons)
    throw CountError(messages::weightFileCounts(
        file, messages::axonCountOutOfRange(countText64(columns))));

  const std::size_t cells = static_cast<std::size_t>(rows * columns);
  const std::size_t expected = cells * cellBytes;
  const std::size_t found = bytes.size() - headerAt - headerLength;
  if (found < expected)
    refuse(file, messages::npyDataCut(countText64(found), countText64(expected)));
  if (found > expected)
    refuse(file, messages::npyDataExtra(countText64(found), countText64(expected)));

  LayerWeights weights;
  weights.neuronCount = static_cast<int>(rows);
  weights.axonCount = static_cast<int>(columns);
  weights.weights.resize(cells);
  const char* data = bytes.data() + headerAt + headerLength;
  const bool plain = cellBytes == 8 && !swap && !header.fortranOrder;
  if (plain) {
    if (cells != 0) std::memcpy(weights.weights.data(), data, expected);
  } else {
    for (std::size_t row = 0; row < rows; ++row) {
      for (std::size_t column = 0; column < columns; ++column) {
        const std::size_t index =
            header.fortranOrder ? column * rows + row : row * columns + column;
        weights.weights[row * columns + column] = cellBytes == 8
                                                      ? cellAt<double>(data, index, swap)
                                                      : cellAt<float>(data, index, swap);
      }
    }
  }
  for (std::size_t k = 0; k < cells; ++k) {
    if (!std::isfinite(weights.weights[k]))
      refuse(file, messages::npyNotFinite(countText64(k / columns + 1),
                                          countText64(k % columns + 1)));
  }
  return weights;
}

}  // namespace perceptron
