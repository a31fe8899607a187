/*
 * Tests dos::RecordFile, which reads and writes files in records of a fixed size under DOS-style
 * paths. A test makes its files in a work directory, runs a body on RecordFile through RunScript,
 * and then compares exit code, report and the bytes on disk. A failing call ends the body there,
 * and its number becomes the exit code, so results leave the body through captured variables.
 * Locks are probed through separate descriptors, and write failures come from armed calls, a file
 * size limit in a child process or a full tmpfs.
 */
#include "dos/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "hosts/script/script_host.h"
#include "machine/program_end.h"
#include "support/fixtures.h"
#include "support/tmpfs.h"

namespace {

using hosts::RunScript;
using hosts::Script;
using hosts::ScriptResult;
using testing_support::Tmpfs;
using testing_support::WorkDir;

constexpr std::size_t kSize = 82;

// A record of one repeated letter, so its first byte is enough to tell which record was read.
std::string Rec(char c) { return std::string(kSize, c); }

// Reads through a stream of its own, so it shows what reached the file and not what a RecordFile
// may hold. A file that can't be opened gives an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScriptResult RunBody(const std::function<void()>& body) { return RunScript(Script(), body); }

TEST(RecordFileTest, WritesReadsSeeksAndCountsWholeRecords) {
  WorkDir dir;
  // 82 + 82 + 4 bytes: Size() must count 2 and leave the partial tail out.
  dir.Write("DATEN/F.DAT", Rec('a') + Rec('b') + "tail");
  std::string seen;
  long sizes[3] = {};
  ScriptResult r = RunBody([&] {
    dos::RecordFile f;
    f.Open("daten\\f.dat", kSize);
    EXPECT_TRUE(f.IsOpen());
    EXPECT_EQ(f.Position(), 0);
    sizes[0] = f.Size();
    char buffer[kSize];
    f.Seek(1);
    f.Read(buffer);
    // The length is given because a record carries no terminating zero.
    seen.assign(buffer, kSize);
    EXPECT_EQ(f.Position(), 2);
    std::string c = Rec('c');
    f.Write(c.data());  // over the partial tail
    sizes[1] = f.Size();
    f.Seek(1);
    // Cuts at the current position, so record 1 and those behind it go and one record is left.
    f.Truncate();
    sizes[2] = f.Size();
    EXPECT_EQ(f.Position(), 1);
    f.Close();
    EXPECT_FALSE(f.IsOpen());
  });
  EXPECT_EQ(r.exitCode, 0) << r.report;
  EXPECT_EQ(seen, Rec('b'));
  EXPECT_EQ(sizes[0], 2);
  EXPECT_EQ(sizes[1], 3);
  EXPECT_EQ(sizes[2], 1);
  EXPECT_EQ(FileBytes("DATEN/F.DAT"), Rec('a'));
}

TEST(RecordFileTest, ReadsSeeTheFileAsItsOwnWritesAndTruncationsLeftIt) {
  WorkDir dir;
  std::string bytes;
  // The letters repeat every 26 records: record 1999 is 'X' (1999 % 26 = 23) and record 1000 is
  // 'M' (1000 % 26 = 12).
  for (int i = 0; i < 2000; ++i) bytes += Rec(static_cast<char>('A' + i % 26));
  dir.Write("F.DAT", bytes);
  std::string seen;
  ScriptResult r = RunBody([&] {
    dos::RecordFile f;
    f.Open("F.DAT", kSize);
    char buffer[kSize];
    auto readAt = [&](long record) {
      f.Seek(record);
      f.Read(buffer);
      seen += buffer[0];
    };
    // Jumps forward and back between far records, so data kept from an earlier read can't pass for
    // the record asked for. This gives "ABXCM".
    for (long record : {0L, 1L, 1999L, 2L, 1000L}) readAt(record);
    std::string z = Rec('z');
    // Reads next to record 1 just before it is overwritten. The read at 98 must then give 'z' and
    // not the old 'B'.
    readAt(0);
    f.Seek(1);
    f.Write(z.data());
    readAt(1);
    readAt(1999);
    // No seek here: reading record 1999 left the position at 2000, the end of the file, so this
    // write appends.
    f.Write(z.data());
    readAt(2000);
    readAt(0);
    f.Seek(1);
    f.Truncate();
    // Record 1 was cut off, so this read ends the body with 100 and adds no letter to seen.
    readAt(1);
  });
  EXPECT_EQ(r.exitCode, 100) << "the read behind the cut";
  EXPECT_EQ(seen, "ABXCMAzXzA");
}

TEST(RecordFileTest, FailuresEndWithTheirDosNumberAndTheFileName) {
  WorkDir dir;
  dir.Write("DATEN/F.DAT", Rec('a') + "half");
  std::filesystem::create_directories("DATEN/FOLDER.DAT");
  ASSERT_EQ(mkfifo("DATEN/FIFO.DAT", 0644), 0);
  std::filesystem::create_symlink("/dev/null", "DATEN/DEVICE.DAT");
  struct Case {
    const char* what;
    std::function<void(dos::RecordFile&)> body;
    int code;
    const char* file;
  } cases[] = {
      {"missing file", [](dos::RecordFile& f) { f.Open("DATEN\\NONE.DAT", kSize); }, 2, "DATEN\\NONE.DAT"},
      {"missing folder", [](dos::RecordFile& f) { f.Open("NIRGENDS\\F.DAT", kSize); }, 3, "NIRGENDS\\F.DAT"},
      {"a folder", [](dos::RecordFile& f) { f.Open("DATEN\\FOLDER.DAT", kSize); }, 5, "DATEN\\FOLDER.DAT"},
      {"a FIFO, without waiting for a writer", [](dos::RecordFile& f) { f.Open("DATEN\\FIFO.DAT", kSize); },
       5, "DATEN\\FIFO.DAT"},
      {"a device", [](dos::RecordFile& f) { f.Open("DATEN\\DEVICE.DAT", kSize); }, 5, "DATEN\\DEVICE.DAT"},
      {"read into the partial tail",
       [](dos::RecordFile& f) {
         // Record 1 starts at byte 82, where only the 4 bytes of "half" follow. A part of a record
         // counts as a read past the end.
         char b[kSize];
         f.Open("DATEN\\F.DAT", kSize);
         f.Seek(1);
         f.Read(b);
       },
       100, "DATEN\\F.DAT"},
      {"read past the end",
       [](dos::RecordFile& f) {
         char b[kSize];
         f.Open("DATEN\\F.DAT", kSize);
         f.Seek(5);
         f.Read(b);
       },
       100, "DATEN\\F.DAT"},
      {"not open", [](dos::RecordFile& f) { f.Size(); }, 103, ""},
      {"closed twice",
       [](dos::RecordFile& f) {
         // The name outlives Close: the second Close is expected to report 103 with this path,
         // while a file never opened reports an empty name.
         f.Open("DATEN\\F.DAT", kSize);
         f.Close();
         f.Close();
       },
       103, "DATEN\\F.DAT"},
  };
  for (Case& c : cases) {
    // A fresh RecordFile for each case, so no open file or name carries over from the one before.
    ScriptResult r = RunBody([&] {
      dos::RecordFile f;
      c.body(f);
    });
    EXPECT_EQ(r.exitCode, c.code) << c.what;
    EXPECT_EQ(r.report, machine::ErrorReport(c.code, c.file)) << c.what;
  }
  EXPECT_EQ(FileBytes("DATEN/F.DAT"), Rec('a') + "half") << "nothing was written";
}

TEST(RecordFileTest, AReadOnlyFileIsRefusedWithFive) {
  WorkDir dir;
  Tmpfs disk("DISK", "64k");
  // Root is not held back by permission bits, so for root only a read-only mount makes the open
  // fail. The file has to be written before the mount is switched.
  if (geteuid() == 0) {
    if (!disk.Mounted()) GTEST_SKIP() << "root without mount rights";
    dir.Write("DISK/F.DAT", Rec('a'));
    ASSERT_TRUE(disk.MakeReadOnly());
  } else {
    dir.Write("DISK/F.DAT", Rec('a'));
    chmod("DISK/F.DAT", 0444);
  }
  ScriptResult r = RunBody([] {
    dos::RecordFile f;
    f.Open("DISK\\F.DAT", kSize);
  });
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.report, machine::ErrorReport(5, "DISK\\F.DAT"));
}

// The lock as another program sees it: flock on a descriptor of its own.
bool OthersCanLock(const char* path) {
  // A flock belongs to the open file description, so a fresh open competes with a RecordFile's
  // lock even inside the same process.
  int fd = open(path, O_RDWR);
  bool free = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
  // Closing also drops the lock just taken, so the probe leaves the file free for the next step.
  if (fd >= 0) close(fd);
  return free;
}

TEST(RecordFileTest, ALockHoldsTheFileForOneUntilItIsClosed) {
  WorkDir dir;
  dir.Write("F.DAT", Rec('a'));
  bool steps[6] = {};
  ScriptResult r = RunBody([&] {
    dos::RecordFile first, second;
    first.Open("F.DAT", kSize);
    steps[0] = first.TryLock();
    steps[1] = OthersCanLock("F.DAT");
    // Opening succeeds while the first holds the lock; only TryLock is refused.
    second.Open("F.DAT", kSize);
    steps[2] = second.TryLock();
    first.Close();
    steps[3] = OthersCanLock("F.DAT");
    steps[4] = second.TryLock();
    steps[5] = OthersCanLock("F.DAT");
    second.Close();
  });
  EXPECT_EQ(r.exitCode, 0) << r.report;
  EXPECT_TRUE(steps[0]) << "a free file is taken";
  EXPECT_FALSE(steps[1]) << "another program's flock is refused";
  EXPECT_FALSE(steps[2]) << "so is a second open of the file";
  EXPECT_TRUE(steps[3]) << "closing gives it up";
  EXPECT_TRUE(steps[4]);
  EXPECT_FALSE(steps[5]);
  EXPECT_TRUE(OthersCanLock("F.DAT"));
  EXPECT_EQ(FileBytes("F.DAT"), Rec('a'));
}

TEST(RecordFileTest, AFileHeldByAnotherProgramIsNotTaken) {
  WorkDir dir;
  dir.Write("F.DAT", Rec('a'));
  int other = open("F.DAT", O_RDWR);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  // Starts as true, so a body that ends before TryLock fails the test too.
  bool taken = true;
  ScriptResult r = RunBody([&] {
    dos::RecordFile f;
    f.Open("F.DAT", kSize);
    taken = f.TryLock();
    f.Close();
  });
  close(other);
  EXPECT_EQ(r.exitCode, 0) << r.report;
  EXPECT_FALSE(taken);
}

// Another program (an import) renamed a new file over the one opened, before the lock was taken.
TEST(RecordFileTest, AFileReplacedBeforeTheLockIsOpenedAnew) {
  WorkDir dir;
  dir.Write("F.DAT", Rec('a'));
  dir.Write("NEU.TMP", Rec('b') + Rec('c'));
  long size = 0;
  ScriptResult r = RunBody([&] {
    dos::RecordFile f;
    f.Open("F.DAT", kSize);
    // The open descriptor still refers to the old file of one record, while the name now leads to
    // the new one of two.
    std::filesystem::rename("NEU.TMP", "F.DAT");
    // A failed ASSERT inside the lambda leaves only the lambda; the checks after RunBody still
    // run.
    ASSERT_TRUE(f.TryLock());
    size = f.Size();
    f.Seek(0);
    f.Write(Rec('d').data());
    f.Close();
  });
  EXPECT_EQ(r.exitCode, 0) << r.report;
  EXPECT_EQ(size, 2) << "the file the name stands for now";
  EXPECT_EQ(FileBytes("F.DAT"), Rec('d') + Rec('c')) << "the write reaches the new file";
}

// Opened anew, the file keeps the access it was opened with: one opened for reading is not written.
TEST(RecordFileTest, AFileOpenedAnewKeepsItsAccess) {
  WorkDir dir;
  dir.Write("F.DAT", Rec('a'));
  dir.Write("NEU.TMP", Rec('b') + Rec('c'));
  ScriptResult r = RunBody([&] {
    dos::RecordFile f;
    f.Open("F.DAT", kSize, dos::Access::ReadOnly);
    std::filesystem::rename("NEU.TMP", "F.DAT");
    ASSERT_TRUE(f.TryLock());
    f.Write(Rec('d').data());
  });
  EXPECT_EQ(r.report, machine::ErrorReport(101, "F.DAT"));
  EXPECT_EQ(FileBytes("F.DAT"), Rec('b') + Rec('c'));
}

// Appends c, rewrites record 0 with d, then cuts the last record off: states ab, abc, dbc, db.
struct Steps {
  // The steps completed, which is also the index in states of the file's last finished state. It
  // stays at the failing step because the body ends there.
  int done = 0;
  void operator()() {
    dos::RecordFile f;
    f.Open("F.DAT", kSize);
    std::string c = Rec('c'), d = Rec('d');
    f.Seek(f.Size());
    f.Write(c.data());
    ++done;
    f.Seek(0);
    f.Write(d.data());
    ++done;
    f.Seek(2);
    f.Truncate();
    ++done;
    f.Close();
  }
};

TEST(RecordFileTest, AFailedWriteSyncOrTruncationLeavesTheOldOrTheNewState) {
  // states[n] is the file after n steps, so a failure in step n may leave states[n] or, where
  // allowed, states[n + 1].
  const std::string states[] = {Rec('a') + Rec('b'), Rec('a') + Rec('b') + Rec('c'),
                                Rec('d') + Rec('b') + Rec('c'), Rec('d') + Rec('b')};
  struct Case {
    dos::FileCall call;
    int nth;
    int err;
    std::size_t bytesFirst;
    int code;
    // Counted from 0. The second Write is the rewrite of record 0, so it fails in step 1 with
    // "abc" still in the file; the third Sync belongs to the truncation, step 2.
    int failingStep;
    bool oldStateOnly;  // a write that failed is taken back; after a failed sync the new bytes may stay
  } cases[] = {
      {dos::FileCall::Write, 1, ENOSPC, 3, 101, 0, true}, {dos::FileCall::Write, 1, EFBIG, 0, 101, 0, true},
      {dos::FileCall::Write, 2, EIO, 5, 101, 1, true},    {dos::FileCall::Write, 2, EROFS, 0, 5, 1, true},
      {dos::FileCall::Sync, 1, EIO, 0, 101, 0, false},    {dos::FileCall::Sync, 2, ENOSPC, 0, 101, 1, false},
      {dos::FileCall::Sync, 3, EIO, 0, 101, 2, false},    {dos::FileCall::Truncate, 1, EIO, 0, 101, 2, true},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    dir.Write("F.DAT", states[0]);
    Steps steps;
    dos::FailFileCall(c.call, c.nth, c.err, c.bytesFirst);
    // std::function would copy Steps and count in the copy; the reference lets the test read done
    // afterwards.
    ScriptResult r = RunBody(std::ref(steps));
    // Disarms the call, so neither the next case nor the last run below meets a leftover failure.
    dos::FailFileCall(c.call, 0, 0);
    std::string what = "call " + std::to_string(static_cast<int>(c.call)) + " #" + std::to_string(c.nth);
    EXPECT_EQ(r.exitCode, c.code) << what;
    EXPECT_EQ(steps.done, c.failingStep) << what;
    std::string bytes = FileBytes("F.DAT");
    if (c.oldStateOnly)
      EXPECT_EQ(bytes, states[c.failingStep]) << what;
    else
      EXPECT_TRUE(bytes == states[c.failingStep] || bytes == states[c.failingStep + 1]) << what;
  }
  WorkDir dir;
  dir.Write("F.DAT", states[0]);
  Steps steps;
  EXPECT_EQ(RunBody(std::ref(steps)).exitCode, 0);
  EXPECT_EQ(FileBytes("F.DAT"), states[3]) << "with nothing armed every step goes through";
}

// Runs the appending of one record in a child process, so a file size limit hits only it.
int AppendInChild(const std::string& dosPath, long limitBytes) {
  pid_t pid = fork();
  if (pid == 0) {
    if (limitBytes > 0) {
      // By default SIGXFSZ kills the process. Ignored, a write beyond the limit fails with EFBIG,
      // which RecordFile can then report.
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{static_cast<rlim_t>(limitBytes), static_cast<rlim_t>(limitBytes)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    ScriptResult r = RunBody([&] {
      dos::RecordFile f;
      f.Open(dosPath, kSize);
      std::string c = Rec('c');
      f.Seek(f.Size());
      f.Write(c.data());
    });
    // _exit skips the exit handlers and the unflushed output the child inherited from the test
    // process.
    _exit(r.exitCode);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which matches none of the expected codes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecordFileTest, AFileSizeLimitGivesAShortWriteThatIsTakenBack) {
  WorkDir dir;
  dir.Write("F.DAT", Rec('a') + Rec('b'));
  // The limit is 167 bytes and the file has 164, so 3 bytes of the new record fit before writing
  // fails. They must be gone again afterwards.
  EXPECT_EQ(AppendInChild("F.DAT", 2 * kSize + 3), 101);
  EXPECT_EQ(FileBytes("F.DAT"), Rec('a') + Rec('b'));
  // With 0 no limit is set, and the same append succeeds: the failure before left the file usable.
  EXPECT_EQ(AppendInChild("F.DAT", 0), 0);
  EXPECT_EQ(FileBytes("F.DAT"), Rec('a') + Rec('b') + Rec('c'));
}

TEST(RecordFileTest, AFullDiskGivesWriteErrorAndTheOldFile) {
  WorkDir dir;
  Tmpfs disk("DISK", "4k");
  if (!disk.Mounted()) GTEST_SKIP() << "needs the right to mount a tmpfs";
  std::string full;
  // 4096 / 82 gives 49 records, 4018 bytes, which leaves 78 bytes for a record of 82.
  for (std::size_t i = 0; i < 4096 / kSize; ++i) full += Rec('x');  // the next record fits in part
  dir.Write("DISK/F.DAT", full);
  EXPECT_EQ(AppendInChild("DISK\\F.DAT", 0), 101);
  EXPECT_EQ(FileBytes("DISK/F.DAT"), full);
}

}  // namespace
