// The program in a pseudo-terminal while resources run out around the pie chart: it draws on one
// thread, ends with 203 or draws, and an end signal ends it in any of these states.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/screen_texts.h"
#include "e2e/terminal_checks.h"
#include "pty_terminal.h"
#include "support/fixtures.h"

namespace {

using e2e::kMenuTitle;
using e2e::PtyTerminal;
using testing_support::WorkDir;

// The kernel states VmSize in kB: for "VmSize:     5120 kB" stol skips the blanks, stops at the
// unit and the result is 5120 * 1024 = 5242880. The result is 0 when no such line can be read, as
// after the process has ended.
long VmSizeBytes(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmSize:")) return std::stol(line.substr(7)) * 1024;
  return 0;
}

long Threads(int pid) {
  std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task");
  return std::distance(tasks, std::filesystem::directory_iterator());
}

// Each field is a length byte and its text, padded with blanks: 1 + 50 + 1 + 30 = 82 bytes. "Roman
// 7" gives a 7, the seven letters and 43 blanks. A title over 50 bytes or an author over 30 would
// make the unsigned subtraction wrap.
std::string Record(const std::string& title, const std::string& author) {
  return static_cast<char>(title.size()) + title + std::string(50 - title.size(), ' ') +
         static_cast<char>(author.size()) + author + std::string(30 - author.size(), ' ');
}

void WriteCollection(const WorkDir& dir) {
  dir.WriteProgram("FV.EXE");
  std::string bytes;
  // The remainder yields seven authors, Autorin 0 to Autorin 6, so the pie has several slices.
  for (int i = 1; i <= 60; ++i)
    bytes += Record("Roman " + std::to_string(i), "Autorin " + std::to_string(i % 7));
  dir.Write("DATEN/KV-HEFTE.DAT", bytes);
}

// From the main menu to the whole collection's pie chart.
void AskForThePie(PtyTerminal& term) {
  term.Send("k");
  ASSERT_TRUE(term.WaitForText(2, "K a d e n"));
  term.Send("h");
  ASSERT_TRUE(term.WaitFor([&] { return term.output.find("Autorenstatistik") != std::string::npos; }));
  term.Send("s");
  ASSERT_TRUE(term.WaitForText(6, "omplett"));
  term.Send("k");
}

// A default background reads as -1, so corners nobody has painted don't pass for black.
bool ChartShows(const PtyTerminal& term) {
  return term.Cell(1, 1).backgroundRgb == 0 && term.Cell(80, 25).backgroundRgb == 0;
}

// The orderly end of a signal, timed from the signal.
void ExpectEndWithin2Seconds(PtyTerminal& term, int sig) {
  auto start = std::chrono::steady_clock::now();
  term.Signal(sig);
  // WaitForExit gives 143 for SIGTERM whether the program exits with that code itself or the
  // signal kills it; the terminal checks below tell an orderly end.
  EXPECT_EQ(term.WaitForExit(), 128 + sig);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  e2e::ExpectTerminalGivenBack(term);
}

TEST(Limits, TheChartIsDrawnOnTheProgramsOneThread) {
  WorkDir dir;
  WriteCollection(dir);
  PtyTerminal term(VESKAR_BINARY, dir.Path());
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  // Root is not bound by the process limit; anyone else gets no second thread at all.
  rlimit one{1, 1};
  prlimit(term.Pid(), RLIMIT_NPROC, &one, nullptr);
  AskForThePie(term);
  ASSERT_TRUE(term.WaitFor([&] { return ChartShows(term); }));
  EXPECT_EQ(Threads(term.Pid()), 1);
  ExpectEndWithin2Seconds(term, SIGTERM);
}

TEST(Limits, AnAddressSpaceThatRunsOutEndsWith203OrLeavesTheChartToEnd) {
#if defined(VESKAR_SANITIZED)
  GTEST_SKIP() << "the sanitizer's allocator answers for the heap itself";
#endif
  for (long extraKiB : {0L, 256L, 1024L, 2048L, 3072L, 4096L, 8192L}) {
    for (int sig : {SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::to_string(extraKiB) + " KiB more, signal " + std::to_string(sig));
      WorkDir dir;
      WriteCollection(dir);
      PtyTerminal term(VESKAR_BINARY, dir.Path());
      ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
      // RLIMIT_AS bounds what VmSize measures, so with 0 KiB more any growth of the address space
      // fails. The limit comes after the menu shows, which keeps it out of the program's start.
      rlim_t bytes = static_cast<rlim_t>(VmSizeBytes(term.Pid()) + extraKiB * 1024);
      rlimit limit{bytes, bytes};
      ASSERT_EQ(prlimit(term.Pid(), RLIMIT_AS, &limit, nullptr), 0);
      AskForThePie(term);
      bool ended = false;
      ASSERT_TRUE(term.WaitFor([&] {
        // The message may still stand in the last row, or the program may already have left the
        // alternate screen; either one counts as the end.
        ended = term.Row(25).find("Laufzeitfehler") != std::string::npos || !term.altScreen;
        return ended || ChartShows(term);
      }));
      // A program that ended by itself must report 203, and the signal is not sent to it.
      if (ended) {
        EXPECT_EQ(term.WaitForExit(), 203);
        EXPECT_GE(term.RowsWith("Laufzeitfehler 203: Speicher ersch\xC3\xB6pft"), 1);
        e2e::ExpectTerminalGivenBack(term);
      } else {
        ExpectEndWithin2Seconds(term, sig);
      }
    }
  }
}

}  // namespace
