// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the CR and LF characters of a block of 64 bytes lie, one bit per byte: found sixteen
// bytes at a time with SSE2, which every x86-64 processor has, else eight at a time in a 64-bit
// word. A
// perceptron file has a million short lines, and finding their ends a byte at a time would
// cost as much as reading their numbers.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace perceptron {

struct LineEndBits {
  std::uint32_t returns;  // bit i: byte i of the block is CR
  std::uint32_t feeds;    // bit i: byte i of the block is LF
};

namespace line_end_detail {
constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// The high bit set in exactly those bytes of `word` that are zero.
inline std::uint64_t zeroBytes(std::uint64_t word) {
  return ~(((word & kLowSevenBits) + kLowSevenBits) | word | kLowSevenBits);
}

// The high bits of the eight bytes gathered into the low eight bits, the first byte lowest.
inline std::uint32_t gatherHighBits(std::uint64_t marks) {
  return static_cast<std::uint32_t>(((marks >> 7) * 0x0102040810204080ULL) >> 56);
}
}  // namespace line_end_detail

// Eight bytes in a 64-bit word, on any processor.
inline LineEndBits lineEndBitsOfEight(const char* block) {
  using namespace line_end_detail;
  std::uint64_t word = 0;
  for (int i = 7; i >= 0; --i) word = (word << 8) | static_cast<unsigned char>(block[i]);
  return {gatherHighBits(zeroBytes(word ^ (kEveryByte * '\r'))),
          gatherHighBits(zeroBytes(word ^ (kEveryByte * '\n')))};
}

#if defined(__SSE2__)

inline LineEndBits lineEndBitsOfSixteen(const char* block) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  return {
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')))),
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))))};
}

#endif

// A block is 64 bytes, so that its marks fill a 64-bit word: a 20-byte line then costs a third
// of a block's work instead of a block and more.
inline constexpr std::size_t kLineEndBlock = 64;

struct LineEndMasks {
  std::uint64_t returns;  // bit i: byte i of the block is CR
  std::uint64_t feeds;    // bit i: byte i of the block is LF
};

inline LineEndMasks lineEndMasks(const char* block) {
  LineEndMasks masks{0, 0};
#if defined(__SSE2__)
  constexpr int kStep = 16;
  const auto part = lineEndBitsOfSixteen;
#else
  constexpr int kStep = 8;
  const auto part = lineEndBitsOfEight;
#endif
  for (int at = 0; at < static_cast<int>(kLineEndBlock); at += kStep) {
    const LineEndBits bits = part(block + at);
    masks.returns |= std::uint64_t{bits.returns} << at;
    masks.feeds |= std::uint64_t{bits.feeds} << at;
  }
  return masks;
}

// The bits of a block's mask. std::popcount would be a library call on processors where the
// build may not assume the instruction, so they are added up in the word itself.
inline std::size_t bitsIn(std::uint64_t mask) {
  mask -= (mask >> 1) & 0x5555555555555555ULL;
  mask = (mask & 0x3333333333333333ULL) + ((mask >> 2) & 0x3333333333333333ULL);
  mask = (mask + (mask >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<std::size_t>((mask * 0x0101010101010101ULL) >> 56);
}

// The same for the last bytes of a text, fewer than a block: zero bytes stand for the rest.
inline LineEndMasks lineEndMasksOfTail(const char* at, std::size_t count) {
  char block[kLineEndBlock] = {};
  std::memcpy(block, at, count);
  return lineEndMasks(block);
}

}  // namespace perceptron
