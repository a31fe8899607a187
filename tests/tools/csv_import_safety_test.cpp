// veskar-csv importing beside other programs: a second import, VESKAR holding the catalogue, a
// catalogue replaced or linked, and imports ended by a signal at any moment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/fixtures.h"
#include "support/novel_files.h"
#include "tools/program_run.h"

namespace {

namespace fs = std::filesystem;
using novel_files::Numbered;
using novel_files::Record;
using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::WorkDir;

constexpr const char kBusy[] =
    " wird gerade von einem anderen Programm bearbeitet (VESKAR hat die Sammlung geöffnet, oder sie wird "
    "eben "
    "eingelesen); nichts eingelesen, bitte danach noch einmal versuchen\n";

std::string Table(int novels, const std::string& title) {
  std::string table = "Nr,Titel,Autor\r\n";
  for (int n = 1; n <= novels; ++n) table += std::to_string(n) + "," + title + ",Autorin\r\n";
  return table;
}

std::string Catalogue(int novels, const std::string& title) {
  std::string bytes;
  for (int n = 1; n <= novels; ++n) bytes += Record(title, "Autorin");
  return bytes;
}

// A program started in the background, its standard input from a pipe the test holds (closed
// at once unless kept), standard output and error into a file.
class Background {
 public:
  Background(const std::vector<std::string>& argv, const std::string& errFile, bool keepInput = false) {
    int in[2];
    if (pipe(in) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(err, 1);
      dup2(err, 2);
      close(in[1]);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      alarm(60);
      execv(args[0], args.data());
      _exit(127);
    }
    close(in[0]);
    input_ = in[1];
    if (!keepInput) CloseInput();
  }
  ~Background() {
    CloseInput();
    if (pid_ > 0 && !waited_) kill(pid_, SIGKILL), Wait();
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  void Write(const std::string& bytes) const { (void)!write(input_, bytes.data(), bytes.size()); }
  void CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
  }
  void Signal(int sig) const { kill(pid_, sig); }
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  bool waited_ = false;
};

std::vector<std::string> Leftovers(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".neu-") != std::string::npos)
      names.push_back(entry.path().filename().string());
  return names;
}

// Waits until the file holds the text; false after ten seconds.
bool WaitForText(const std::string& file, const std::string& text, const WorkDir& dir) {
  for (int i = 0; i < 1000; ++i) {
    if (dir.Read(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Waits until another process holds the lock of the file; false after ten seconds.
bool Locked(const std::string& file) {
  for (int i = 0; i < 1000; ++i) {
    int fd = open(file.c_str(), O_RDONLY);
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    if (held) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(CsvImportSafety, TheSecondOfTwoImportsSaysAnotherProgramIsWorkingOnIt) {
  WorkDir dir;
  dir.Write("KV-HEFTE.DAT", Numbered(2));
  dir.Write("b.csv", Table(1, "Zweiter"));
  Background first({CSV_PROGRAM, "import", "-", "KV-HEFTE.DAT"}, dir.Path() + "/first.txt", true);
  first.Write("Nr,Titel,Autor\r\n");
  ASSERT_TRUE(Locked("KV-HEFTE.DAT")) << "the first holds the lock while it waits for the rest of its table";
  ProgramRun second = RunProgram(CSV_PROGRAM, {"import", "b.csv", "KV-HEFTE.DAT"});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.err, std::string("KV-HEFTE.DAT") + kBusy);
  first.Write("1,Erster,Autorin\r\n");
  first.CloseInput();
  EXPECT_EQ(first.Wait(), 0) << dir.Read("first.txt");
  EXPECT_EQ(dir.Read("KV-HEFTE.DAT"), Catalogue(1, "Erster"));
}

// An import that opened the old catalogue before another replaced it must not lock the old file
// and then replace the new one, which VESKAR may have open by then: it opens the new one anew
// and finds it locked.
TEST(CsvImportSafety, AnImportHeldBetweenOpenAndLockTakesTheFileNowAtThePath) {
  WorkDir dir;
  dir.Write("KV-HEFTE.DAT", Numbered(2));
  dir.Write("a.csv", Table(3, "Spaeter"));
  dir.Write("b.csv", Table(1, "Zwischendurch"));
  Background late({"/usr/bin/strace", "-o", dir.Path() + "/trace.txt", "-e", "trace=openat,flock", "-e",
                   "inject=flock:delay_enter=1500000:when=1", CSV_PROGRAM, "import", "a.csv", "KV-HEFTE.DAT"},
                  dir.Path() + "/late.txt");
  ASSERT_TRUE(WaitForText("trace.txt", "KV-HEFTE.DAT\", O_RDWR", dir)) << dir.Read("late.txt");
  ProgramRun between = RunProgram(CSV_PROGRAM, {"import", "b.csv", "KV-HEFTE.DAT"});
  ASSERT_EQ(between.exitCode, 0) << between.err;
  int veskar = open("KV-HEFTE.DAT", O_RDWR);  // VESKAR opens the collection meanwhile
  ASSERT_EQ(flock(veskar, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(late.Wait(), 1);
  EXPECT_NE(dir.Read("late.txt").find(std::string("KV-HEFTE.DAT") + kBusy), std::string::npos)
      << dir.Read("late.txt");
  EXPECT_EQ(dir.Read("KV-HEFTE.DAT"), Catalogue(1, "Zwischendurch"));
  close(veskar);
}

TEST(CsvImportSafety, ACatalogueThatIsALinkStaysALinkAndItsTargetIsReplaced) {
  WorkDir dir;
  dir.Write("sammlung/echt/ZE-HEFTE.DAT", Numbered(2));
  fs::create_directories("DATEN");
  fs::create_symlink("../sammlung/echt/ZE-HEFTE.DAT", "DATEN/ZE-HEFTE.DAT");
  fs::create_symlink("DATEN/ZE-HEFTE.DAT", "kurz.dat");  // a link to the link
  dir.Write("t.csv", Table(2, "Neu"));
  ProgramRun run = RunProgram(CSV_PROGRAM, {"import", "t.csv", "kurz.dat"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink("kurz.dat"));
  EXPECT_TRUE(fs::is_symlink("DATEN/ZE-HEFTE.DAT"));
  EXPECT_EQ(fs::read_symlink("DATEN/ZE-HEFTE.DAT"), "../sammlung/echt/ZE-HEFTE.DAT");
  EXPECT_EQ(dir.Read("sammlung/echt/ZE-HEFTE.DAT"), Catalogue(2, "Neu"));
  EXPECT_TRUE(Leftovers("sammlung/echt").empty());
  EXPECT_TRUE(Leftovers("DATEN").empty());
}

TEST(CsvImportSafety, NewFilesLeftByAKilledImportGoWithTheNextOne) {
  WorkDir dir;
  dir.Write("DATEN/KV-HEFTE.DAT", Numbered(2));
  dir.Write("DATEN/KV-HEFTE.DAT.neu-a1B2c3", std::string(82 * 5, 'x'));
  dir.Write("DATEN/KV-HEFTE.DAT.neu-Zz9999", "");
  for (const char* kept :
       {"DATEN/KV-HEFTE.DAT.neu-meins", "DATEN/KV-HEFTE.DAT.bak", "DATEN/ZE-HEFTE.DAT.neu-a1B2c3"})
    dir.Write(kept, "behalten");
  dir.Write("t.csv", Table(1, "Neu"));
  ProgramRun run = RunProgram(CSV_PROGRAM, {"import", "t.csv", "DATEN/KV-HEFTE.DAT"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Leftovers("DATEN"),
            (std::vector<std::string>{"KV-HEFTE.DAT.neu-meins", "ZE-HEFTE.DAT.neu-a1B2c3"}))
      << "only the import's own names go";
  EXPECT_EQ(dir.Read("DATEN/KV-HEFTE.DAT.bak"), "behalten");
}

// A kill at any moment leaves the old or the new catalogue whole. SIGTERM, SIGINT and SIGHUP leave
// nothing beside it; SIGKILL cannot be held off while the new file gets its name, so what it may
// leave there goes with the next import.
TEST(CsvImportSafety, ASignalAtAnyMomentLeavesTheOldOrTheNewCatalogueAndNoOtherFile) {
  WorkDir dir;
  const std::string before = Catalogue(20000, "Alt"), after = Catalogue(20000, "Neu");
  dir.Write("t.csv", Table(20000, "Neu"));
  auto started = std::chrono::steady_clock::now();
  dir.Write("KV-HEFTE.DAT", before);
  ASSERT_EQ(RunProgram(CSV_PROGRAM, {"import", "t.csv", "KV-HEFTE.DAT"}).exitCode, 0);
  auto whole =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delay(0, whole.count() * 3 / 2);
  int changed = 0;
  for (int sig : {SIGKILL, SIGTERM, SIGINT, SIGHUP}) {
    for (int attempt = 0; attempt < 15; ++attempt) {
      dir.Write("KV-HEFTE.DAT", before);
      Background import({CSV_PROGRAM, "import", "t.csv", "KV-HEFTE.DAT"}, dir.Path() + "/out.txt");
      std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
      import.Signal(sig);
      import.Wait();
      std::string bytes = dir.Read("KV-HEFTE.DAT");
      EXPECT_TRUE(bytes == before || bytes == after) << "signal " << sig << ", seed " << seed;
      changed += bytes == after;
      if (sig != SIGKILL) {
        EXPECT_TRUE(Leftovers(".").empty()) << "signal " << sig << ", seed " << seed;
      }
    }
  }
  dir.Write("KV-HEFTE.DAT", before);
  ASSERT_EQ(RunProgram(CSV_PROGRAM, {"import", "t.csv", "KV-HEFTE.DAT"}).exitCode, 0);
  EXPECT_TRUE(Leftovers(".").empty()) << "seed " << seed;
  RecordProperty("replaced", changed);
}

}  // namespace
