// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/vector_buffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "tests/storage/temporary_folder.h"
#include "tests/support/failure.h"
#include "tests/support/memory_text_list.h"

namespace perceptron {
namespace {

using testing::failsWith;
using testing::MemoryTextList;
using testing::readBytes;
using testing::TemporaryFolder;

// The buffer file lives in the current folder, so each test works inside its own.
class VectorBufferTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::current_path(folder.path()); }
  // Leaves the folder before its destructor removes it, so that the next test starts from a folder
  // that exists.
  void TearDown() override { std::filesystem::current_path(previous); }

  // Must be read before SetUp() changes the current folder.
  std::filesystem::path previous = std::filesystem::current_path();
  TemporaryFolder folder;
};

TEST_F(VectorBufferTest, InputSavedAndLoadedIntoResultIsEqualLineForLine) {
  // Empty lines in the middle and at the end, and one of spaces, would be lost by code that trims
  // or skips blanks.
  const MemoryTextList input = {"1,5", "", "-2", "  ", "", "текст", ""};
  MemoryTextList result = {"old", "lines", "go"};
  saveVectorBuffer(input);
  // Seven lines give seven CR LF pairs; the last pair belongs to the empty last line.
  EXPECT_EQ(readBytes("buff.txt"), "1,5\r\n\r\n-2\r\n  \r\n\r\nтекст\r\n\r\n");
  // The three old lines must be replaced, not added to.
  loadVectorBuffer(result);
  EXPECT_EQ(result.all(), input.all());
}

TEST_F(VectorBufferTest, AnEmptyListLeavesAnEmptyFileThatEmptiesTheList) {
  // No lines give no bytes. One empty line would give CR LF, so the two stay distinct.
  saveVectorBuffer(MemoryTextList{});
  EXPECT_EQ(readBytes("buff.txt"), "");
  MemoryTextList list = {"something"};
  loadVectorBuffer(list);
  EXPECT_EQ(list.lineCount(), 0);
}

TEST_F(VectorBufferTest, AMissingBufferFileLeavesTheListUnchanged) {
  MemoryTextList list = {"kept"};
  // The error must be a FileError with exactly this text, and must come before the list is
  // cleared.
  EXPECT_TRUE(failsWith<FileError>([&] { loadVectorBuffer(list); },
                                   "Cannot open file buff.txt: нет такого файла или папки"));
  EXPECT_EQ(list.all(), std::vector<std::string>{"kept"});
}

TEST_F(VectorBufferTest, ABufferThatIsAFolderFailsBothWays) {
  std::filesystem::create_directory("buff.txt");
  MemoryTextList list = {"kept"};
  EXPECT_TRUE(failsWith<FileError>([&] { saveVectorBuffer(list); },
                                   "Cannot create file buff.txt: это папка"));
  EXPECT_TRUE(failsWith<FileError>([&] { loadVectorBuffer(list); },
                                   "Cannot open file buff.txt: это папка"));
  EXPECT_EQ(list.all(), std::vector<std::string>{"kept"});
  // The failed save must not have put a file in the folder's place.
  EXPECT_TRUE(std::filesystem::is_directory("buff.txt"));
}

TEST_F(VectorBufferTest, SavingReplacesTheOldBuffer) {
  saveVectorBuffer(MemoryTextList{"first", "second", "third"});
  // The first save writes 22 bytes and this one 5, so an overwrite that did not cut the file would
  // leave old text behind.
  saveVectorBuffer(MemoryTextList{"new"});
  EXPECT_EQ(readBytes("buff.txt"), "new\r\n");
}

}  // namespace
}  // namespace perceptron
