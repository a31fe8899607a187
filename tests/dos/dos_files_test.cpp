/*
 * Checks how documents are opened: a regular file gives a descriptor, anything else an error
 * number at once, and reading such a path through ReadFileInPieces ends the program with that
 * number and a report. The files, FIFOs and links are made under relative paths, so the WorkDir
 * must exist first and be the current directory.
 */
#include "dos/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "hosts/script/script_host.h"
#include "machine/program_end.h"
#include "support/fixtures.h"

namespace {

using hosts::RunScript;
using hosts::Script;
using hosts::ScriptResult;
using testing_support::WorkDir;

// Only a regular file is a document or a record file; a FIFO without a writer must not hold
// the program, so every case here ends at once.
TEST(DosFilesTest, OnlyARegularFileOpensAndNothingElseIsWaitedOn) {
  WorkDir dir;
  dir.Write("DATEN/TEXT.TXT", "Zeile\r\n");
  std::filesystem::create_directories("DATEN/ORDNER.TXT");
  ASSERT_EQ(mkfifo("DATEN/FIFO.TXT", 0644), 0);
  // The link itself leads to a device, so the check has to look at what it points to. /dev/zero
  // has no end, and reading it as a document would not stop.
  std::filesystem::create_symlink("/dev/zero", "DATEN/GERAET.TXT");
  struct Case {
    const char* path;
    int flags;
    int error;  // 0: it opens
  } cases[] = {
      {"DATEN/TEXT.TXT", O_RDONLY, 0},   {"DATEN/TEXT.TXT", O_RDWR, 0},    {"DATEN/ORDNER.TXT", O_RDONLY, 5},
      {"DATEN/ORDNER.TXT", O_RDWR, 5},   {"DATEN/FIFO.TXT", O_RDONLY, 5},  {"DATEN/FIFO.TXT", O_RDWR, 5},
      {"DATEN/GERAET.TXT", O_RDONLY, 5}, {"DATEN/FEHLT.TXT", O_RDONLY, 2}, {"FEHLT/TEXT.TXT", O_RDONLY, 3},
  };
  for (const Case& c : cases) {
    int error = 0;
    int fd = dos::OpenRegularFile(c.path, c.flags, error);
    // The error number counts only when no descriptor came back; a successful open is compared as
    // 0.
    EXPECT_EQ(fd < 0 ? error : 0, c.error) << c.path << " " << c.flags;
    if (fd < 0) continue;
    // The descriptor must not be left non-blocking, or later reads and writes could return early.
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "an opened file blocks as usual";
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "no child inherits it";
    close(fd);
  }
}

TEST(DosFilesTest, ReadingADocumentThatIsNoFileEndsWithFive) {
  WorkDir dir;
  ASSERT_EQ(mkfifo("HILFE.TXT", 0644), 0);
  std::filesystem::create_symlink("/dev/zero", "CREDITS.TXT");
  dir.Write("TEXT.TXT", "Zeile\r\n");
  for (const char* name : {"HILFE.TXT", "CREDITS.TXT"}) {
    // The script host turns the program's end into a result, so exit code and report can be
    // checked here without ending the test.
    ScriptResult r =
        RunScript(Script(), [name] { dos::ReadFileInPieces(name, [](std::string_view) { return true; }); });
    EXPECT_EQ(r.exitCode, 5) << name;
    EXPECT_EQ(r.report, machine::ErrorReport(5, name));
  }
  std::string bytes;
  ScriptResult r = RunScript(Script(), [&] {
    // The lower-case name must find TEXT.TXT. The pieces are joined, so the test does not depend
    // on their size.
    dos::ReadFileInPieces("text.txt", [&bytes](std::string_view piece) {
      bytes.append(piece);
      return true;
    });
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(bytes, "Zeile\r\n");
}

}  // namespace
