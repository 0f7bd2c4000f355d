// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/line_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "storage/atomic_file_writer.h"
#include "storage/line_end_bits.h"
#include "tests/storage/temporary_folder.h"
#include "tests/support/failure.h"
#include "tests/support/memory_text_list.h"

namespace perceptron {
namespace {

using ::testing::ElementsAre;
using testing::failsWith;
using testing::lineBufferOf;
using testing::readBytes;
using testing::TemporaryFolder;
using testing::writeBytes;

// Checks how text is cut into lines and how lines are loaded from and saved to disk. The splitting
// tests compare splitLines, adoptLines, adoptLinesUpTo and hasMoreLinesThan with tables or with a
// plain byte-by-byte reader, and the bit tests do the same for the masks the line ends are found
// with. linesOf turns a LineBuffer into strings so that a mismatch prints readably. The
// LineFileTest cases work on real files in a temporary folder and look at the bytes, permissions,
// links and folder entries left after a save that succeeds, fails or is given up.
std::vector<std::string> linesOf(const LineBuffer& buffer) {
  std::vector<std::string> lines;
  for (int i = 0; i < buffer.size(); ++i) lines.emplace_back(buffer[i]);
  return lines;
}

// A line end closes a line and does not open another: a lone CR LF gives one empty line, while an
// empty text gives none. A CR takes a following LF with it, but an LF does not take a following
// CR.
TEST(SplitLinesTest, EveryKindOfLineEndEndsOneLine) {
  struct Case {
    const char* name;
    // A std::string can carry NUL bytes; the case that has them passes its length, 14, since a
    // plain literal would be cut at the first one.
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty file", "", {}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF only", "a\nb\n", {"a", "b"}},
      {"CR only", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"last line without an end", "a\r\nb", {"a", "b"}},
      {"a lone line end", "\r\n", {""}},
      {"blank lines kept", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"CR CR is two ends", "a\r\rb", {"a", "", "b"}},
      {"blanks and tabs are text", " a \t\r\n", {" a \t"}},
      {"bytes next to the line-end codes are text",
       std::string("\x0B\x0C\x0E\x8A\x8D\xFF\x00\x8A\x8D\x0C\x0B\x0E\x2A\x00", 14) + "\r\nz",
       {std::string("\x0B\x0C\x0E\x8A\x8D\xFF\x00\x8A\x8D\x0C\x0B\x0E\x2A\x00", 14), "z"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linesOf(splitLines(c.text)), c.lines);
  }
}

// Lines of every length from 0 to 40 with the three kinds of end in turn, so that line ends
// fall on every position within a word and across word boundaries.
TEST(SplitLinesTest, LineEndsAtEveryOffsetAreFound) {
  const char* const ends[] = {"\r\n", "\n", "\r"};
  std::vector<std::string> lines;
  std::string text;
  for (int round = 0; round < 3; ++round) {
    // Three rounds of 41 lengths make 123 lines.
    for (int length = 0; length <= 40; ++length) {
      lines.push_back(
          std::string(static_cast<std::size_t>(length), static_cast<char>('a' + round)));
      // Shifting the choice by the round gives each length each kind of end: an empty line gets CR
      // LF, then LF, then CR. A CR followed by an empty line with LF would fuse into one pair, but
      // that does not arise: the line of 40 in round 1 ends in CR (41 % 3 = 2), and the empty line
      // after it ends in CR too.
      text += lines.back() + ends[(length + round) % 3];
    }
  }
  EXPECT_EQ(linesOf(splitLines(text)), lines);
  text.resize(text.size() - 1);  // the last line now ends without CR (or with CR alone)
  // The last line had CR LF, as (40 + 2) % 3 = 0, so one byte less leaves its CR and the count
  // stays at 123.
  EXPECT_EQ(splitLines(text).size(), static_cast<int>(lines.size()));
}

// A text as it was read knows from its index alone how long its lines are, when its line ends
// are all alike; otherwise it does not claim to.
TEST(SplitLinesTest, AlikeLineEndsGiveTheLengthsFromTheIndex) {
  const struct {
    const char* name;
    std::string text;
    // The width shared by the line ends, or nothing when widths differ or no end exists. Only the
    // width matters: CR and LF that never pair both count as 1.
    std::optional<std::size_t> endBytes;
  } cases[] = {
      {"CR LF throughout", "ab\r\n\r\nxyz\r\n", 2},
      {"CR LF, last line without an end", "ab\r\nxyz", 2},
      {"LF throughout", "ab\n\nxyz\n", 1},
      {"a pair among single ends", "ab\r\n\rxyz\n", std::nullopt},
      {"CR and LF alone, never paired", "ab\rc\nxyz\r", 1},
      {"LF CR is two ends", "a\n\rb", 1},
      {"CR LF and LF mixed", "ab\r\nc\nxyz", std::nullopt},
      {"no line end at all", "abc", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LineBuffer lines = adoptLines(c.text);
    EXPECT_EQ(lines.uniformLineEndBytes(), c.endBytes);
    if (!c.endBytes) continue;
    // The last line is left out because it may have no end to subtract. For a line ab with CR LF
    // the span is 4 bytes, and 4 - 2 gives its length of 2.
    for (int k = 0; k + 1 < lines.size(); ++k)
      EXPECT_EQ(lines.lineSpan(k) - *c.endBytes, lines[k].size()) << k;
  }
  // Lines put together one by one have no line ends in their buffer to go by.
  EXPECT_EQ(lineBufferOf({"a", "bc"}).uniformLineEndBytes(), std::nullopt);
}

// GoogleTest builds a new fixture for each test, so no test sees the files of another.
class LineFileTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
};

TEST_F(LineFileTest, SavingEndsEveryLineWithCrLf) {
  const std::string path = folder.file("lines.txt");
  saveLineFile(path, lineBufferOf({"first", "", "third"}));
  EXPECT_EQ(readBytes(path), "first\r\n\r\nthird\r\n");
  EXPECT_EQ(loadLineFile(path), lineBufferOf({"first", "", "third"}));
}

// The file has content beforehand, so a save that skipped writing because there are no lines would
// be noticed.
TEST_F(LineFileTest, NoLinesSaveAsAnEmptyFile) {
  const std::string path = folder.file("empty.txt");
  writeBytes(path, "old content\r\n");
  saveLineFile(path, LineBuffer());
  EXPECT_EQ(readBytes(path), "");
  EXPECT_TRUE(loadLineFile(path).empty());
}

TEST_F(LineFileTest, LinesLongerThanAWriteChunkSurvive) {
  const std::string path = folder.file("long.txt");
  // Three MiB in one line, with short lines on both sides to show that the order of the output
  // holds.
  const std::string longLine(3 << 20, 'x');
  saveLineFile(path, lineBufferOf({"a", longLine, "b"}));
  EXPECT_EQ(readBytes(path), "a\r\n" + longLine + "\r\nb\r\n");
}

TEST_F(LineFileTest, ManyLinesCrossingChunksSurvive) {
  const std::string path = folder.file("many.txt");
  std::vector<std::string> lines;
  std::string expected;
  for (int i = 0; i < 300000; ++i) {
    // The LL keeps the product out of int, which it would overflow: 299999 * 7919 is 2375692081.
    // The numbers have from 1 to 10 digits, so line ends do not fall at regular distances.
    lines.push_back(std::to_string(i * 7919LL));
    expected += lines.back() + "\r\n";
  }
  saveLineFile(path, lineBufferOf(lines));
  EXPECT_EQ(readBytes(path), expected);
  EXPECT_EQ(linesOf(loadLineFile(path)), lines);
}

// Lines as a reader taking one byte at a time finds them.
std::vector<std::string> linesByteByByte(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    // Pushed even when empty, since two line ends in a row enclose a blank line.
    lines.push_back(line);
    line.clear();
    // Steps over the LF of a pair, which would otherwise count as a second, empty line. The bound
    // is tested first because a CR may be the last byte.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  // Text after the last end is a line of its own; a text that finishes with a line end adds
  // nothing here.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The split, the split with a bound and the count that refuses a file before it is read on
// agree with the byte-by-byte reading, pairs across words included.
TEST(HasMoreLinesThanTest, AgreesWithTheSplit) {
  // The fixed seed repeats the same texts in each run, so a failure can be reproduced.
  std::mt19937 random(13);
  const char pieces[] = {'\r', '\n', 'a'};
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    // Up to three blocks of line ends, so that pairs and runs cross their borders.
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) text += pieces[random() % 3];
    SCOPED_TRACE(::testing::PrintToString(text));
    const std::vector<std::string> expected = linesByteByByte(text);
    // Stops at the first mismatch, because the bounds below are taken from this line count.
    ASSERT_EQ(linesOf(splitLines(text)), expected);
    const std::size_t lines = expected.size();
    // The bound is inclusive: a text of two lines does not have more than 2, but has more than 1.
    // adoptLinesUpTo follows the same rule and returns nothing once the bound is exceeded.
    EXPECT_FALSE(hasMoreLinesThan(text, lines));
    const std::optional<LineBuffer> bounded = adoptLinesUpTo(text, lines);
    ASSERT_TRUE(bounded.has_value());
    EXPECT_EQ(linesOf(*bounded), expected);
    // The count is unsigned, so for an empty text lines - 1 would wrap round to the largest value.
    if (lines > 0) {
      EXPECT_TRUE(hasMoreLinesThan(text, lines - 1));
      EXPECT_FALSE(adoptLinesUpTo(text, lines - 1).has_value());
    }
  }
}

// The line ends found sixteen bytes at a time are those found eight at a time, which is how
// processors without SSE2 find them, and a block's marks are counted right.
TEST(LineEndBitsTest, EveryWayOfScanningFindsTheSameEnds) {
  std::mt19937 random(29);
  // Besides CR, LF and a letter, the mix has bytes that differ from the two codes in a single bit,
  // such as 0x0D + 0x10 = 0x1D, and must not be marked.
  const char pieces[] = {'\r', '\n', 'a', '\0', '\x8D', '\x8A', '\xFF', '\x0D' + 0x10};
  for (int round = 0; round < 2000; ++round) {
    char block[16];
    for (char& c : block) c = pieces[random() % std::size(pieces)];
    const LineEndBits low = lineEndBitsOfEight(block);
    const LineEndBits high = lineEndBitsOfEight(block + 8);
    // Bit i stands for byte i: a CR at position 9 sets bit 9, the value 0x200.
    std::uint32_t returns = 0;
    std::uint32_t feeds = 0;
    for (int i = 0; i < 16; ++i) {
      returns |= static_cast<std::uint32_t>(block[i] == '\r') << i;
      feeds |= static_cast<std::uint32_t>(block[i] == '\n') << i;
    }
    // The second half numbers its bytes from 0 again, so its marks move up by 8: bit 1 there is
    // byte 9 of the block.
    ASSERT_EQ(low.returns | high.returns << 8, returns);
    ASSERT_EQ(low.feeds | high.feeds << 8, feeds);
#if defined(__SSE2__)
    // Compiled only where SSE2 exists; elsewhere the two halves above are what is checked.
    ASSERT_EQ(lineEndBitsOfSixteen(block).returns, returns);
    ASSERT_EQ(lineEndBitsOfSixteen(block).feeds, feeds);
#endif
  }
  for (int round = 0; round < 2000; ++round) {
    char block[kLineEndBlock];
    for (char& c : block) c = pieces[random() % std::size(pieces)];
    std::uint64_t returns = 0;
    std::uint64_t feeds = 0;
    for (std::size_t i = 0; i < kLineEndBlock; ++i) {
      // The cast comes before the shift, since a bool would be promoted to int and lose the marks
      // of the higher positions.
      returns |= static_cast<std::uint64_t>(block[i] == '\r') << i;
      feeds |= static_cast<std::uint64_t>(block[i] == '\n') << i;
    }
    ASSERT_EQ(lineEndMasks(block).returns, returns);
    ASSERT_EQ(lineEndMasks(block).feeds, feeds);
    // No byte is both CR and LF, so the two masks do not overlap and the count of their union is
    // the number of line-end bytes.
    EXPECT_EQ(bitsIn(returns | feeds), static_cast<std::size_t>(std::popcount(returns | feeds)));
    // The full word gives the highest possible count, which random blocks hardly reach.
    EXPECT_EQ(bitsIn(~0ULL), 64u);
  }
}

TEST_F(LineFileTest, UnreadablePathsReportCannotOpen) {
  const std::string pipe = folder.file("pipe");
  // Opening a pipe for reading normally waits until someone opens it for writing, so a loader that
  // did not refuse it would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string huge = folder.file("huge.txt");
  writeBytes(huge, "");
  // One byte above the limit, the smallest size that has to be refused.
  std::filesystem::resize_file(huge, kLargestFile + 1);  // sparse: costs no disk space
  const struct Case {
    const char* name;
    std::string path;
    std::string reason;
  } cases[] = {
      {"missing file", folder.file("missing.txt"), ": нет такого файла или папки"},
      {"missing folder", folder.file("no-folder/file.txt"), ": нет такого файла или папки"},
      {"a folder", folder.path().string(), ": это папка"},
      {"empty name", "", ""},
      {"named pipe without a writer", pipe, ": это не обычный файл"},
      {"endless device", "/dev/zero", ": это не обычный файл"},
      {"larger than any list", huge, ": файл больше 256 МиБ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The system's reason is part of the expected message; for the empty name nothing follows the
    // prefix.
    EXPECT_TRUE(failsWith<FileError>([&] { loadLineFile(c.path); },
                                     "Cannot open file " + c.path + c.reason));
  }
}

// Root ignores permission bits, so the failures are made with paths no one can write to.
TEST_F(LineFileTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  const std::string old = folder.file("old.txt");
  writeBytes(old, "kept\r\n");
  std::filesystem::create_directory(folder.file("a folder"));
  const struct Case {
    const char* name;
    std::string path;
    std::string reason;
  } cases[] = {
      {"folder does not exist", folder.file("missing/new.txt"), ": нет такого файла или папки"},
      {"target is a folder", folder.file("a folder"), ": это папка"},
      {"empty name", "", ""},
      {"under a plain file", old + "/inside.txt", ": часть пути не является папкой"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(failsWith<FileError>([&] { saveLineFile(c.path, lineBufferOf({"new"})); },
                                     "Cannot create file " + c.path + c.reason));
    EXPECT_EQ(readBytes(old), "kept\r\n");
    // A temporary file left behind, or a folder created for the missing path, would appear as a
    // third entry.
    EXPECT_THAT(folder.entries(), ElementsAre("a folder", "old.txt"));
  }
}

TEST_F(LineFileTest, AFolderWithoutWritePermissionKeepsItsOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes regardless of permission bits";
  const std::string locked = folder.file("locked");
  std::filesystem::create_directory(locked);
  writeBytes(locked + "/old.txt", "kept\r\n");
  // The folder can still be listed and entered, but no entry can be created or renamed in it.
  std::filesystem::permissions(locked, std::filesystem::perms(0555));
  EXPECT_THROW(saveLineFile(locked + "/old.txt", lineBufferOf({"new"})), FileError);
  // Write permission comes back before the checks, because the temporary folder cannot be emptied
  // without it.
  std::filesystem::permissions(locked, std::filesystem::perms(0755));
  EXPECT_EQ(readBytes(locked + "/old.txt"), "kept\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked),
                          std::filesystem::directory_iterator()),
            1);
}

// The folder itself is writable, and a rename needs no permission on the file it replaces, so the
// save has to respect the file's own protection.
TEST_F(LineFileTest, AWriteProtectedFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes regardless of permission bits";
  const std::string path = folder.file("protected.txt");
  writeBytes(path, "kept\r\n");
  std::filesystem::permissions(path, std::filesystem::perms(0444));
  EXPECT_THROW(saveLineFile(path, lineBufferOf({"new"})), FileError);
  EXPECT_EQ(readBytes(path), "kept\r\n");
}

TEST_F(LineFileTest, ATargetWithTheLongestNameIsSaved) {
  // 255 bytes is the usual limit for one file name, so a temporary name made by lengthening the
  // target's would fail.
  const std::string path = folder.file(std::string(255, 'n'));
  saveLineFile(path, lineBufferOf({"new"}));
  EXPECT_EQ(readBytes(path), "new\r\n");
}

TEST_F(LineFileTest, AWriterGivenUpLeavesTheOldFile) {
  const std::string path = folder.file("old.txt");
  writeBytes(path, "kept\r\n");
  {
    // The writer goes out of scope without commit(), which has to discard its text.
    AtomicFileWriter writer(path);
    writer.write("half of the new text");
  }
  EXPECT_EQ(readBytes(path), "kept\r\n");
  EXPECT_THAT(folder.entries(), ElementsAre("old.txt"));
}

TEST_F(LineFileTest, AFailedRenameRemovesTheWrittenTemporaryFile) {
  const std::string path = folder.file("target");
  AtomicFileWriter writer(path);
  writer.write("new text");
  // The folder takes the target's place after the text is written, so it is the final step in
  // commit() that fails.
  std::filesystem::create_directory(path);
  writeBytes(folder.file("target/inside.txt"), "inside");
  EXPECT_TRUE(
      failsWith<FileError>([&] { writer.commit(); }, "Cannot create file " + path + ": это папка"));
  // The writer is still alive here, so commit() has to remove the temporary file without waiting
  // for the destructor.
  EXPECT_THAT(folder.entries(), ElementsAre("target"));
  EXPECT_EQ(readBytes(folder.file("target/inside.txt")), "inside");
}

TEST_F(LineFileTest, ReplacingAFileKeepsItsPermissions) {
  const std::string path = folder.file("shared.txt");
  writeBytes(path, "old\r\n");
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  saveLineFile(path, lineBufferOf({"new"}));
  EXPECT_EQ(readBytes(path), "new\r\n");
  // The target is replaced by a new file, which would otherwise have the mode it was created with.
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

TEST_F(LineFileTest, SavingThroughALinkReplacesTheLinkedFile) {
  const std::string real = folder.file("real.txt");
  const std::string link = folder.file("link.txt");
  writeBytes(real, "old\r\n");
  std::filesystem::create_symlink(real, link);
  saveLineFile(link, lineBufferOf({"new"}));
  // Renaming over the link's own path would turn it into a plain file and leave real.txt with the
  // old text.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readBytes(real), "new\r\n");
}

}  // namespace
}  // namespace perceptron
