// SPDX-License-Identifier: GPL-3.0-or-later
// Saves and loads under attack and faults: links planted under the buffer's fixed name, a
// program killed in the middle of a save, a full disk, and files beyond what a list can hold.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "storage/atomic_file_writer.h"
#include "storage/current_file.h"
#include "storage/line_file.h"
#include "storage/perceptron_file.h"
#include "storage/vector_buffer.h"
#include "tests/storage/temporary_folder.h"
#include "tests/support/failure.h"
#include "tests/support/memory_text_list.h"
#include "tests/support/state_assertions.h"
#include "tests/support/state_helpers.h"

namespace perceptron {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::failureText;
using testing::lineBufferOf;
using testing::MemoryTextList;
using testing::readBytes;
using testing::TemporaryFolder;
using testing::writeBytes;

// The buffer file lives in the current folder, so each test works inside its own.
class InOwnFolder : public ::testing::Test {
 protected:
  void SetUp() override { fs::current_path(folder.path()); }
  // Leaves the folder before its destructor deletes it. A process left in a deleted folder would
  // make current_path() throw in the next fixture.
  void TearDown() override { fs::current_path(previous); }

  // Read while the fixture is being built, before SetUp() moves into the new folder.
  fs::path previous = fs::current_path();
  TemporaryFolder folder;
};

class BufferLinkTest : public InOwnFolder {};
class BoundsTest : public InOwnFolder {};

TEST_F(BufferLinkTest, ALinkNamedBuffIsNeitherWrittenNorReadThrough) {
  const std::string victim = folder.file("thesis.prc");
  writeBytes(victim, "the thesis\r\n");
  fs::create_directory(folder.file("victim folder"));
  // An ordinary open for writing would empty the first target, fail on the second and create the
  // third, so following the link would show differently for each.
  const struct Case {
    const char* name;
    std::string pointsTo;
  } cases[] = {
      {"to a file", victim},
      {"to a folder", folder.file("victim folder")},
      {"dangling", folder.file("nowhere.txt")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_symlink(c.pointsTo, "buff.txt");
    MemoryTextList list = {"kept"};
    EXPECT_EQ(failureText([&] { saveVectorBuffer(MemoryTextList{"attack"}); }),
              "Cannot create file buff.txt: это символическая ссылка, буфер через неё не "
              "читается и не записывается");
    // Loading is refused before the list is touched, which is why "kept" must still be there.
    EXPECT_EQ(failureText([&] { loadVectorBuffer(list); }),
              "Cannot open file buff.txt: это символическая ссылка, буфер через неё не "
              "читается и не записывается");
    EXPECT_EQ(list.all(), std::vector<std::string>{"kept"});
    // Looks at the link itself. A save that replaced the link by a rename would leave the thesis
    // intact but fail here.
    EXPECT_TRUE(fs::is_symlink("buff.txt"));
    EXPECT_EQ(fs::read_symlink("buff.txt"), c.pointsTo);
    EXPECT_EQ(readBytes(victim), "the thesis\r\n");
    EXPECT_FALSE(fs::exists(folder.file("nowhere.txt")));
    // The exact listing also catches a temporary file left by the refused save.
    EXPECT_THAT(folder.entries(), ElementsAre("buff.txt", "thesis.prc", "victim folder"));
    // Removes the link and not its target. The next round could not create its link while the name
    // is taken.
    fs::remove("buff.txt");
  }
  EXPECT_TRUE(fs::is_empty(folder.file("victim folder")));
}

// The refusal belongs to the buffer's fixed name; a line file given by path is followed. Two CR LF
// endings make two lines, with no empty third one.
TEST_F(BufferLinkTest, AFileTheUserChoseIsStillReadThroughItsLink) {
  writeBytes(folder.file("real.prc"), "1\r\n2\r\n");
  fs::create_symlink(folder.file("real.prc"), folder.file("link.prc"));
  EXPECT_EQ(loadLineFile(folder.file("link.prc")).size(), 2);
}

// Runs `work` in a child process and kills it with SIGKILL where `work` says so.
void runKilled(const std::function<void()>& work) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The work must end in SIGKILL. If it returns, _exit(0) gives a normal exit status and the
    // WIFSIGNALED check fails. Returning from here instead would let the child unwind into the
    // test and delete the folder it shares with the parent.
    work();
    ::_exit(0);  // not reached when the work kills itself
  }
  int status = 0;
  // After this the child is dead and its descriptors are closed, so the folder can be examined
  // without a race.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A failed ASSERT leaves just this function; the calling test goes on with its own checks.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

// Leaves behind what a crash before commit() leaves. SIGKILL cannot be caught, so the writer's
// destructor gets no chance to tidy up.
void killedAfterWriting(const std::string& target, TemporaryFile temporary) {
  runKilled([&] {
    AtomicFileWriter writer(target, FinalLink::Follow, temporary);
    // 1 << 20 is 1048576 bytes, far more than the five bytes of the old file, so a target written
    // in place would be noticed.
    writer.write(std::string(1 << 20, 'n'));
    ::raise(SIGKILL);
  });
}

bool takesUnnamedFiles(const TemporaryFolder& folder) {
#ifdef O_TMPFILE
  // O_TMPFILE takes the folder and makes a file without a name in it, so the probe adds nothing to
  // the listing that the test checks later.
  const int probe = ::open(folder.path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  // Whatever the reason for the failure, the caller skips its test.
  if (probe < 0) return false;
  ::close(probe);
  return true;
#else
  return false;
#endif
}

TEST(KilledSaveTest, AnUnnamedTemporaryFileLeavesNothingBehind) {
  TemporaryFolder folder;
  if (!takesUnnamedFiles(folder)) GTEST_SKIP() << "this file system has no unnamed files";
  const std::string target = folder.file("work.prc");
  writeBytes(target, "old\r\n");
  // A file without a name disappears when its last descriptor closes, and the kernel closes the
  // child's descriptors at its death. No later sweep is needed.
  killedAfterWriting(target, TemporaryFile::UnnamedWherePossible);
  EXPECT_EQ(readBytes(target), "old\r\n");
  EXPECT_THAT(folder.entries(), ElementsAre("work.prc"));
}

TEST(KilledSaveTest, TheNextSaveSweepsANamedTemporaryFileOfADeadWriter) {
  TemporaryFolder folder;
  const std::string target = folder.file("work.prc");
  writeBytes(target, "old\r\n");
  killedAfterWriting(target, TemporaryFile::Named);
  EXPECT_EQ(readBytes(target), "old\r\n");
  // The target and the leftover. Without this check the test would also pass if the killed writer
  // had left nothing to sweep.
  ASSERT_EQ(folder.entries().size(), 2u);

  // A save of another file into the same folder sweeps it too.
  saveLineFile(folder.file("other.txt"), lineBufferOf({"x"}));
  EXPECT_THAT(folder.entries(), ElementsAre("other.txt", "work.prc"));
  EXPECT_EQ(readBytes(target), "old\r\n");
}

TEST(KilledSaveTest, TheSweepLeavesWhatIsNotAStaleTemporaryFileOfOurs) {
  TemporaryFolder folder;
  const std::string victim = folder.file("victim.txt");
  writeBytes(victim, "victim\r\n");
  // These three names each miss the sweep's pattern in one point: capital hex digits, another
  // ending, no leading dot.
  writeBytes(folder.file(".work.prc.0123456789ABCDEF.tmp"), "not our digits");
  writeBytes(folder.file(".work.prc.0123456789abcdef.txt"), "not our ending");
  writeBytes(folder.file("work.prc.0123456789abcdef.tmp"), "not hidden");
  // From here the names fit but the kind does not: a folder, and a link whose target must survive
  // as well.
  fs::create_directory(folder.file(".d.0123456789abcdef.tmp"));
  fs::create_symlink(victim, folder.file(".l.0123456789abcdef.tmp"));
  // A live writer's file, locked by it, and one of another user when the test may make one.
  AtomicFileWriter live(folder.file("live.prc"), FinalLink::Follow, TemporaryFile::Named);
  live.write("live\r\n");
  // Giving a file to another user needs root, so an ordinary run goes without that case.
  const bool root = ::geteuid() == 0;
  if (root) {
    writeBytes(folder.file(".foreign.0123456789abcdef.tmp"), "another user's");
    // Any owner but 0 would do, since this branch runs as user 0.
    ASSERT_EQ(::chown(folder.file(".foreign.0123456789abcdef.tmp").c_str(), 65534, 65534), 0);
  }
  // Taken after all the decoys exist, so the name of the live writer's temporary file need not be
  // known here.
  const std::vector<std::string> before = folder.entries();

  saveLineFile(folder.file("new.txt"), lineBufferOf({"new"}));
  std::vector<std::string> expected = before;
  expected.push_back("new.txt");
  // entries() returns sorted names, and "new.txt" belongs before "victim.txt", not at the end.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.entries(), expected);
  EXPECT_EQ(readBytes(victim), "victim\r\n");

  // The commit can succeed only if the sweep spared the temporary file this writer still holds.
  live.commit();
  EXPECT_EQ(readBytes(folder.file("live.prc")), "live\r\n");
}

// Kills at random moments of a whole save: the file is always the old one or the new one, and
// whatever a kill between naming and renaming the temporary file leaves, the next save sweeps.
TEST(KilledSaveTest, AFileKilledAnywhereInItsSaveIsWholeAndTheNextSaveLeavesNothing) {
  TemporaryFolder folder;
  const std::string target = folder.file("work.prc");
  const std::string oldText = "old\r\n";
  writeBytes(target, oldText);
  // Each line is 17 bytes plus CR LF, so the new text has 200000 x 19 = 3800000 bytes. The size
  // gives the kill a fair chance to land inside the save.
  const std::vector<std::string> newLines(200000, "0,123456789012345");
  std::string newText;
  for (const auto& line : newLines) newText += line + "\r\n";
  const LineBuffer lines = lineBufferOf(newLines);
  // The fixed seed repeats the same delays, from 0 to 19999 microseconds, in each run. Where a
  // kill lands still depends on the machine.
  std::mt19937 random(5);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    // An earlier round may have completed its save, so the old text is put back first.
    writeBytes(target, oldText);
    // The lines were built before the fork, so the delay is spent on the save and not on preparing
    // it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      saveLineFile(target, lines);
      ::pause();  // waits for the kill, so that every round ends the same way
      ::_exit(0);
    }
    ::usleep(static_cast<useconds_t>(random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    // Reading before the child is gone could race with its rename.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string now = readBytes(target);
    // Both outcomes are right, as the kill may come before or after the rename. A cut or mixed
    // text matches neither.
    EXPECT_TRUE(now == oldText || now == newText) << now.size() << " bytes";
    saveLineFile(folder.file("next.txt"), lineBufferOf({"next"}));
    EXPECT_THAT(folder.entries(), ElementsAre("next.txt", "work.prc"));
  }
}

TEST(KilledSaveTest, AWriterGivenUpBeforeTheRenameLeavesNoNamedFile) {
  // The unnamed file gets its name only in commit(); a failed rename removes that name again.
  TemporaryFolder folder;
  const std::string target = folder.file("target");
  AtomicFileWriter writer(target);
  writer.write("new");
  // The target did not exist when the writer was made. A folder appearing now makes the rename
  // fail, since a file cannot replace a folder.
  fs::create_directory(target);
  writeBytes(folder.file("target/inside"), "x");
  EXPECT_EQ(failureText([&] { writer.commit(); }), "Cannot create file " + target + ": это папка");
  // The writer is still alive here, so the failed commit() itself must have cleaned up, not the
  // destructor.
  EXPECT_THAT(folder.entries(), ElementsAre("target"));
}

// A small file system of our own fills up; only root may mount one.
class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    if (::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=1m") != 0)
      GTEST_SKIP() << "tmpfs cannot be mounted here";
    // TearDown() runs even after a skip in SetUp(), so it needs to know whether there is anything
    // to unmount.
    mounted = true;
  }
  void TearDown() override {
    // Runs before the folder's destructor, which could not remove a mount point. MNT_DETACH works
    // even if a file in it is still open.
    if (mounted) ::umount2(folder.path().c_str(), MNT_DETACH);
  }

  TemporaryFolder folder;
  bool mounted = false;
};

TEST_F(FullDiskTest, ASaveThatDoesNotFitSaysSoInRussianAndKeepsTheOldFile) {
  const std::string target = folder.file("work.prc");
  writeBytes(target, "old\r\n");
  // 100000 lines of 19 bytes make 1900000 bytes, more than the 1048576 the file system holds,
  // while the old file fits easily.
  const std::vector<std::string> lines(100000, "0,123456789012345");
  EXPECT_EQ(failureText([&] { saveLineFile(target, lineBufferOf(lines)); }),
            "Cannot create file " + target + ": нет места на устройстве");
  EXPECT_EQ(readBytes(target), "old\r\n");
  // The failed save has to remove its own partial file as well.
  EXPECT_THAT(folder.entries(), ElementsAre("work.prc"));
}

TEST_F(BoundsTest, OpenRefusesFilesBeyondWhatAPerceptronCanHoldAndChangesNothing) {
  const std::string huge = folder.file("huge.prc");
  writeBytes(huge, "");
  fs::resize_file(huge, kLargestFile + 1);  // sparse: costs no disk space
  const std::string lineFeeds = folder.file("line-feeds.prc");
  // A bare line feed ends a line too, so this is one line over the limit in very few bytes.
  writeBytes(lineFeeds, std::string(kMostFileLines + 1, '\n'));
  const std::string mostLines = folder.file("most-lines.prc");
  // Seven filled lines and kMostFileLines - 7 empty ones come to exactly the limit, which must
  // still open.
  writeBytes(mostLines,
             "name\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n" + std::string(kMostFileLines - 7, '\n'));
  const struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {huge, "Cannot open file " + huge + ": файл больше 256 МиБ"},
      {lineFeeds, "Cannot open file " + lineFeeds + ": в файле больше 2000000 строк"},
  };
  auto state = std::make_unique<PerceptronState>();
  testing::fillDistinctWeights(*state);
  const auto before = testing::copyOf(*state);
  CurrentFile file;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    MemoryTextList map = {"old"};
    EXPECT_EQ(failureText([&] { openPerceptronFile(*state, map, file, c.path); }), c.message);
    EXPECT_TRUE(testing::sameStoredState(*before, *state));
    // Unlike the state, the map does not keep its old line: a refused open leaves it empty.
    EXPECT_EQ(map.lineCount(), 0);
  }
  MemoryTextList map;
  // The limit is inclusive, and the same state and file objects still work after two refusals.
  openPerceptronFile(*state, map, file, mostLines);
  EXPECT_EQ(map.lineCount(), static_cast<int>(kMostFileLines));
  EXPECT_EQ(state->PerceptronName, "name");
}

TEST_F(BoundsTest, TheBufferRefusesMoreThanAVectorListHoldsAndKeepsTheList) {
  const std::string refused =
      "Буфер buff.txt не загружен. В списке может быть не больше 1000000 строк и 64 МиБ "
      "текста; список не изменён";
  const struct Case {
    const char* name;
    std::function<void()> write;
  } cases[] = {
      {"one line too many", [] { writeBytes("buff.txt", std::string(1'000'001, '\n')); }},
      {"one byte too many",
       [] {
         // 64 << 20 is 67108864 bytes. The extra 7 puts the text itself over the limit, whether or
         // not the line ending is counted.
         std::string text(64 << 20, '7');
         text += "7\r\n";
         writeBytes("buff.txt", text);
       }},
      {"a gigabyte",
       [] {
         writeBytes("buff.txt", "");
         fs::resize_file("buff.txt", 1LL << 30);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written inside the loop because the cases share one file name; each replaces the file before
    // it.
    c.write();
    MemoryTextList list = {"kept"};
    EXPECT_EQ(failureText([&] { loadVectorBuffer(list); }), refused);
    EXPECT_EQ(list.all(), std::vector<std::string>{"kept"});
  }
  // Exactly the permitted number of lines, and at one byte per line far below the limit on text.
  writeBytes("buff.txt", std::string(1'000'000, '\n'));
  MemoryTextList list;
  loadVectorBuffer(list);
  EXPECT_EQ(list.lineCount(), 1'000'000);
}

}  // namespace
}  // namespace perceptron
