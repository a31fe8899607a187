// Waiting on a real terminal: a resized window is redrawn in every screen, every signal and the
// end of the terminal give the terminal back, and a child that never ends can still be ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "e2e/screen_texts.h"
#include "e2e/terminal_checks.h"
#include "pty_terminal.h"
#include "support/fixtures.h"

namespace {

using e2e::kExitQuestion;
using e2e::kHelpTitle;
using e2e::kMenuTitle;
using e2e::kTooSmall;

using e2e::ExpectTerminalGivenBack;
using e2e::PtyTerminal;
using testing_support::WorkDir;

// A program that notes its process id and never ends by itself.
const char kSleeper[] = "#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 1000\n";

void WriteStartFiles(const WorkDir& dir) {
  dir.WriteProgram("FV.EXE");
  dir.Write("DATEN/HILFE.TXT", "Erste Hilfezeile\r\nZweite Hilfezeile\r\n");
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
}

// The process id a sleeper wrote, once it runs.
int SleeperPid(const WorkDir& dir, const std::string& name) {
  for (int i = 0; i < 500; ++i) {
    std::string text = dir.Read(name + ".pid");
    if (!text.empty() && text.back() == '\n') return std::stoi(text);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

bool Gone(int pid) {
  for (int i = 0; i < 300; ++i) {
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Ends the program as a user (Ctrl-C for SIGINT) or the system does; SIGKILL gives nobody a say.
void EndBy(PtyTerminal& term, int sig) {
  if (sig == SIGINT)
    term.Send("\003");
  else
    term.Signal(sig);
  EXPECT_EQ(term.WaitForExit(), sig == SIGINT ? 255 : 128 + sig);
}

// Starts no program itself: each test starts the program in the folder and terminal it needs.
class TerminalWaitsTest : public ::testing::Test {};

TEST_F(TerminalWaitsTest, TheViewerShowsTheNoticeWhenShrunkAndComesBackWithoutAKey) {
  WorkDir dir{WriteStartFiles};
  PtyTerminal term{VESKAR_BINARY, dir.Path()};
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << term.Row(1);
  term.Send("h");
  ASSERT_TRUE(term.WaitForText(1, kHelpTitle));
  std::string bottom = term.Row(25);
  term.Resize(70, 20);
  ASSERT_TRUE(term.WaitForText(1, kTooSmall)) << term.Row(1);
  term.Resize(30, 10);  // the notice breaks between words to stay whole
  ASSERT_TRUE(term.WaitFor([&] { return term.Row(3) == "Zeichen."; })) << term.Row(3);
  EXPECT_EQ(term.Row(1), "Das Fenster ist zu klein:");
  EXPECT_EQ(term.Row(2), "VESKAR braucht 80 x 25");
  term.Resize(80, 25);
  ASSERT_TRUE(term.WaitForText(1, kHelpTitle)) << term.Row(1);
  EXPECT_TRUE(term.WaitFor([&] { return term.Row(25) == bottom; })) << term.Row(25);
  EXPECT_EQ(term.Row(2), "Erste Hilfezeile");
}

TEST_F(TerminalWaitsTest, TheExitQuestionShowsTheNoticeAndTakesNoInputMeanwhile) {
  WorkDir dir{WriteStartFiles};
  PtyTerminal term{VESKAR_BINARY, dir.Path()};
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << term.Row(1);
  term.Send("e");
  ASSERT_TRUE(term.WaitForText(25, kExitQuestion));
  term.Resize(80, 24);
  ASSERT_TRUE(term.WaitForText(1, kTooSmall));
  term.Send("j");
  term.Click(20, 12);
  term.Settle(std::chrono::milliseconds(200));
  term.Resize(80, 25);
  ASSERT_TRUE(term.WaitForText(25, kExitQuestion)) << term.Row(25);
  EXPECT_TRUE(term.WaitForText(2, kMenuTitle));
  term.Send("n");
  term.Send("h");
  EXPECT_TRUE(term.WaitForText(1, kHelpTitle));
}

TEST_F(TerminalWaitsTest, AMouseMenuTakesNoClickWhileTheNoticeShows) {
  WorkDir dir{WriteStartFiles};
  PtyTerminal term{VESKAR_BINARY, dir.Path()};
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << term.Row(1);
  term.Resize(79, 25);
  ASSERT_TRUE(term.WaitForText(1, kTooSmall));
  term.Click(20, 12);
  term.Send("h");
  term.Settle(std::chrono::milliseconds(200));
  term.Resize(80, 25);
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  term.Send("e");
  EXPECT_TRUE(term.WaitForText(25, kExitQuestion)) << term.Row(1);
}

TEST_F(TerminalWaitsTest, CtrlCStillEndsWhileTheNoticeShows) {
  WorkDir dir{WriteStartFiles};
  PtyTerminal term{VESKAR_BINARY, dir.Path()};
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << term.Row(1);
  term.Resize(60, 10);
  ASSERT_TRUE(term.WaitForText(1, kTooSmall));
  term.Send("\003");
  EXPECT_EQ(term.WaitForExit(), 255);
  ExpectTerminalGivenBack(term);
}

TEST_F(TerminalWaitsTest, SigpipeIsIgnored) {
  WorkDir dir{WriteStartFiles};
  PtyTerminal term{VESKAR_BINARY, dir.Path()};
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << term.Row(1);
  term.Signal(SIGPIPE);
  term.Send("h");
  EXPECT_TRUE(term.WaitForText(1, kHelpTitle));
}

TEST_F(TerminalWaitsTest, TheTerminalClosingEndsAsAHangUp) {
  WorkDir dir{WriteStartFiles};
  PtyTerminal term{VESKAR_BINARY, dir.Path()};
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle)) << term.Row(1);
  term.HangUp();
  EXPECT_EQ(term.WaitForExit(), 128 + SIGHUP);
}

// Stopped from outside, the shell takes the terminal; after fg the program has it again: raw
// keys and its screen. (SIGTTIN stops no process of a session without a shell, as here.)
TEST_F(TerminalWaitsTest, StopsAfterAnOutsideStopTheProgramTakesTheTerminalBackAndRepaints) {
  for (int sig : {SIGSTOP}) {
    WorkDir dir;
    WriteStartFiles(dir);
    PtyTerminal term(VESKAR_BINARY, dir.Path());
    ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
    term.Signal(sig);
    ASSERT_TRUE(term.WaitFor([&] { return e2e::ProcessState(term.Pid()) == 'T'; }));
    term.ShellTakesTheTerminal("\r\n[1]+  Angehalten\r\n\033[H\033[2J$ fg\r\n");
    ASSERT_EQ(term.RowsWith(kMenuTitle), 0);
    term.Signal(SIGCONT);
    EXPECT_TRUE(term.WaitForText(2, kMenuTitle));
    EXPECT_EQ(term.RowsWith("fg"), 0);
    term.Send("k");
    EXPECT_TRUE(term.WaitForText(2, "K a d e n")) << "a key without Return acts";
  }
}

// A spooler that never ends, while the print menu prints the novel shown.
constexpr int kTerminalCloses = 0;

class TerminalWaitsSpooler : public ::testing::TestWithParam<int> {
 protected:
  WorkDir dir{[](const WorkDir& d) {
    WriteStartFiles(d);
    std::filesystem::copy_file(std::filesystem::path(VESKAR_DATA_DIR) / "DATEN/KV-HEFTE.DAT",
                               std::filesystem::path(d.Path()) / "DATEN/KV-HEFTE.DAT");
    d.WriteProgram("spooler", kSleeper);
  }};
  PtyTerminal term{VESKAR_BINARY, dir.Path(), e2e::WithEnvironment({"VESKAR_PRINTER=|./spooler"})};
};

TEST_P(TerminalWaitsSpooler, EndsTheSpoolerThenTheProgram) {
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  term.Send("kh");
  ASSERT_TRUE(term.WaitForText(2, "H e f t r o m a n e")) << term.Row(24);
  term.Send("a1\r");
  term.Send("d");
  term.Send("k");
  int spooler = SleeperPid(dir, "spooler");
  ASSERT_GT(spooler, 0);
  // What was written before the spooler started is on the screen while it runs.
  EXPECT_TRUE(term.WaitFor([&] { return term.RowsWith("Drucke, bitte warten...") == 1; })) << term.Row(24);
  int sig = GetParam();
  if (sig == kTerminalCloses) {
    term.HangUp();
    EXPECT_EQ(term.WaitForExit(), 128 + SIGHUP);
    EXPECT_TRUE(Gone(spooler));
    return;
  }
  EndBy(term, sig);
  EXPECT_TRUE(Gone(spooler));
  if (sig != SIGKILL) ExpectTerminalGivenBack(term);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalWaitsSpooler,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGKILL, kTerminalCloses),
                         [](const auto& info) {
                           return info.param == kTerminalCloses ? std::string("TerminalCloses")
                                                                : std::string(sigabbrev_np(info.param));
                         });

// A printer pipe whose reader has gone: the write fails, and the program ends with its report.
TEST_F(TerminalWaitsTest, PrinterPipeAReaderThatLeftEndsWith160AndTheTerminalBack) {
  WorkDir dir;
  WriteStartFiles(dir);
  std::filesystem::copy_file(std::filesystem::path(VESKAR_DATA_DIR) / "DATEN/KV-HEFTE.DAT",
                             std::filesystem::path(dir.Path()) / "DATEN/KV-HEFTE.DAT");
  std::string fifo = dir.Path() + "/drucker";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader goes as soon as the print run opened the pipe; the whole catalogue is more than
  // the pipe holds, so a write finds it gone whenever it left.
  std::thread reader([&] {
    int fd = open(fifo.c_str(), O_RDONLY);
    if (fd >= 0) close(fd);
  });
  PtyTerminal term(VESKAR_BINARY, dir.Path(), e2e::WithEnvironment({"VESKAR_PRINTER=" + fifo}));
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  term.Send("kh");
  ASSERT_TRUE(term.WaitForText(2, "H e f t r o m a n e")) << term.Row(24);
  term.Send("a1\rda");
  EXPECT_EQ(term.WaitForExit(), 160);
  int unblock = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // a reader still waiting goes too
  if (unblock >= 0) close(unblock);
  reader.join();
  ExpectTerminalGivenBack(term);
  EXPECT_EQ(term.RowsWith("Laufzeitfehler 160"), 1);
}

// A help text of 48 MB in one line: the frame and the help line reach the terminal while the
// file is still read, before the document's first row.
TEST_F(TerminalWaitsTest, LongReadsTheViewersFrameShowsBeforeAHugeDocumentIsRead) {
  WorkDir dir;
  WriteStartFiles(dir);
  dir.Write("DATEN/HILFE.TXT", std::string(48 << 20, 'x'));
  PtyTerminal term(VESKAR_BINARY, dir.Path());
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  term.output.clear();
  term.Send("h");
  ASSERT_TRUE(term.WaitForText(2, std::string(80, 'x')));
  std::size_t helpLine = term.output.find("[POS1]-Anfang");
  ASSERT_NE(helpLine, std::string::npos);
  EXPECT_LT(helpLine, term.output.find("xxxxxxxx"));
}

// The spooler's own words on why it failed are shown with the report, on the terminal given back.
TEST_F(TerminalWaitsTest, PrinterSpoolerWhatAFailedSpoolerSaidStandsBelowTheReport) {
  WorkDir dir;
  WriteStartFiles(dir);
  std::filesystem::copy_file(std::filesystem::path(VESKAR_DATA_DIR) / "DATEN/KV-HEFTE.DAT",
                             std::filesystem::path(dir.Path()) / "DATEN/KV-HEFTE.DAT");
  dir.WriteProgram("lp",
                   "#!/bin/sh\ncat > /dev/null\necho 'lp: Diese Warteschlange gibt es nicht.' >&2\nexit 1\n");
  PtyTerminal term(VESKAR_BINARY, dir.Path(), e2e::WithEnvironment({"VESKAR_PRINTER=|./lp -d nirgends"}));
  ASSERT_TRUE(term.WaitForText(2, kMenuTitle));
  term.Send("kh");
  ASSERT_TRUE(term.WaitForText(2, "H e f t r o m a n e")) << term.Row(24);
  term.Send("a1\rdk");
  EXPECT_EQ(term.WaitForExit(), 160);
  ExpectTerminalGivenBack(term);
  EXPECT_EQ(term.Row(23), "Laufzeitfehler 160: Schreibfehler am Ger\xC3\xA4t (|./lp -d nirgends)");
  EXPECT_EQ(term.Row(24), "lp: Diese Warteschlange gibt es nicht.");
  EXPECT_EQ(term.RowsWith("H e f t r o m a n e"), 1) << "the caption stays";
}

class TerminalWaitsPictureViewer : public ::testing::TestWithParam<int> {
 protected:
  WorkDir dir{[](const WorkDir& d) {
    WriteStartFiles(d);
    d.WriteProgram("FV.EXE", kSleeper);
  }};
  PtyTerminal term{VESKAR_BINARY, dir.Path()};
};

TEST_P(TerminalWaitsPictureViewer, AViewerThatNeverEndsIsEndedWithTheProgram) {
  int viewer = SleeperPid(dir, "FV.EXE");
  ASSERT_GT(viewer, 0);
  int sig = GetParam();
  EndBy(term, sig);
  EXPECT_TRUE(Gone(viewer));
  if (sig != SIGKILL) ExpectTerminalGivenBack(term);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalWaitsPictureViewer,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGKILL),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
