// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/current_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/errors.h"
#include "core/number_text.h"
#include "storage/perceptron_file.h"
#include "tests/storage/temporary_folder.h"
#include "tests/support/failure.h"
#include "tests/support/memory_text_list.h"

namespace perceptron {
namespace {

using testing::failsWith;
using testing::MemoryTextList;
using testing::readBytes;
using testing::TemporaryFolder;
using testing::writeBytes;

// Checks which file a plain Save writes to, and what the open, save and save-as commands leave
// behind when they succeed or fail. A CurrentFile carries the choice from one command to the next:
// opening or saving as records a name and its origin, and saveTarget picks the name from the
// latest of them. The command tests add a one-weight perceptron, a text list that receives the
// composed lines, and a temporary folder, then compare the bytes on disk.
TEST(SaveTargetTest, FollowsTheDialogTheFileLastCameFrom) {
  const struct Case {
    const char* name;
    void (*choose)(CurrentFile&);
    CurrentFile::Origin origin;
    std::string target;
  } cases[] = {
      {"nothing chosen yet", [](CurrentFile&) {}, CurrentFile::kNothingChosen, ""},
      {"opened", [](CurrentFile& f) { chooseFileToOpen(f, "a.prc"); }, CurrentFile::kOpenDialog,
       "a.prc"},
      {"saved as", [](CurrentFile& f) { chooseFileToSaveAs(f, "b.prc"); }, CurrentFile::kSaveDialog,
       "b.prc"},
      {"opened, then saved as",
       [](CurrentFile& f) {
         chooseFileToOpen(f, "a.prc");
         chooseFileToSaveAs(f, "b.prc");
       },
       CurrentFile::kSaveDialog, "b.prc"},
      {"saved as, then opened",
       [](CurrentFile& f) {
         chooseFileToSaveAs(f, "b.prc");
         chooseFileToOpen(f, "a.prc");
       },
       CurrentFile::kOpenDialog, "a.prc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentFile file;
    c.choose(file);
    EXPECT_EQ(file.FileOrigin, c.origin);
    EXPECT_EQ(saveTarget(file), c.target);
    EXPECT_EQ(file.CurrentFileName, c.target);
  }
}

TEST(SaveTargetTest, BothDialogsKeepTheirNames) {
  CurrentFile file;
  chooseFileToOpen(file, "opened.prc");
  chooseFileToSaveAs(file, "saved.prc");
  chooseFileToOpen(file, "opened.prc");
  // Opening again moves the save target but does not wipe the name from the other dialog.
  EXPECT_EQ(file.SaveDialogName, "saved.prc");
  EXPECT_EQ(saveTarget(file), "opened.prc");
}

class FileCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The weight 2.5 is written as "2,5" under this setting, which the expected bytes below rely
    // on.
    setDecimalSeparator(',');
    state->PerceptronName = "net";
    state->NeuronCount = 1;
    state->AxonCount = 1;
    state->Weights(1, 1) = 2.5;
  }

  // The name comes first, then four numbers that are zero in a fresh state, the neuron count, the
  // axon count and the single weight.
  static constexpr char kNetFile[] = "net\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n2,5\r\n";

  std::unique_ptr<PerceptronState> state = std::make_unique<PerceptronState>();
  MemoryTextList map;
  CurrentFile file;
  TemporaryFolder folder;
};

TEST_F(FileCommandsTest, SaveBeforeAnyFileWasChosenFailsOnTheEmptyName) {
  EXPECT_TRUE(
      failsWith<FileError>([&] { savePerceptronFile(*state, map, file); }, "Cannot create file "));
  // The text is composed before the file is created, so its eight lines are there although the
  // save failed.
  EXPECT_EQ(map.lineCount(), 8) << "the map shows the composed text";
  EXPECT_EQ(map.line(0), "net");
}

TEST_F(FileCommandsTest, SaveAfterOpenWritesBackToTheOpenedFile) {
  const std::string opened = folder.file("opened.prc");
  // Bare LF line ends and a weight of 9 make these bytes differ from what Save writes, so an
  // untouched file would be noticed.
  writeBytes(opened, "net\n0\n0\n0\n0\n1\n1\n9\n");
  openPerceptronFile(*state, map, file, opened);
  ASSERT_EQ(state->Weights(1, 1), 9);
  state->Weights(1, 1) = 2.5;
  savePerceptronFile(*state, map, file);
  EXPECT_EQ(readBytes(opened), kNetFile);
  EXPECT_EQ(file.CurrentFileName, opened);
}

TEST_F(FileCommandsTest, SaveAfterSaveAsWritesToTheFileChosenThere) {
  const std::string chosen = folder.file("chosen.prc");
  saveAsPerceptronFile(*state, map, file, chosen);
  // A new weight tells the second write from the one Save As has just made.
  state->Weights(1, 1) = -1;
  savePerceptronFile(*state, map, file);
  EXPECT_EQ(readBytes(chosen), "net\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n-1\r\n");
}

TEST_F(FileCommandsTest, AFailedOpenStillNamesTheFileForSave) {
  const std::string missing = folder.file("missing.prc");
  EXPECT_THROW(openPerceptronFile(*state, map, file, missing), FileError);
  // The name is recorded before the file is read, so the failure does not take it back.
  EXPECT_EQ(file.FileOrigin, CurrentFile::kOpenDialog);
  savePerceptronFile(*state, map, file);
  // Save creates the file that was missing, and the weight 2.5 in it shows that the failed open
  // left the state as it was.
  EXPECT_EQ(readBytes(missing), kNetFile);
}

TEST_F(FileCommandsTest, AFailedSaveAsLeavesTheOldFile) {
  const std::string old = folder.file("old.prc");
  writeBytes(old, "old\r\n");
  // A folder with the target's name cannot be opened for writing as a file.
  std::filesystem::create_directory(folder.file("folder.prc"));
  const struct Case {
    std::string target;
    // The text that follows the path in the message: "this is a folder" for the first case, "no
    // such file or folder" for the second.
    std::string reason;
  } cases[] = {{folder.file("folder.prc"), ": это папка"},
               {folder.file("no/such/folder.prc"), ": нет такого файла или папки"}};
  for (const auto& [target, reason] : cases) {
    SCOPED_TRACE(target);
    EXPECT_TRUE(failsWith<FileError>([&] { saveAsPerceptronFile(*state, map, file, target); },
                                     "Cannot create file " + target + reason));
  }
  EXPECT_EQ(readBytes(old), "old\r\n");
}

}  // namespace
}  // namespace perceptron
