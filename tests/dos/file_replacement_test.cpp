/*
 * Checks that a file is replaced as a whole or left as it was. Each test locks a file by its DOS
 * path and most then replace it inside a script run, with write and sync failures planned through
 * FailFileCall. Afterwards the exit code, the file's content and the number of entries in the
 * folder show whether the old or the new file stands and whether anything was left beside it.
 */
#include "dos/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "dos/record_file.h"
#include "hosts/script/script_host.h"
#include "support/fixtures.h"

namespace {

using hosts::RunScript;
using hosts::Script;
using hosts::ScriptResult;
using testing_support::WorkDir;

std::size_t FilesIn(const std::string& folder) {
  // Counts all entries, folders included; the empty braces are the end iterator. A count of 1
  // shows that no temporary file remained.
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(FileReplacementTest, ReplacesTheWholeFileFoundByItsDosPath) {
  WorkDir dir;
  // 246 old bytes against 3 new ones, so any rest of the old content would show.
  dir.Write("DATEN/K.DAT", std::string(82 * 3, 'o'));
  bool locked = false;
  ScriptResult r = RunScript(Script(), [&] {
    dos::FileReplacement file;
    locked = file.Lock("daten\\k.dat");
    if (locked) file.Replace("neu");
  });
  EXPECT_EQ(r.exitCode, 0) << r.report;
  EXPECT_TRUE(locked);
  EXPECT_EQ(dir.Read("DATEN/K.DAT"), "neu");
  EXPECT_EQ(FilesIn("DATEN"), 1u);
}

// A failed write or sync of the new file leaves the old one as it was and nothing beside it.
TEST(FileReplacementTest, AFailureLeavesTheOldFileAndNoNewOne) {
  struct Case {
    dos::FileCall call;
    int err;
    int code;
  } cases[] = {
      {dos::FileCall::Write, ENOSPC, 101},
      {dos::FileCall::Write, EIO, 101},
      {dos::FileCall::Sync, EIO, 101},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    dir.Write("K.DAT", "alt");
    ScriptResult r = RunScript(Script(), [&] {
      dos::FileReplacement file;
      ASSERT_TRUE(file.Lock("K.DAT"));
      // Planned after Lock, so the count starts with the calls Replace makes: the first of this
      // kind fails.
      dos::FailFileCall(c.call, 1, c.err, 2);
      file.Replace(std::string(1000, 'n'));
    });
    // Takes the planned failure back, or it could strike in a later case.
    dos::FailFileCall(c.call, 0, 0);
    EXPECT_EQ(r.exitCode, c.code);
    EXPECT_EQ(r.report, "Laufzeitfehler 101: Schreibfehler (K.DAT)");
    EXPECT_EQ(dir.Read("K.DAT"), "alt");
    EXPECT_EQ(FilesIn("."), 1u);
  }
}

// The folder is synced after the rename: until it is, the new file may not be on the disk.
TEST(FileReplacementTest, AFailedSyncOfTheFolderIsAWriteError) {
  WorkDir dir;
  dir.Write("DATEN/K.DAT", "alt");
  ScriptResult r = RunScript(Script(), [&] {
    dos::FileReplacement file;
    ASSERT_TRUE(file.Lock("DATEN\\K.DAT"));
    dos::FailFileCall(dos::FileCall::Sync, 2, EIO);  // the first is the new file's
    file.Replace("neu");
  });
  dos::FailFileCall(dos::FileCall::Sync, 0, 0);
  EXPECT_EQ(r.exitCode, 101);
  EXPECT_EQ(r.report, "Laufzeitfehler 101: Schreibfehler (DATEN\\K.DAT)");
  // The rename had already happened when the folder's sync failed, so the new content stands
  // although the program ended with 101.
  EXPECT_EQ(dir.Read("DATEN/K.DAT"), "neu");
  EXPECT_EQ(FilesIn("DATEN"), 1u);
}

TEST(FileReplacementTest, TheLockIsRefusedWhileAnotherHoldsIt) {
  WorkDir dir;
  dir.Write("K.DAT", "alt");
  int fd = open("K.DAT", O_RDONLY);
  // A flock lock belongs to the open file and not to the process, so it also shuts out a second
  // open within this same process.
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  // Both start as the opposite of what is expected, so a script that ends early cannot pass.
  bool locked[2] = {true, false};
  ScriptResult r = RunScript(Script(), [&] {
    dos::FileReplacement file;
    locked[0] = file.Lock("K.DAT");
    // Closing the only descriptor gives up the lock, and the same object can then try again.
    close(fd);
    locked[1] = file.Lock("K.DAT");
  });
  EXPECT_EQ(r.exitCode, 0) << r.report;
  EXPECT_FALSE(locked[0]);
  EXPECT_TRUE(locked[1]);
  EXPECT_EQ(dir.Read("K.DAT"), "alt");
}

TEST(FileReplacementTest, AMissingFileIsNotMade) {
  WorkDir dir;
  ScriptResult r = RunScript(Script(), [&] {
    dos::FileReplacement file;
    file.Lock("K.DAT");
  });
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists("K.DAT"));
}

}  // namespace
