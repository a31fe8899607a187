/*
 * Runs the printer channel under a script and checks what reaches a file or a spooler, the exit
 * code and the report. VESKAR_PRINTER chooses the target: unset or empty means LPT1.TXT, a path
 * another file, and a leading | a program to start. It must be set before OpenPrinter, which
 * already reports a target that can't be used. PrintLine then sends the lines, and EndPrintRun
 * closes a run, which for a spooler completes the job.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/program_end.h"
#include "platform/script_host.h"
#include "shell/main_program.h"
#include "support/fixtures.h"

namespace {

using platform::RunScript;
using platform::Script;
using platform::ScriptResult;
using testing_support::ScopedEnv;
using testing_support::WorkDir;

// Opens the channel and prints each run of lines as one print run.
ScriptResult PrintRuns(const std::vector<std::vector<std::string>>& runs) {
  // A failure ends the program from inside one of these calls, and what follows is not reached;
  // the result tells how far it came.
  return RunScript(Script(), [&] {
    platform::OpenPrinter();
    for (const auto& run : runs) {
      for (const std::string& line : run) platform::PrintLine(line);
      platform::EndPrintRun();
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
    std::filesystem::create_directory("ausgabe");
    EXPECT_EQ(PrintRuns({{"b"}}).exitCode, 0);
  }
  EXPECT_EQ(dir.Read("LPT1.TXT"), "a\r\n");
  EXPECT_EQ(dir.Read("ausgabe/druck.txt"), "b\r\n");
}

TEST(Printer, OpeningCreatesTheFileEmpty) {
  WorkDir dir;
  ScopedEnv setting("VESKAR_PRINTER", nullptr);
  EXPECT_EQ(PrintRuns({}).exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists("LPT1.TXT"));
  EXPECT_EQ(dir.Read("LPT1.TXT"), "");
}

TEST(Printer, AFileThatCannotBeOpenedEndsTheProgramAtOnce) {
  WorkDir dir;
  std::filesystem::create_directory("ordner");
  // A missing directory on the way and a directory in place of the file give different codes, and
  // both end the run before a line is recorded.
  struct Case {
    const char* setting;
    int code;
  } cases[] = {{"fehlt/druck.txt", platform::kPathNotFound}, {"ordner", platform::kAccessDenied}};
  for (const Case& c : cases) {
    ScopedEnv setting("VESKAR_PRINTER", c.setting);
    ScriptResult r = PrintRuns({{"nie gedruckt"}});
    EXPECT_EQ(r.exitCode, c.code) << c.setting;
    EXPECT_NE(r.report.find(c.setting), std::string::npos) << r.report;
    EXPECT_TRUE(r.printerLines.empty());
  }
}

TEST(Printer, AFailedWriteEndsWith160) {
  WorkDir dir;
  // /dev/full can be opened, but writes to it fail as on a full device, so the error comes from
  // printing and not from opening.
  ScopedEnv setting("VESKAR_PRINTER", "/dev/full");
  ScriptResult r = PrintRuns({{"passt nicht"}, {"nie"}});
  EXPECT_EQ(r.exitCode, platform::kDeviceWriteFault);
  EXPECT_EQ(r.report, platform::ErrorReport(160, "/dev/full"));
  EXPECT_TRUE(r.printerLines.empty()) << "a line is recorded once it is written";
}

TEST(Printer, ASpoolerGetsEachRunAsOneJobStartedWithoutAShell) {
  WorkDir dir;
  dir.WriteProgram("spool", kSpooler);
  // The text after | is split at spaces and nothing more: two spaces part like one, and quotes,
  // $HOME, semicolon and > arrive as plain characters, so 'x y' becomes two arguments.
  ScopedEnv setting("VESKAR_PRINTER", "|./spool -d  a;b $HOME 'x y' >umgeleitet");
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
  // The system directories stay in the path because the spooler script itself calls mkdir, ls, wc
  // and cat.
  std::string path = dir.Path() + "/bin:/usr/bin:/bin";
  ScopedEnv searchPath("PATH", path.c_str());
  ScopedEnv setting("VESKAR_PRINTER", "|meinlp");
  EXPECT_EQ(PrintRuns({{"gefunden"}}).exitCode, 0);
  EXPECT_EQ(dir.Read("jobs/1"), "gefunden\r\n");
}

TEST(Printer, ASpoolerThatFailsEndsWith160AfterItsRun) {
  WorkDir dir;
  // The script reads its whole input before it exits with 3, so the line is written and recorded.
  // The failure shows when the run is ended, and the line after that is never printed.
  dir.WriteProgram("kaputt", "#!/bin/sh\ncat > job\nexit 3\n");
  ScopedEnv setting("VESKAR_PRINTER", "|./kaputt");
  ScriptResult r = RunScript(Script(), [] {
    platform::OpenPrinter();
    platform::PrintLine("eins");
    platform::EndPrintRun();
    platform::PrintLine("nie");
  });
  EXPECT_EQ(r.exitCode, platform::kDeviceWriteFault);
  EXPECT_EQ(r.report, platform::ErrorReport(160, "|./kaputt"));
  EXPECT_EQ(dir.Read("job"), "eins\r\n");
  EXPECT_EQ(r.printerLines, (std::vector<std::string>{"eins"}));
}

TEST(Printer, ASpoolerKilledBySignalFails) {
  WorkDir dir;
  // This one reads nothing and may be gone before the line reaches it; the code is the same either
  // way.
  dir.WriteProgram("stirbt", "#!/bin/sh\nkill -9 $$\n");
  ScopedEnv setting("VESKAR_PRINTER", "|./stirbt");
  EXPECT_EQ(PrintRuns({{"eins"}}).exitCode, platform::kDeviceWriteFault);
}

TEST(Printer, ASpoolerThatCannotBeStartedEndsTheProgramAtOpening) {
  WorkDir dir;
  dir.Write("nicht-ausfuehrbar", "#!/bin/sh\n");
  // A | alone or with blanks names no program and counts as not found, while a file that is there
  // but may not be run gives a denied access.
  struct Case {
    const char* setting;
    int code;
  } cases[] = {{"|./fehlt", platform::kFileNotFound},
               {"|gibt-es-nirgends-im-pfad", platform::kFileNotFound},
               {"|", platform::kFileNotFound},
               {"|   ", platform::kFileNotFound},
               {"|./nicht-ausfuehrbar", platform::kAccessDenied}};
  for (const Case& c : cases) {
    ScopedEnv setting("VESKAR_PRINTER", c.setting);
    ScriptResult r = PrintRuns({{"nie"}});
    EXPECT_EQ(r.exitCode, c.code) << c.setting;
    EXPECT_EQ(r.report, platform::ErrorReport(c.code, c.setting));
    EXPECT_TRUE(r.printerLines.empty());
  }
}

}  // namespace

namespace {

TEST(Printer, IsOpenedAtStartUpBeforeTheOpeningPicture) {
  WorkDir dir;
  dir.WriteProgram("FV.EXE");
  {
    ScopedEnv setting("VESKAR_PRINTER", "fehlt/druck.txt");
    ScriptResult r = RunScript(Script(), shell::VeskarMain);
    EXPECT_EQ(r.exitCode, platform::kPathNotFound);
    EXPECT_EQ(r.report, platform::ErrorReport(3, "fehlt/druck.txt"));
    // The failed opening must come before any other program is started.
    EXPECT_TRUE(r.execs.empty());
  }
  ScopedEnv setting("VESKAR_PRINTER", nullptr);
  ScriptResult r = RunScript(Script(), shell::VeskarMain);
  // The script holds no keys, so running out of them shows that start-up got past the printer and
  // went on to wait for input.
  EXPECT_EQ(r.exitCode, platform::kScriptExhausted) << "the main menu waits";
  EXPECT_TRUE(std::filesystem::exists("LPT1.TXT"));
}

}  // namespace
