/*
 * Runs the whole program from its start under the script host, with scripted keys and mouse input
 * in place of a user. A run first starts the viewer for the opening picture, then waits on the
 * main menu, from which entries, the exit question and the closing screen are reached. The tests
 * read the recorded screens, started programs and tones. A run that is still waiting when its
 * script is used up ends with kScriptExhausted, which here often is the expected outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cp437/cp437.h"
#include "hosts/script/script_host.h"
#include "shell/main_program.h"
#include "support/fixtures.h"

namespace {

using hosts::RunScript;
using hosts::Script;
using hosts::ScriptResult;
using hosts::Snapshot;
using testing_support::ScreenWith;
using testing_support::Trimmed;
using testing_support::WorkDir;

class MainMenuTest : public ::testing::Test {
 protected:
  // The start needs the viewer program, and the two text files stand behind the entries Hilfe and
  // Credits. Googletest builds a new fixture for each test, so no test sees files changed by
  // another.
  MainMenuTest() {
    dir.WriteProgram("FV.EXE");
    dir.Write("DATEN/HILFE.TXT", "Hilfetext\r\n");
    dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");
  }

  static ScriptResult Run(const Script& script) { return RunScript(script, shell::VeskarMain); }

  // The main menu as the program first waits on it.
  static const Snapshot& Menu(const ScriptResult& r) { return *ScreenWith(r, "V  E  S  K  A  R"); }

  WorkDir dir;
};

TEST_F(MainMenuTest, StartShowsTheOpeningPictureThenTheMenu) {
  // An empty script lets the program run up to its first wait for input, which is the menu.
  ScriptResult r = Run(Script());
  ASSERT_EQ(r.execs.size(), 1u);
  EXPECT_EQ(r.execs[0].program, "FV.EXE");
  EXPECT_EQ(r.execs[0].commandLine, "BILDER\\VESKAR.GIF");
  EXPECT_EQ(r.execs[0].result, 0);
  EXPECT_EQ(r.exitCode, hosts::kScriptExhausted) << "the menu still waits";
  const Snapshot& menu = r.finalScreen;
  EXPECT_FALSE(menu.cursorVisible);
  EXPECT_TRUE(menu.pointerShown);
}

TEST_F(MainMenuTest, MenuRowsTextsAndColours) {
  ScriptResult r = Run(Script());
  const Snapshot& m = Menu(r);
  std::string bar;
  for (int i = 0; i < 78; ++i) bar += "═"_cp;
  EXPECT_EQ(m.Row(1), std::string("╔"_cp) + bar + std::string("╗"_cp));
  // 23 blanks, 32 characters of title and 23 blanks fill the 78 columns between the frame lines.
  EXPECT_EQ(m.Row(2), std::string("║"_cp) + std::string(23, ' ') + "V  E  S  K  A  R      V  1  .  0" +
                          std::string(23, ' ') + std::string("║"_cp));
  EXPECT_EQ(m.Row(3), std::string("╚"_cp) + bar + std::string("╝"_cp));
  for (int col = 1; col <= 80; ++col) ASSERT_EQ(m.Attr(col, 2), 0x1B);
  std::string dashes;
  for (int i = 0; i < 18; ++i) dashes += "─"_cp;
  std::string top("┌"_cp), bottom("└"_cp);
  top += dashes + std::string("┐"_cp);
  bottom += dashes + std::string("┘"_cp);
  // A box is 20 columns wide with its corners. After 16 blanks the left one covers columns 17-36,
  // and after 8 more the right one covers 45-64, which is why column 65 below is the first one
  // untouched.
  EXPECT_EQ(Trimmed(m, 7), std::string(16, ' ') + top + std::string(8, ' ') + top);
  EXPECT_EQ(Trimmed(m, 8),
            std::string(16, ' ') + std::string("│   Kaden Vorlix   │        │       Zemir      │"_cp));
  EXPECT_EQ(Trimmed(m, 9), std::string(16, ' ') + bottom + std::string(8, ' ') + bottom);
  EXPECT_EQ(Trimmed(m, 12),
            std::string(16, ' ') + std::string("│       Hilfe      │        │      Credits     │"_cp));
  EXPECT_EQ(Trimmed(m, 16), std::string(30, ' ') + top);
  EXPECT_EQ(Trimmed(m, 17), std::string(30, ' ') + std::string("│       Ende       │"_cp));
  EXPECT_EQ(Trimmed(m, 18), std::string(30, ' ') + bottom);
  for (int row : {4, 5, 6, 10, 14, 15, 19, 20, 21, 22, 23, 24}) EXPECT_EQ(Trimmed(m, row), "") << row;
  // Column 17 is the box line and 18-20 are blank, so the K of the label stands in column 21.
  EXPECT_EQ(m.Attr(21, 8), 0x0D) << "hot-key letter";
  EXPECT_EQ(m.Attr(22, 8), 0x0A) << "other letters";
  EXPECT_EQ(m.Attr(17, 8), 0x0C) << "box line";
  EXPECT_EQ(m.Attr(1, 8), 0x0C) << "blanks before the boxes are written in the box colour";
  EXPECT_EQ(m.Attr(65, 8), 0x07) << "nothing written after the last box";
  EXPECT_EQ(m.Attr(39, 17), 0x0D);
  EXPECT_EQ(m.Text(2, 25, 20), "09:05 Mo, 03.07.2000");
}

TEST_F(MainMenuTest, HelpOpensByClickOnItsFrameOrByHotKeyAndOtherInputDoesNothing) {
  // F10 closes the viewer if the input opened it and is ignored by the menu otherwise, so every
  // case ends waiting on the menu and only the help screen tells them apart. The clicks at 17 and
  // 36 hit the outermost columns of the Hilfe box: its frame belongs to it.
  struct Case {
    const char* what;
    Script script;
    bool opensHelp;
  } cases[] = {
      {"click on the frame line", Script().Click(17, 12).Key("F10"), true},
      {"h", Script().Key("h").Key("F10"), true},
      {"H", Script().Key("H").Key("F10"), true},
      {"right click", Script().Click(25, 12, 2).Key("F10"), false},
      {"click on empty row 10", Script().Click(25, 10).Key("F10"), false},
      {"Esc, then a click", Script().Key("Esc").Click(36, 13).Key("F10"), true},
      {"F1", Script().Key("F1").Key("F10"), false},
  };
  for (Case& c : cases) {
    ScriptResult r = Run(c.script);
    EXPECT_EQ(ScreenWith(r, "VESKAR V1.0 - Hilfe") != nullptr, c.opensHelp) << c.what;
    EXPECT_EQ(r.exitCode, hosts::kScriptExhausted) << c.what;
  }
}

TEST_F(MainMenuTest, ClickAndHotKeyInOnePollRunTheTypedEntryAndAnEarlierClickedOne) {
  // The press and the "c" arrive in the same pass: Hilfe (clicked, earlier) runs, then Credits.
  ScriptResult r = Run(Script().MoveTo(17, 12).Press().Key("c").Release().Key("F10").Key("F10"));
  // Finds the first screen with the caption on row 1. It returns a position instead of a pointer
  // because the order of two screens is compared below.
  auto captioned = [&r](std::string_view caption) {
    return std::find_if(r.screens.begin(), r.screens.end(),
                        [caption](const Snapshot& s) { return s.Row(1).find(caption) != std::string::npos; });
  };
  // Both iterators point into r.screens and are good only until r is assigned again further down.
  auto help = captioned("VESKAR V1.0 - Hilfe");
  auto credits = captioned("VESKAR V1.0 - Credits");
  ASSERT_NE(help, r.screens.end());
  ASSERT_NE(credits, r.screens.end());
  // Screens are recorded in the order they appear, so the smaller index was shown first.
  EXPECT_LT(help - r.screens.begin(), credits - r.screens.begin());

  // A click on Credits with "h" typed: Hilfe runs; the click is used up by the release.
  r = Run(Script().MoveTo(50, 12).Press().Key("h").Release().Key("F10"));
  EXPECT_NE(ScreenWith(r, "VESKAR V1.0 - Hilfe"), nullptr);
  EXPECT_EQ(ScreenWith(r, "VESKAR V1.0 - Credits"), nullptr);
}

TEST_F(MainMenuTest, ExitQuestionOnRow25WithSeventeenTones) {
  // The "x" is no answer: the question stays and its tones are not played again. The "n" goes back
  // to the menu.
  ScriptResult r = Run(Script().Key("e").Key("x").Key("n"));
  const Snapshot* question = ScreenWith(r, "wirklich beenden?");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->Text(1, 25, 34), " VESKAR V1.0 wirklich beenden? J/N");
  EXPECT_EQ(question->Attr(2, 25), 0x1E);
  // Column 32 holds the J, which has a colour of its own within the question.
  EXPECT_EQ(question->Attr(32, 25), 0x1D);
  EXPECT_EQ(question->Text(44, 25, 36), Trimmed(*question, 25).substr(43, 36)) << "the rest stays";
  EXPECT_FALSE(question->pointerShown);

  const int hertz[] = {100, 200, 300, 400, 500, 600, 700, 800, 900, 800, 700, 600, 500, 400, 300, 200, 100};
  std::vector<hosts::SoundStep> expected;
  int total = 0;
  for (int i = 0; i < 17; ++i) {
    // The fifth tone, 500 Hz on the way up, is held for 30 ms and the others for 20 ms. With 5 ms
    // of silence after each, that makes 17 * 25 + 10 = 435 ms.
    int ms = i == 4 ? 30 : 20;
    expected.push_back({hosts::SoundStep::Kind::ToneOn, hertz[i]});
    expected.push_back({hosts::SoundStep::Kind::Pause, ms});
    expected.push_back({hosts::SoundStep::Kind::ToneOff, 0});
    expected.push_back({hosts::SoundStep::Kind::Pause, 5});
    total += ms + 5;
  }
  // The whole record is compared, so an extra or repeated tone would fail as well.
  EXPECT_EQ(r.sound, expected);
  EXPECT_EQ(total, 435);
  // "n" redraws the whole menu; the program waits on it again.
  EXPECT_EQ(r.finalScreen.Row(2).substr(0, 1), "║"_cp);
  EXPECT_EQ(r.finalScreen.Text(2, 25, 5), "09:05");
  EXPECT_EQ(r.exitCode, hosts::kScriptExhausted);
}

TEST_F(MainMenuTest, LowerCaseJEndsThroughTheClosingScreen) {
  // "e" asks the question, "j" confirms it and the space dismisses the closing screen.
  ScriptResult r = Run(Script().Key("e").Key("j").Key("Space"));
  const Snapshot* closing = ScreenWith(r, " VESKAR Version 1.0 ");
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.keysLeft, 0);
  EXPECT_TRUE(r.finalScreen.cursorVisible);
  EXPECT_EQ(Trimmed(r.finalScreen, 1), "") << "cleared at the end";
  // 27 scroll steps of 17 ms after the tones.
  int scrollPauses = 0;
  // Each match adds 1. The tones pause for 20, 30 or 5 ms, so 17 ms singles out the scrolling.
  for (const auto& step : r.sound)
    scrollPauses += step == hosts::SoundStep{hosts::SoundStep::Kind::Pause, 17};
  EXPECT_EQ(scrollPauses, 27);
}

TEST_F(MainMenuTest, ClosingScreenLayout) {
  ScriptResult r = Run(Script().Key("E").Key("J").Key("x"));
  const Snapshot& s = *ScreenWith(r, " VESKAR Version 1.0 ");
  std::string lowerHalves, upperHalves;
  for (int i = 0; i < 80; ++i) {
    lowerHalves += "▄"_cp;
    upperHalves += "▀"_cp;
  }
  EXPECT_EQ(s.Row(1), lowerHalves);
  EXPECT_EQ(s.Attr(1, 1), 0x01);
  // The fifth character is the small square whose colour is checked next.
  EXPECT_EQ(s.Row(2).substr(0, 5), " ╔═[■"_cp);
  EXPECT_EQ(s.Attr(5, 2), 0x9A) << "blinking light green on blue";
  EXPECT_EQ(s.Text(31, 2, 20), " VESKAR Version 1.0 ");
  EXPECT_EQ(s.Attr(31, 2), 0x31);
  // Position 78 leaves the last two columns: the frame corner and a blank.
  EXPECT_EQ(s.Row(2).substr(78), "╗ "_cp);
  EXPECT_EQ(
      s.Row(4),
      std::string(" ║"_cp) +
          std::string("             Die Datenverwaltung für die Science Fiction-Serien             "_cp) +
          std::string("║ "_cp));
  EXPECT_EQ(s.Attr(20, 4), 0x1F);
  // Each text is centred in the 76 columns inside the frame. If the blanks do not divide evenly,
  // the extra one goes to the right: "&" has 37 before it and 38 after, which puts it in column
  // 40.
  EXPECT_EQ(s.Text(3, 6, 76), std::string(32, ' ') + "Kaden Vorlix" + std::string(32, ' '));
  EXPECT_EQ(s.Text(3, 7, 76), std::string(37, ' ') + "&" + std::string(38, ' '));
  EXPECT_EQ(s.Text(3, 8, 76), std::string(35, ' ') + "Zemir" + std::string(36, ' '));
  EXPECT_EQ(s.Attr(40, 7), 0x1E);
  for (int row : {11, 12, 16, 17, 18, 19, 22}) EXPECT_NE(Trimmed(s, row).size(), 3u) << "text on row " << row;
  EXPECT_EQ(s.Row(24).substr(0, 3), " ╚═"_cp);
  EXPECT_EQ(s.Row(25), upperHalves);
  EXPECT_FALSE(s.pointerShown) << "the closing screen waits with the pointer hidden";
}

TEST_F(MainMenuTest, ClosingScreenAlsoEndsOnALeftClick) {
  // The first click is with the right button and is passed over; the left click after it ends the
  // program. No input is left, so both were read.
  ScriptResult r = Run(Script().Key("e").Key("j").Click(3, 3, 2).Click(70, 20));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.keysLeft, 0);
}

TEST_F(MainMenuTest, WithoutMouseTheOpeningPictureShowsAndTheProgramEndsWith1) {
  ScriptResult r = Run(Script().NoMouse());
  EXPECT_EQ(r.exitCode, 1);
  // The picture is shown before the mouse is looked for, so the viewer was started even in this
  // failing run.
  ASSERT_EQ(r.execs.size(), 1u);
  EXPECT_EQ(Trimmed(r.finalScreen, 1), "Fehler: Dieses Programm benötigt eine Maus."_cp);
  EXPECT_EQ(r.finalScreen.cursorRow, 3);
  EXPECT_TRUE(r.finalScreen.cursorVisible);
}

TEST_F(MainMenuTest, AMissingViewerShowsTheDosErrorAndOnlySpaceGoesOn) {
  // This empty directory takes the place of the fixture's one, so FV.EXE is not found.
  WorkDir withoutViewer;
  // Return, "h" and Esc arrive while the error is displayed and are dropped. Only the space leads
  // on to the menu.
  ScriptResult r = RunScript(Script().Key("Return").Key("h").Key("Esc").Key("Space"), shell::VeskarMain);
  ASSERT_EQ(r.execs.size(), 1u);
  EXPECT_EQ(r.execs[0].result, 2);
  ASSERT_GE(r.screens.size(), 2u);
  EXPECT_EQ(Trimmed(r.screens[0], 1), "Fehler: DOS-Fehler #2");
  EXPECT_EQ(r.screens[0].cursorRow, 2);
  // Index 24 is the usual place of the title, behind the frame line and 23 blanks: the menu
  // appears normally after the error.
  EXPECT_EQ(Trimmed(r.finalScreen, 2).find("V  E  S  K  A  R"), 24u);
  EXPECT_EQ(ScreenWith(r, "VESKAR V1.0 - Hilfe"), nullptr) << "the h before the space was dropped";
}

}  // namespace
