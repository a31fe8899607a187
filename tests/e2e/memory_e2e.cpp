// The program in a pseudo-terminal whose address space runs out while it reads a document.
#include <gtest/gtest.h>
#include <sys/resource.h>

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

long AddressSpaceBytes(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmSize:")) return std::stol(line.substr(7)) * 1024;
  return 0;
}

TEST(Memory, AnExhaustedHeapEndsWith203AndGivesTheTerminalBack) {
#if defined(VESKAR_SANITIZED)
  GTEST_SKIP() << "the sanitizer's allocator answers for the heap itself";
#endif
  WorkDir dir;
  dir.WriteProgram("FV.EXE");
  std::string text;
  for (int n = 1; n <= 15000; ++n)
    text += "Zeile " + std::to_string(n) + " mit Umlauten: \xC3\xA4\xC3\xB6\xC3\xBC\r\n";
  dir.Write("DATEN/HILFE.TXT", text);
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  PtyTerminal term(VESKAR_BINARY, dir.Path());
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  // The document needs about 3 MB; the program gets half a megabyte more than it holds.
  rlim_t bytes = static_cast<rlim_t>(AddressSpaceBytes(term.Pid())) + (512 << 10);
  rlimit limit{bytes, bytes};
  ASSERT_EQ(prlimit(term.Pid(), RLIMIT_AS, &limit, nullptr), 0);
  term.Send("h");
  EXPECT_EQ(term.WaitForExit(), 203);
  e2e::ExpectTerminalGivenBack(term);
  bool reported = false;
  for (int row = 1; row <= 25; ++row) reported |= term.Row(row) == "Laufzeitfehler 203: Speicher erschöpft";
  EXPECT_TRUE(reported);
}

}  // namespace
