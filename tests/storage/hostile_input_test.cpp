// SPDX-License-Identifier: GPL-3.0-or-later
// Files and folders that turn against the program while it reads or writes them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"
#include "storage/atomic_file_writer.h"
#include "storage/current_file.h"
#include "storage/perceptron_file.h"
#include "tests/storage/temporary_folder.h"
#include "tests/support/failure.h"
#include "tests/support/malformed_files.h"
#include "tests/support/memory_text_list.h"
#include "tests/support/state_assertions.h"

namespace perceptron {
namespace {

namespace fs = std::filesystem;
using testing::copyOf;
using ::testing::ElementsAre;
using testing::expectEachRefused;
using testing::failsWith;
using testing::fillDistinctWeights;
using testing::MalformedFile;
using testing::MemoryTextList;
using testing::ormakWithLine;
using testing::readBytes;
using testing::sameStoredState;
using testing::TemporaryFolder;
using testing::writeBytes;

// Takes the folder away in the middle of a save, or opens files with absurd value lines, and
// checks that the failure is reported in exact words. The first test writes through an
// AtomicFileWriter, makes the folder vanish and then commits; entriesOf lists what is left, in
// whatever order the system gives. The second writes malformed bytes to one path, opens them into
// a filled PerceptronState through expectEachRefused and compares the file with the bytes written.
std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// The moment between writing the temporary file and renaming it over the target.
TEST(AtomicFileWriterTest, AFolderGoneBeforeTheRenameCannotCreateTheFile) {
  const struct Case {
    const char* name;
    std::function<void(const fs::path& folder, const fs::path& elsewhere)> vanish;
  } cases[] = {
      {"removed", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); }},
      {"moved away",
       [](const fs::path& folder, const fs::path& elsewhere) { fs::rename(folder, elsewhere); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder root;
    const fs::path folder = root.path() / "work";
    const fs::path elsewhere = root.path() / "moved";
    fs::create_directory(folder);
    const std::string target = (folder / "old.prc").string();
    writeBytes(target, "kept\r\n");

    // The writer is created and given its text while the folder still stands, so the failure has
    // to come from commit().
    AtomicFileWriter writer(target);
    writer.write("new text\r\n");
    c.vanish(folder, elsewhere);
    // The message names the target the caller asked for, not the temporary file.
    EXPECT_TRUE(failsWith<FileError>(
        [&] { writer.commit(); }, "Cannot create file " + target + ": нет такого файла или папки"));
    // Recreating the missing folder would make the commit succeed at a path that has been taken
    // away.
    EXPECT_FALSE(fs::exists(folder));
    // A moved folder keeps the old file and nothing else: the temporary file went with it.
    if (fs::exists(elsewhere)) {
      EXPECT_EQ(readBytes((elsewhere / "old.prc").string()), "kept\r\n");
      EXPECT_THAT(entriesOf(elsewhere), ElementsAre("old.prc"));
    }
  }
}

// A value line is read as the list shows it, at most 4096 characters, and a NUL byte in it
// cannot cut the message short.
TEST(PerceptronFileHostileTest, ValueLinesNoUserWritesAreClearlyRefused) {
  // U+FFFD in UTF-8, which stands in the message where the line has a NUL.
  const std::string kReplacement = "\xEF\xBF\xBD";
  // ormakWithLine counts lines from 0: 1 is the delay, 4 the accuracy, 5 the neuron count, 7 and 8
  // the weights. Texts with a NUL are given their length, such as 5 for the weight, because a
  // std::string made from a plain literal would stop at the NUL.
  const MalformedFile cases[] = {
      {"a megabyte of nines as the delay", ormakWithLine(1, std::string(1 << 20, '9')),
       "Floating point overflow"},
      {"a megabyte of letters as the accuracy", ormakWithLine(4, std::string(1 << 20, 'x')),
       "'" + std::string(4096, 'x') + "' is not a valid floating point value"},
      {"a megabyte of Cyrillic letters as a weight",
       ormakWithLine(8,
                     [] {
                       std::string text;
                       while (text.size() < (1 << 20)) text += "я";
                       return text;
                     }()),
       [] {
         std::string text;
         // The limit counts characters, not bytes: 4096 letters of two UTF-8 bytes each make 8192
         // bytes between the quotes.
         for (int i = 0; i < 4096; ++i) text += "я";
         return "'" + text + "' is not a valid floating point value";
       }()},
      {"NUL inside a weight", ormakWithLine(7, std::string("0,5\0x", 5)),
       "'0,5" + kReplacement + "x' is not a valid floating point value"},
      {"NUL after the neuron count", ormakWithLine(5, std::string("1\0", 2)),
       "'1" + kReplacement + "' is not a valid integer value"},
  };
  setDecimalSeparator(',');
  TemporaryFolder folder;
  auto state = std::make_unique<PerceptronState>();
  // Distinct weights make a partly stored file show up as a difference.
  fillDistinctWeights(*state);
  state->PerceptronName = "before";
  MemoryTextList map;
  CurrentFile file;
  const std::string path = folder.file("hostile.prc");
  expectEachRefused(
      cases, *state,
      [&](const MalformedFile& c) {
        writeBytes(path, c.bytes);
        openPerceptronFile(*state, map, file, path);
      },
      [&](const MalformedFile& c) { EXPECT_EQ(readBytes(path), c.bytes); });
}

}  // namespace
}  // namespace perceptron
