/*
 * Checks the printer channel for each kind of target that VESKAR_PRINTER can name: the default
 * LPT1.TXT, another file or FIFO, and after '|' a spooler program. The order of calls is
 * OpenPrinter once, then BeginPrintRun, PrintLine and EndPrintRun for each run. Opening finds
 * targets that cannot work, while failures of writing or of the spooler show during a run or at
 * its end. The tests compare exit code and report with what reached the target and with the lines
 * the script host recorded.
 */
#include "dos/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/record_file.h"
#include "hosts/script/script_host.h"
#include "machine/program_end.h"
#include "shell/main_program.h"
#include "support/fixtures.h"
#include "support/tmpfs.h"

namespace {

using hosts::RunScript;
using hosts::Script;
using hosts::ScriptResult;
using testing_support::ScopedEnv;
using testing_support::Tmpfs;
using testing_support::WorkDir;

// Opens the channel and prints each run of lines as one print run.
ScriptResult PrintRuns(const std::vector<std::vector<std::string>>& runs) {
  // An empty list of runs opens the printer and does nothing more, which lets a test look at the
  // opening alone.
  return RunScript(Script(), [&] {
    dos::OpenPrinter();
    for (const auto& run : runs) {
      dos::BeginPrintRun();
      for (const std::string& line : run) dos::PrintLine(line);
      dos::EndPrintRun();
    }
  });
}

// Writes each job it gets into jobs/1, jobs/2, ... and its arguments into args.
constexpr const char* kSpooler =
    "#!/bin/sh\n"
    "mkdir -p jobs\n"
    "n=$(($(ls jobs | wc -l) + 1))\n"
    "printf '%s\\n' \"$@\" > args\n"
    "cat > jobs/$n\n";

TEST(Printer, LinesAreAppendedToLpt1InTheCurrentDirectoryWithCrLf) {
  WorkDir dir;
  ScopedEnv setting("VESKAR_PRINTER", nullptr);
  // Older content must stay in front of the new lines, and the second run must not overwrite the
  // first.
  dir.Write("LPT1.TXT", "alt\r\n");
  ScriptResult r = PrintRuns({{"    7  Titel", ""}, {"Zweiter Lauf"}});
  EXPECT_EQ(r.exitCode, 0) << r.report;
  EXPECT_EQ(dir.Read("LPT1.TXT"), "alt\r\n    7  Titel\r\n\r\nZweiter Lauf\r\n");
  EXPECT_EQ(r.printerLines, (std::vector<std::string>{"    7  Titel", "", "Zweiter Lauf"}));
}

TEST(Printer, AnEmptySettingMeansTheDefaultFileAndAnotherFileCanBeNamed) {
  WorkDir dir;
  {
    ScopedEnv setting("VESKAR_PRINTER", "");
    EXPECT_EQ(PrintRuns({{"a"}}).exitCode, 0);
  }
  {
    ScopedEnv setting("VESKAR_PRINTER", "ausgabe/druck.txt");
    // The folder has to exist before the printer is opened; a missing one ends the program with
    // path not found.
    std::filesystem::create_directory("ausgabe");
    EXPECT_EQ(PrintRuns({{"b"}}).exitCode, 0);
  }
  EXPECT_EQ(dir.Read("LPT1.TXT"), "a\r\n");
  EXPECT_EQ(dir.Read("ausgabe/druck.txt"), "b\r\n");
}

TEST(Printer, TheFirstPrintRunMakesTheFileAndOpeningMakesNone) {
  WorkDir dir;
  std::filesystem::create_directory("ausgabe");
  // The cast gives both entries one type, without which the list could not be deduced.
  for (const char* setting : {static_cast<const char*>(nullptr), "ausgabe/druck.txt"}) {
    ScopedEnv printer("VESKAR_PRINTER", setting);
    EXPECT_EQ(PrintRuns({}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists("LPT1.TXT"));
    EXPECT_FALSE(std::filesystem::exists("ausgabe/druck.txt"));
  }
  ScopedEnv printer("VESKAR_PRINTER", nullptr);
  // One run without lines, unlike the empty list above, which has no run at all.
  EXPECT_EQ(PrintRuns({{}}).exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists("LPT1.TXT")) << "a run without lines still opens the printer";
  EXPECT_EQ(dir.Read("LPT1.TXT"), "");
}

TEST(Printer, AFileDeletedBetweenRunsIsMadeAgainByTheNextRun) {
  WorkDir dir;
  ScopedEnv setting("VESKAR_PRINTER", nullptr);
  ScriptResult r = RunScript(Script(), [] {
    dos::OpenPrinter();
    for (const char* line : {"erster Lauf", "zweiter Lauf"}) {
      // Removes the file while no run is open. In the first round there is none, and remove then
      // simply returns false. The first run's line goes with the file, so the second run's line is
      // all that remains.
      std::filesystem::remove("LPT1.TXT");
      dos::BeginPrintRun();
      dos::PrintLine(line);
      dos::EndPrintRun();
    }
  });
  EXPECT_EQ(r.exitCode, 0) << r.report;
  EXPECT_EQ(dir.Read("LPT1.TXT"), "zweiter Lauf\r\n");
}

TEST(Printer, ALineOutsideAPrintRunIsAFileNotOpen) {
  WorkDir dir;
  ScopedEnv setting("VESKAR_PRINTER", nullptr);
  ScriptResult r = RunScript(Script(), [] {
    dos::OpenPrinter();
    dos::BeginPrintRun();
    dos::EndPrintRun();
    // The run before has ended, so its file is closed again. That the file exists and is empty
    // comes from the run and not from this line.
    dos::PrintLine("nie");
  });
  EXPECT_EQ(r.exitCode, machine::kFileNotOpen);
  EXPECT_EQ(dir.Read("LPT1.TXT"), "");
}

// The novel's title as the record holds it.
const std::string kUmlautTitle = "Schatteng\x84nger \xE1 \xDB";

TEST(Printer, AFileKeepsCodePage437AndASpoolerGetsUtf8) {
  WorkDir dir;
  dir.WriteProgram("spool", kSpooler);
  {
    ScopedEnv setting("VESKAR_PRINTER", nullptr);
    EXPECT_EQ(PrintRuns({{kUmlautTitle}}).exitCode, 0);
  }
  ScopedEnv setting("VESKAR_PRINTER", "|./spool");
  ScriptResult r = PrintRuns({{kUmlautTitle}});
  EXPECT_EQ(r.exitCode, 0) << r.report;
  EXPECT_EQ(dir.Read("LPT1.TXT"), kUmlautTitle + "\r\n");
  // The spooler gets 0x84 as C3 A4, 0xE1 as C3 9F and the block 0xDB as E2 96 88. The file and the
  // recorded lines keep the single bytes.
  EXPECT_EQ(dir.Read("jobs/1"), "Schatteng\xC3\xA4nger \xC3\x9F \xE2\x96\x88\r\n");
  EXPECT_EQ(r.printerLines, (std::vector<std::string>{kUmlautTitle}));
}

TEST(Printer, AFileThatCannotBeOpenedEndsTheProgramAtOnce) {
  WorkDir dir;
  std::filesystem::create_directory("ordner");
  struct Case {
    const char* setting;
    // A missing folder and a folder in place of the file give different codes, both without a
    // single print run.
    int code;
  } cases[] = {{"fehlt/druck.txt", machine::kPathNotFound}, {"ordner", machine::kAccessDenied}};
  for (const Case& c : cases) {
    ScopedEnv setting("VESKAR_PRINTER", c.setting);
    ScriptResult r = PrintRuns({});
    EXPECT_EQ(r.exitCode, c.code) << c.setting;
    EXPECT_NE(r.report.find(c.setting), std::string::npos) << r.report;
    EXPECT_TRUE(r.printerLines.empty());
  }
}

TEST(Printer, ANamedFileThatCouldNotBeWrittenEndsTheProgramAtOpening) {
  WorkDir dir;
  Tmpfs disk("DISK", "64k");
  dir.Write("DISK/alt.txt", "alt\r\n");
  // Permission bits do not stop root, so as root the folder must be a file system mounted
  // read-only; any other user gets by with chmod.
  if (geteuid() == 0) {
    if (!disk.Mounted()) GTEST_SKIP() << "root without mount rights";
    ASSERT_TRUE(disk.MakeReadOnly());
  } else {
    chmod("DISK/alt.txt", 0444);
    chmod("DISK", 0555);
  }
  // The old file fails by its own rights, the new one because nothing can be made in the folder.
  for (const char* setting : {"DISK/alt.txt", "DISK/neu.txt"}) {
    ScopedEnv printer("VESKAR_PRINTER", setting);
    ScriptResult r = PrintRuns({});
    EXPECT_EQ(r.exitCode, machine::kAccessDenied) << setting;
    EXPECT_EQ(r.report, machine::ErrorReport(5, setting));
  }
  // Gives back the right to write, without which the files inside could not be deleted.
  chmod("DISK", 0755);
}

// A FIFO as printer: no reader is a device fault at the run, never a wait.
TEST(Printer, AFifoWithoutAReaderEndsWith160AtTheRun) {
  WorkDir dir;
  ASSERT_EQ(mkfifo("drucker", 0666), 0);
  ScopedEnv setting("VESKAR_PRINTER", "drucker");
  // The line outside a run ends this script with file not open, which proves that OpenPrinter came
  // back although nobody reads the FIFO.
  ScriptResult r = RunScript(Script(), [] {
    dos::OpenPrinter();
    dos::PrintLine("nie");
  });
  EXPECT_EQ(r.exitCode, machine::kFileNotOpen) << "opening waits for no reader";
  r = PrintRuns({{"nie"}});
  EXPECT_EQ(r.exitCode, machine::kDeviceWriteFault);
  EXPECT_EQ(r.report, machine::ErrorReport(160, "drucker"));
  EXPECT_TRUE(r.printerLines.empty());
}

TEST(Printer, AReaderThatGoesAwayEndsWith160) {
  WorkDir dir;
  ASSERT_EQ(mkfifo("drucker", 0666), 0);
  ScopedEnv setting("VESKAR_PRINTER", "drucker");
  struct sigaction ignore {
  }, old{};
  // Writing to a FIFO without a reader raises SIGPIPE, which would end the test process. While it
  // is ignored the write fails with EPIPE instead, and the old handling is put back after the
  // script.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  std::string received(16, '\0');
  ScriptResult r = RunScript(Script(), [&] {
    dos::OpenPrinter();
    // The reader must be there before the run begins, or the run would already end with 160.
    // O_NONBLOCK lets this open return although there is no writer yet.
    int reader = open("drucker", O_RDONLY | O_NONBLOCK);
    dos::BeginPrintRun();
    dos::PrintLine("eins");
    // A failed read gives -1, which max turns into 0; as an unsigned size it would ask for a huge
    // string. Otherwise the buffer shrinks from 16 to the bytes read, here 6.
    received.resize(
        static_cast<std::size_t>(std::max<ssize_t>(0, read(reader, received.data(), received.size()))));
    close(reader);
    dos::PrintLine("zwei");
  });
  sigaction(SIGPIPE, &old, nullptr);
  EXPECT_EQ(received, "eins\r\n");
  EXPECT_EQ(r.exitCode, machine::kDeviceWriteFault);
  EXPECT_EQ(r.report, machine::ErrorReport(160, "drucker"));
  EXPECT_EQ(r.printerLines, (std::vector<std::string>{"eins"}));
}

TEST(Printer, AFailedWriteEndsWith160) {
  WorkDir dir;
  // This device can be opened, but writing to it fails as if the disk were full, so the error
  // comes at the first line and the second run is not reached.
  ScopedEnv setting("VESKAR_PRINTER", "/dev/full");
  ScriptResult r = PrintRuns({{"passt nicht"}, {"nie"}});
  EXPECT_EQ(r.exitCode, machine::kDeviceWriteFault);
  EXPECT_EQ(r.report, machine::ErrorReport(160, "/dev/full"));
  EXPECT_TRUE(r.printerLines.empty()) << "a line is recorded once it is written";
}

// The printer writes through the file calls: an interrupted write is finished, one that fails
// after part of a line ends the program with what reached the file.
TEST(Printer, WritesGoThroughTheFileCalls) {
  struct Case {
    int nth, err;
    // How many bytes still reach the file before the planned call fails.
    std::size_t bytesFirst;
    int exitCode;
    std::string file;
  };
  // In the first case write 1 is interrupted and repeated, so both lines arrive. In the second,
  // write 2 carries "zwei" and breaks off after 3 bytes, which leaves "eins", its line end and
  // "zwe".
  for (const Case& c : {Case{1, EINTR, 0, 0, "eins\r\nzwei\r\n"},
                        Case{2, ENOSPC, 3, machine::kDeviceWriteFault, "eins\r\nzwe"}}) {
    WorkDir dir;
    ScopedEnv setting("VESKAR_PRINTER", nullptr);
    dos::FailFileCall(dos::FileCall::Write, c.nth, c.err, c.bytesFirst);
    ScriptResult r = PrintRuns({{"eins", "zwei"}});
    // Takes the planned failure back before the next case.
    dos::FailFileCall(dos::FileCall::Write, 0, 0);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.report;
    EXPECT_EQ(dir.Read("LPT1.TXT"), c.file);
  }
}

TEST(Printer, ASpoolerGetsEachRunAsOneJobStartedWithoutAShell) {
  WorkDir dir;
  dir.WriteProgram("spool", kSpooler);
  // The setting is split at blanks and nothing else: two blanks make no empty argument, and the
  // semicolon, $HOME, the quotes and > arrive as plain characters. A shell would have run b and
  // made the file umgeleitet.
  ScopedEnv setting("VESKAR_PRINTER", "|./spool -d  a;b $HOME 'x y' >umgeleitet");
  // The middle run has no lines and starts no job, so "drei" becomes job 2.
  ScriptResult r = PrintRuns({{"eins", "zwei"}, {}, {"drei"}});
  EXPECT_EQ(r.exitCode, 0) << r.report;
  EXPECT_EQ(dir.Read("jobs/1"), "eins\r\nzwei\r\n");
  EXPECT_EQ(dir.Read("jobs/2"), "drei\r\n") << "a run without lines is no job";
  EXPECT_FALSE(std::filesystem::exists("jobs/3"));
  EXPECT_EQ(dir.Read("args"), "-d\na;b\n$HOME\n'x\ny'\n>umgeleitet\n");
  EXPECT_FALSE(std::filesystem::exists("umgeleitet"));
  EXPECT_FALSE(std::filesystem::exists("LPT1.TXT"));
  EXPECT_EQ(r.printerLines, (std::vector<std::string>{"eins", "zwei", "drei"}));
}

TEST(Printer, ASpoolerIsFoundInThePath) {
  WorkDir dir;
  dir.WriteProgram("bin/meinlp", kSpooler);
  // The system folders stay in the path because the spooler script itself needs mkdir, ls, wc and
  // cat.
  std::string path = dir.Path() + "/bin:/usr/bin:/bin";
  ScopedEnv searchPath("PATH", path.c_str());
  ScopedEnv setting("VESKAR_PRINTER", "|meinlp");
  EXPECT_EQ(PrintRuns({{"gefunden"}}).exitCode, 0);
  EXPECT_EQ(dir.Read("jobs/1"), "gefunden\r\n");
}

TEST(Printer, ASpoolerThatFailsEndsWith160AfterItsRun) {
  WorkDir dir;
  dir.WriteProgram("kaputt", "#!/bin/sh\ncat > job\nexit 3\n");
  ScopedEnv setting("VESKAR_PRINTER", "|./kaputt");
  ScriptResult r = RunScript(Script(), [] {
    dos::OpenPrinter();
    dos::BeginPrintRun();
    dos::PrintLine("eins");
    dos::EndPrintRun();
    // Must not be reached: the failure has to end the program in EndPrintRun. If it did not, this
    // line would give file not open instead of 160.
    dos::PrintLine("nie");
  });
  EXPECT_EQ(r.exitCode, machine::kDeviceWriteFault);
  EXPECT_EQ(r.report, machine::ErrorReport(160, "|./kaputt"));
  EXPECT_EQ(dir.Read("job"), "eins\r\n");
  // The line was written before the spooler failed, so it stays recorded.
  EXPECT_EQ(r.printerLines, (std::vector<std::string>{"eins"}));
}

// What it wrote to its error output follows the report, its last three lines, as plain text.
TEST(Printer, AFailedSpoolersMessagesFollowTheReport) {
  WorkDir dir;
  std::string longLine(100, 'x');
  // The shell's printf turns the octal codes into real bytes: ESC and BEL in the second line, the
  // control character U+009B as two UTF-8 bytes in the fourth. The third line is empty and the
  // last has no line end.
  dir.WriteProgram("lp",
                   "#!/bin/sh\ncat > /dev/null\necho 'lp: Warteschlange eins' >&2\n"
                   "printf 'lp: zwei\\033]0;Titel\\007\\n\\nlp: drei \\302\\233\\n" +
                       longLine + "' >&2\nexit 1\n");
  ScopedEnv setting("VESKAR_PRINTER", "|./lp -d nirgends");
  ScriptResult r = PrintRuns({{"eins"}});
  EXPECT_EQ(r.exitCode, machine::kDeviceWriteFault);
  // The empty line does not count among the three. ESC becomes a blank, the blanks left at the
  // ends of lines are cut, and of the 100 x the first 80 remain.
  EXPECT_EQ(r.report, machine::ErrorReport(160, "|./lp -d nirgends") + "\nlp: zwei ]0;Titel\nlp: drei\n" +
                          std::string(80, 'x'));
}

TEST(Printer, ASpoolerKilledBySignalFails) {
  WorkDir dir;
  // The script dies without reading its input and without an exit status of its own, which must
  // count as a failure too.
  dir.WriteProgram("stirbt", "#!/bin/sh\nkill -9 $$\n");
  ScopedEnv setting("VESKAR_PRINTER", "|./stirbt");
  EXPECT_EQ(PrintRuns({{"eins"}}).exitCode, machine::kDeviceWriteFault);
}

TEST(Printer, ASpoolerThatCannotBeStartedEndsTheProgramAtOpening) {
  WorkDir dir;
  // The file exists but is not made executable, which must give access denied and not file not
  // found.
  dir.Write("nicht-ausfuehrbar", "#!/bin/sh\n");
  struct Case {
    const char* setting;
    int code;
  } cases[] = {{"|./fehlt", machine::kFileNotFound},
               {"|gibt-es-nirgends-im-pfad", machine::kFileNotFound},
               {"|", machine::kFileNotFound},
               {"|   ", machine::kFileNotFound},
               {"|./nicht-ausfuehrbar", machine::kAccessDenied}};
  for (const Case& c : cases) {
    ScopedEnv setting("VESKAR_PRINTER", c.setting);
    // A run is offered although opening must already fail, so a line recorded here would show that
    // the program went on.
    ScriptResult r = PrintRuns({{"nie"}});
    EXPECT_EQ(r.exitCode, c.code) << c.setting;
    EXPECT_EQ(r.report, machine::ErrorReport(c.code, c.setting));
    EXPECT_TRUE(r.printerLines.empty());
  }
}

}  // namespace

namespace {

TEST(Printer, IsCheckedAtStartUpBeforeTheOpeningPictureAndMakesNoFile) {
  WorkDir dir;
  dir.WriteProgram("FV.EXE");
  {
    ScopedEnv setting("VESKAR_PRINTER", "fehlt/druck.txt");
    // No started program may be recorded: the printer check has to end the program before FV.EXE
    // is run.
    ScriptResult r = RunScript(Script(), shell::VeskarMain);
    EXPECT_EQ(r.exitCode, machine::kPathNotFound);
    EXPECT_EQ(r.report, machine::ErrorReport(3, "fehlt/druck.txt"));
    EXPECT_TRUE(r.execs.empty());
  }
  ScopedEnv setting("VESKAR_PRINTER", nullptr);
  ScriptResult r = RunScript(Script(), shell::VeskarMain);
  // The script holds no keys, so the program gets as far as its first wait for input and the host
  // ends it there. Start-up with the default printer must have left no LPT1.TXT by then.
  EXPECT_EQ(r.exitCode, hosts::kScriptExhausted) << "the main menu waits";
  EXPECT_FALSE(std::filesystem::exists("LPT1.TXT"));
}

}  // namespace
