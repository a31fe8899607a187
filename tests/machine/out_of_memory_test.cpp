// An exhausted heap ends the program with the 203 report, wherever the allocation failed.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "machine/host.h"
#include "machine/program_end.h"

namespace {

// Set by NoteExit in the child and read by EndingHost::End, which thereby knows whether the exit
// handlers ran first.
bool exitHandlerRan = false;

void NoteExit() { exitHandlerRan = true; }

// Ends as the terminal host does, with the process; the report goes to the parent.
class EndingHost : public machine::Host {
 public:
  explicit EndingHost(int reportFd) : reportFd_(reportFd) {}
  bool KeyReady() override { return false; }
  std::uint16_t KeyWait() override { return 0; }
  void MouseEvent() override {}
  machine::ClockReading Clock() override { return {}; }
  void ToneOn(int) override {}
  void ToneOff() override {}
  void Pause(int) override {}
  int Exec(std::string_view, std::string_view) override { return 0; }
  [[noreturn]] void End(int code, const std::string& report) override {
    ssize_t written = write(reportFd_, report.data(), report.size());
    (void)written;
    // 99 tells the parent that the end came without the exit handlers. _exit leaves at once and
    // runs no further cleanup on the exhausted heap.
    _exit(exitHandlerRan ? code : 99);
  }

 private:
  int reportFd_;
};

// Reads the process's present size from Linux's status file, which gives it in kB: 5000 kB become
// 5120000 bytes. 0 if the line is not found.
long AddressSpaceBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmSize:")) return std::stol(line.substr(7)) * 1024;
  return 0;
}

// The exit code stays -1 if no pipe could be made.
struct Outcome {
  int exitCode = -1;
  std::string report;
};

// Runs the allocations in a child whose address space ends 64 MB above what it already holds.
Outcome RunOutOfMemory(const std::function<void()>& allocate) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  // The limit and the installed host would stay with the process, so a child takes them and the
  // test goes on unharmed.
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    rlim_t bytes = static_cast<rlim_t>(AddressSpaceBytes()) + (64 << 20);
    rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
    EndingHost host(pipeFds[1]);
    machine::InstallHost(&host);
    machine::EndWhenHeapRunsOut();
    machine::ExitProc = NoteExit;
    // An exception that gets this far is swallowed, so it ends in 98 like an allocation that
    // returned.
    try {
      allocate();
    } catch (...) {
    }
    _exit(98);  // the failure went unnoticed
  }
  // The parent's copy of the writing end must go, or the loop below would never see the end of the
  // pipe.
  close(pipeFds[1]);
  Outcome outcome;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    outcome.report.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal gives 128 plus its number, as in a shell, and so cannot pass for
  // 203.
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

TEST(OutOfMemory, EveryKindOfAllocationEndsWith203AfterTheExitHandlers) {
#if defined(VESKAR_SANITIZED)
  GTEST_SKIP() << "the sanitizer's allocator answers for the heap itself";
#endif
  struct Case {
    const char* what;
    std::function<void()> allocate;
  } cases[] = {
      {"new",
       [] {
         // The blocks are kept, so memory really runs out instead of being reused.
         std::vector<std::unique_ptr<char[]>> held;
         for (;;) held.emplace_back(new char[1 << 20]);
       }},
      {"new without exceptions",
       [] {
         std::vector<std::unique_ptr<char[]>> held;
         // Room for 65536 pointers in advance: the vector need not grow, so the failure is that of
         // the nothrow new and not of the vector's own allocation.
         held.reserve(1 << 16);
         for (;;) held.emplace_back(new (std::nothrow) char[1 << 20]);
       }},
      {"a growing string",
       [] {
         std::string text;
         for (;;) text += std::string(1 << 16, 'x');
       }},
  };
  for (const Case& c : cases) {
    Outcome outcome = RunOutOfMemory(c.allocate);
    EXPECT_EQ(outcome.exitCode, 203) << c.what;
    EXPECT_EQ(outcome.report, "Laufzeitfehler 203: Speicher erschöpft") << c.what;
  }
}

}  // namespace
