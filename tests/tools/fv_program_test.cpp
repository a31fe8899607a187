// The built viewer, run as the program runs it but with stdin not a terminal.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/fixtures.h"
#include "tools/program_run.h"

namespace {

using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::WorkDir;

TEST(FvProgram, AMissingPictureIsNamedAndEndsWithCode2) {
  WorkDir dir;
  ProgramRun run = RunProgram(FV_PROGRAM, {"-m", "101", "BILDER\\AUTOREN\\X.GIF"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "Bild nicht gefunden: BILDER\\AUTOREN\\X.GIF\n");
}

TEST(FvProgram, ABrokenPictureEndsWithCode3) {
  WorkDir dir;
  dir.Write("BILDER/VESKAR.GIF", "Kein Bild, nur Text.\r\n");
  ProgramRun run = RunProgram(FV_PROGRAM, {"BILDER\\VESKAR.GIF"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.err, "Bild fehlerhaft: BILDER\\VESKAR.GIF\n");
}

TEST(FvProgram, ABadCommandLineShowsHowToCallIt) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"-m", "102", "BILDER\\VESKAR.GIF"}, {"A.GIF", "B.GIF"}}) {
    ProgramRun run = RunProgram(FV_PROGRAM, arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.starts_with("Aufruf: FV <Bild>  oder  FV -m 101 <Bild>\n")) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(FvProgram, ShowsAPictureAsArtAndEndsWithoutWaitingForAKey) {
  WorkDir dir;
  dir.CopySample("BILDER/VESKAR.GIF", "bilder/veskar.gif");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"BILDER\\VESKAR.GIF"}, {"-m", "101", "BILDER\\VESKAR.GIF"}}) {
    ProgramRun run = RunProgram(FV_PROGRAM, arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // Without a terminal the window counts as 80x24 and the picture fills 61x23 cells from
    // column 10, on black; the rows are placed one by one in true colour, the colours reset at
    // the end.
    EXPECT_TRUE(run.out.starts_with("\033[H\033[2J\033[0m\033[48;2;0;0;0m\033[H\033[2J\033[1;10H"))
        << run.out.substr(0, 40);
    EXPECT_NE(run.out.find("\033[23;10H"), std::string::npos);
    EXPECT_EQ(run.out.find("\033[24;"), std::string::npos);
    EXPECT_NE(run.out.find("\033[38;2;"), std::string::npos);
    EXPECT_TRUE(run.out.ends_with("\033[0m\r\n"));
  }
}

TEST(FvProgram, UsesFewerColoursWhereTheTerminalHasFewer) {
  WorkDir dir;
  dir.CopySample("BILDER/VESKAR.GIF", "BILDER/VESKAR.GIF");
  ProgramRun run = RunProgram(FV_PROGRAM, {"BILDER\\VESKAR.GIF"}, "tmux-256color");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.find("\033[38;2;"), std::string::npos);
  EXPECT_NE(run.out.find("\033[38;5;"), std::string::npos);
}

}  // namespace
