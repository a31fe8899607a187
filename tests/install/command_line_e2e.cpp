// The command line of the built program, run without a terminal: help, version and usage
// errors answer at once; anything else refuses to start and draws nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/pty_terminal.h"
#include "program_start.h"
#include "support/fixtures.h"

namespace {

using install_tests::ReadFile;
using install_tests::Start;
using testing_support::WorkDir;

// Help writes this to standard output, while an unknown option gets it on standard error below its
// message.
constexpr const char kUsage[] = "Aufruf: veskar [--window] [ORDNER]\n        veskar --help | --version\n";
constexpr const char kNoTerminal[] = "VESKAR braucht ein Terminal.\n";
constexpr const char kNoDisplay[] =
    "VESKAR: Kein Fenster möglich: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.\n";

// One run of the program: its arguments and what the exit code and both output streams must be.
struct Case {
  const char* name;
  std::vector<std::string> arguments;
  int exitCode;
  std::vector<std::string> inOutput;  // texts standard output holds; none: it stays empty
  bool wholeOutput;                   // the one text is all of standard output
  std::string errorStart;             // what standard error begins with; empty: it stays empty
};

// Exit code 64 is the usual one for wrong usage, and 1 means that the start was refused. Help and
// version are answered even after a folder name. Control characters in an unknown option come out
// spelled: octal 033 is 1Bh and appears as <U+001B>.
const Case kCases[] = {
    {"Help",
     {"--help"},
     0,
     {kUsage, "1. der angegebene ORDNER", "CREDITS.TXT", "VESKAR_HOME", "VESKAR_PRINTER", "VESKAR_CHARTS",
      "XDG_DATA_HOME", "--version", "--window"},
     false,
     ""},
    {"ShortHelp", {"-h"}, 0, {kUsage}, false, ""},
    {"HelpAfterAFolder", {"ordner", "--help"}, 0, {kUsage}, false, ""},
    {"Version", {"--version"}, 0, {"VESKAR 1.0\n"}, true, ""},
    {"VersionAfterAFolder", {"ordner", "--version"}, 0, {"VESKAR 1.0\n"}, true, ""},
    {"UnknownOption",
     {"--farbe"},
     64,
     {},
     false,
     std::string("veskar: Unbekannte Option: --farbe\n") + kUsage},
    {"UnknownShortOption", {"-x", "ordner"}, 64, {}, false, "veskar: Unbekannte Option: -x\n"},
    {"UnknownOptionShownVisibly",
     {"-\033]0;HACKED\007"},
     64,
     {},
     false,
     "veskar: Unbekannte Option: -<U+001B>]0;HACKED<U+0007>\n"},
    {"TwoFolders", {"eins", "zwei"}, 64, {}, false, "veskar: Nur ein ORDNER kann angegeben werden.\n"},
    {"EmptyFolderName", {""}, 64, {}, false, "veskar: Leerer Ordnername.\n"},
    {"NoTerminal", {}, 1, {}, false, kNoTerminal},
    {"NoTerminalWithAFolder", {"."}, 1, {}, false, kNoTerminal},
    {"WindowWithoutADisplay", {"--window"}, 1, {}, false, kNoDisplay},
    {"WindowWithoutADisplayWithAFolder", {"--window", "."}, 1, {}, false, kNoDisplay},
};

// GoogleTest finds this by the argument's type and prints the name of a case instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CommandLine : public ::testing::Test {};
class CommandLineCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, AnswersWithoutATerminal) {
  const Case& c = GetParam();
  WorkDir dir;
  dir.Write("DATEN/HILFE.TXT", "Hilfe\r\n");
  // HOME names a folder that does not exist yet, so one made by the program would be seen at the
  // end.
  Start start{VESKAR_BINARY, dir.Path(), c.arguments, {{"HOME", dir.Path() + "/home"}}, ""};
  std::string out = dir.Path() + "/out", err = dir.Path() + "/err";
  EXPECT_EQ(install_tests::RunWithoutTerminal(start, out, err), c.exitCode);
  std::string output = ReadFile(out), error = ReadFile(err);
  // A row without texts asks for silence, which the loop below could not check, as it would have
  // nothing to run over.
  if (c.inOutput.empty()) {
    EXPECT_EQ(output, "");
  }
  for (const std::string& text : c.inOutput) EXPECT_NE(output.find(text), std::string::npos) << text;
  // The search above also succeeds with other text around the match; here the output must be that
  // text and no more. A row that sets this must therefore hold a text.
  if (c.wholeOutput) {
    EXPECT_EQ(output, c.inOutput.front());
  }
  // Only the beginning is compared, so a row may leave out the usage text that follows a message.
  EXPECT_EQ(error.substr(0, c.errorStart.size()), c.errorStart) << error;
  // An empty beginning matches any error text, so silence needs its own check.
  if (c.errorStart.empty()) {
    EXPECT_EQ(error, "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/home")) << "no data folder is made";
}

// GoogleTest allows only letters, digits and underscores in these names and no name twice, which
// the names in the table must keep to.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Standard input is the terminal, standard output a file: still no start.
TEST_F(CommandLine, OutputNotATerminalEndsWith1AndWritesNothing) {
  WorkDir dir;
  dir.Write("DATEN/HILFE.TXT", "Hilfe\r\n");
  // If the program got as far as running this, the script would leave fv-ran behind, which is
  // looked for at the end.
  dir.WriteProgram("FV.EXE", "#!/bin/sh\ntouch fv-ran\n");
  Start start{VESKAR_BINARY, dir.Path(), {}, {{"HOME", dir.Path()}}, dir.Path() + "/out"};
  // The terminal below runs this script, which starts the program with its output streams sent to
  // files while standard input stays the terminal.
  install_tests::WriteStartScript(dir.Path() + "/start", start, dir.Path() + "/err");
  e2e::PtyTerminal term(dir.Path() + "/start", dir.Path());
  // The files are read only after the program has ended, when both are complete.
  EXPECT_EQ(term.WaitForExit(), 1);
  EXPECT_EQ(ReadFile(dir.Path() + "/out"), "");
  EXPECT_EQ(ReadFile(dir.Path() + "/err"), kNoTerminal);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/fv-ran"));
}

}  // namespace
