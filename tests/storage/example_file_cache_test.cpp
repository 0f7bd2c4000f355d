// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/example_file_cache.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/messages.h"
#include "tests/storage/temporary_folder.h"
#include "tests/support/failure.h"

namespace perceptron {
namespace {

void write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A file is read once; other target columns parse the same bytes again, and the file is read
// again only once it changed on disk or another file is asked for.
TEST(ExampleFileCache, ReadsAFileOnceAndParsesItPerTargetColumns) {
  testing::TemporaryFolder folder;
  const std::string path = folder.file("set.csv");
  write(path, "a,b,c\n0,1,1\n1,0,0\n");
  ExampleFileCache cache;
  const ExampleSet& labelled = cache.set(path, 0);
  EXPECT_EQ(labelled.inputCount, 2);
  EXPECT_TRUE(labelled.hasLabels());
  EXPECT_EQ(cache.set(path, 0).size(), 2u);
  EXPECT_EQ(cache.reads(), 1);
  EXPECT_EQ(cache.parses(), 1);

  const ExampleSet& targets = cache.set(path, 2);
  EXPECT_EQ(targets.inputCount, 1);
  EXPECT_EQ(targets.targetCount, 2);
  EXPECT_EQ(cache.reads(), 1);
  EXPECT_EQ(cache.parses(), 2);

  // Changed on disk: another size and a later time.
  write(path, "a,b,c\n0,1,1\n1,0,0\n1,1,0\n");
  std::filesystem::last_write_time(
      path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  EXPECT_EQ(cache.set(path, 2).size(), 3u);
  EXPECT_EQ(cache.reads(), 2);

  const std::string other = folder.file("other.csv");
  write(other, "x,y\n5,0\n");
  EXPECT_EQ(cache.set(other, 0).size(), 1u);
  EXPECT_EQ(cache.reads(), 3);
}

// A failure is the reader's own, and the next call tries again.
TEST(ExampleFileCache, AFailureIsTheReadersAndIsNotKept) {
  testing::TemporaryFolder folder;
  const std::string path = folder.file("bad.csv");
  write(path, "a,b\nx,0\n");
  ExampleFileCache cache;
  EXPECT_TRUE(testing::failsWith([&] { cache.set(path, 0); },
                                 messages::exampleCellNotNumber("bad.csv", "2", "1", "x")));
  write(path, "a,b\n0,1\n");
  std::filesystem::last_write_time(
      path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  EXPECT_EQ(cache.set(path, 0).size(), 1u);
  EXPECT_THROW(cache.set(folder.file("missing.csv"), 0), PerceptronError);
}

}  // namespace
}  // namespace perceptron
