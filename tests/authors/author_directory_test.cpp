/*
 * Drives the author directory with scripted keys and checks the screens it draws, the programs it
 * starts and the way it ends. The fixture writes a biography for each author that names its own
 * file stem, so the text on a screen tells which file was opened. Each script runs through Run,
 * whose result holds the snapshots, the program starts and the exit code. Where a script ends with
 * kScriptExhausted, the directory was still asking for keys; exit code 0 means that it returned by
 * itself.
 */
#include "authors/author_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "authors/author_table.h"
#include "console/title_frame.h"
#include "cp437/cp437.h"
#include "hosts/script/script_host.h"
#include "support/fixtures.h"
#include "support/run_screen.h"

namespace {

using authors::AuthorTable;
using hosts::Script;
using hosts::ScriptResult;
using hosts::Snapshot;
using testing_support::ScreenWith;
using testing_support::Trimmed;
using testing_support::WorkDir;

// The first drawing shows 09:05, so 23:59 in row 25 proves that the directory was drawn again
// after the change.
constexpr machine::ClockReading kLater{2001, 2, 4, 0, 23, 59};

// The cells alone: the viewer switches the cursor off, the directory leaves it as it is.
bool SameCells(const Snapshot& a, const Snapshot& b) { return a.screen == b.screen; }

std::string Biography(std::string_view stem) { return "Lebenslauf " + std::string(stem); }

class AuthorDirectoryTest : public ::testing::Test {
 protected:
  AuthorDirectoryTest() {
    dir.WriteProgram("FV.EXE");
    for (const auto& author : AuthorTable)
      dir.Write("DATEN/AUTOREN/" + std::string(author.stem) + ".TXT", Biography(author.stem) + "\r\n");
  }

  static ScriptResult Run(const Script& script) {
    return testing_support::RunScreen(script, authors::AuthorDirectory);
  }

  WorkDir dir;
};

// "<", key, ">", display text from the column, padded to the next column or the row end.
std::string Entry(const authors::AuthorInfo& a) {
  return "<" + std::string(1, a.key) + ">" + std::string(a.displayText);
}

// The brackets are light grey (0x07), the key between them light red (0x0C) and the text light
// green (0x0A), all on black.
void ExpectEntryColours(const Snapshot& s, int column, int row, std::size_t textLength) {
  EXPECT_EQ(s.Attr(column, row), 0x07) << row;
  EXPECT_EQ(s.Attr(column + 1, row), 0x0C) << row;
  EXPECT_EQ(s.Attr(column + 2, row), 0x07) << row;
  for (int c = column + 3; c < column + 3 + static_cast<int>(textLength); ++c)
    EXPECT_EQ(s.Attr(c, row), 0x0A) << row;
}

TEST_F(AuthorDirectoryTest, ScreenRowByRow) {
  ScriptResult r = Run(Script());
  ASSERT_EQ(r.screens.size(), 1u);
  const Snapshot& s = r.screens.front();
  std::string bar = console::Repeat("═"_cp, 78);
  EXPECT_EQ(s.Row(1), std::string("╔"_cp) + bar + std::string("╗"_cp));
  // The 13 characters of the title sit between 32 and 33 spaces, which with the two borders makes
  // 80 columns.
  EXPECT_EQ(s.Row(2), std::string("║"_cp) + std::string(32, ' ') + "A u t o r e n" + std::string(33, ' ') +
                          std::string("║"_cp));
  EXPECT_EQ(s.Row(3), std::string("╚"_cp) + bar + std::string("╝"_cp));
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(s.Attr(col, row), 0x1B) << col << "," << row;
  EXPECT_EQ(Trimmed(s, 4), "");
  EXPECT_EQ(Trimmed(s, 5), "");
  // The left entry takes 20 columns from 13 on and 12 spaces follow, so the right one starts at
  // column 45.
  EXPECT_EQ(s.Row(6), std::string(12, ' ') + "<A>   Ole Achterberg" + std::string(12, ' ') +
                          "<Q>   Gert Ostermann" + std::string(16, ' '));
  EXPECT_EQ(Trimmed(s, 20),
            std::string(12, ' ') + "<O>   Hanne Marwitz" + std::string(13, ' ') + "<5>   Paul Zeitler");
  EXPECT_EQ(Trimmed(s, 21), std::string(12, ' ') + "<P>   Till Neuhaus");
  for (int i = 0; i < authors::kAuthorCount; ++i) {
    const auto& a = AuthorTable[i];
    // The first 16 authors fill rows 6 to 21 on the left, the other 15 rows 6 to 20 on the right:
    // index 15 (P) is in row 21, index 16 (Q) back in row 6.
    int column = i < 16 ? 13 : 45, row = 6 + (i < 16 ? i : i - 16);
    EXPECT_EQ(s.Text(column, row, static_cast<int>(Entry(a).size())), Entry(a));
    ExpectEntryColours(s, column, row, a.displayText.size());
  }
  EXPECT_EQ(Trimmed(s, 22), "");
  EXPECT_EQ(s.Row(23), std::string(35, ' ') + "<Esc> Ende" + std::string(35, ' '));
  EXPECT_EQ(s.Attr(36, 23), 0x07);
  for (int c = 37; c <= 39; ++c) EXPECT_EQ(s.Attr(c, 23), 0x0C);
  EXPECT_EQ(s.Attr(40, 23), 0x07);
  for (int c = 41; c <= 45; ++c) EXPECT_EQ(s.Attr(c, 23), 0x0A);
  // The cursor stays right behind "<Esc> Ende", which covers columns 36 to 45.
  EXPECT_EQ(s.cursorColumn, 46);
  EXPECT_EQ(s.cursorRow, 23);
  EXPECT_EQ(Trimmed(s, 24), "");
  EXPECT_EQ(s.Text(2, 25, 20), "09:05 Mo, 03.07.2000");
  EXPECT_EQ(s.Attr(1, 25), 0x1B);
  EXPECT_EQ(s.Attr(80, 25), 0x1B);
}

TEST_F(AuthorDirectoryTest, LowerCaseKShowsTheBiographyThenThePhotographThenTheDirectory) {
  // The k opens the biography and F10 leaves it; the picture program then starts without a further
  // key.
  ScriptResult r = Run(Script().Key("k").ClockChange(kLater).Key("F10"));
  EXPECT_EQ(r.exitCode, hosts::kScriptExhausted);
  const Snapshot* bio = ScreenWith(r, "Lebenslauf JANKOWSK");
  ASSERT_NE(bio, nullptr);
  EXPECT_EQ(bio->Text(30, 1, 21), "VESKAR V1.0 - Autoren");
  ASSERT_EQ(r.execs.size(), 1u);
  EXPECT_EQ(r.execs[0].program, "FV.EXE");
  EXPECT_EQ(r.execs[0].commandLine, "-m 101 BILDER\\AUTOREN\\JANKOWSK.GIF");
  EXPECT_EQ(r.execs[0].result, 0);
  ASSERT_EQ(r.execs[0].screensBefore, 2u) << "the directory, then the biography, then the picture";
  // Pins the biography as the second snapshot, right after the directory.
  EXPECT_EQ(&r.screens[1], bio);
  EXPECT_EQ(r.finalScreen.Row(2), r.screens[0].Row(2));
  EXPECT_EQ(r.finalScreen.Row(16), r.screens[0].Row(16));
  EXPECT_EQ(r.finalScreen.Text(2, 25, 5), "23:59") << "drawn again after the picture";
}

TEST_F(AuthorDirectoryTest, EveryKeyOpensTheFileOfItsStemAndThePhotographOnlyWhereFlagged) {
  for (const auto& a : AuthorTable) {
    // Setting bit 0x20 turns a capital into its small letter. The digits 1 to 5 have that bit
    // already, so they run twice with the same key.
    for (char key : {a.key, static_cast<char>(a.key | 0x20)}) {
      ScriptResult r = Run(Script().Key(std::string(1, key)).Key("F10"));
      EXPECT_EQ(r.exitCode, hosts::kScriptExhausted) << key;
      EXPECT_NE(ScreenWith(r, Biography(a.stem)), nullptr) << key;
      ASSERT_EQ(r.execs.size(), a.photo ? 1u : 0u) << key;
      if (a.photo) {
        EXPECT_EQ(r.execs[0].commandLine, "-m 101 BILDER\\AUTOREN\\" + std::string(a.stem) + ".GIF");
      }
      EXPECT_TRUE(SameCells(r.finalScreen, r.screens.front())) << key;
    }
  }
}

TEST_F(AuthorDirectoryTest, AShowsItsBiographyAndStartsNoProgram) {
  ScriptResult r = Run(Script().Key("a").ClockChange(kLater).Key("F10"));
  // With no photograph flagged, F10 leads from the biography straight back to the directory.
  ASSERT_EQ(r.screens.size(), 3u) << "directory, biography, directory";
  // The document's first line stands in row 2, below the caption.
  EXPECT_EQ(Trimmed(r.screens[1], 2), "Lebenslauf ACHTERBE");
  EXPECT_TRUE(r.execs.empty());
  EXPECT_EQ(r.finalScreen.Row(6), r.screens[0].Row(6));
  EXPECT_EQ(r.finalScreen.Text(2, 25, 5), "23:59") << "drawn again as soon as the viewer is left";
}

TEST_F(AuthorDirectoryTest, StemsThatAreNotTheSurnameShown) {
  struct Case {
    const char* key;
    const char* file;
    const char* shown;
  } cases[] = {{"5", "ZIETLER", "Paul Zeitler"}, {"V", "STEINBAC", "Rolf Steinbacher"}};
  for (const Case& c : cases) {
    // This directory holds a single biography, so a file name made from the surname shown would
    // not be found. Neither author has a photograph, so no FV.EXE is needed.
    WorkDir only;
    only.Write(std::string("DATEN/AUTOREN/") + c.file + ".TXT", "Nur diese Datei\r\n");
    ScriptResult r = Run(Script().Key(c.key).Key("F10"));
    EXPECT_NE(ScreenWith(r, c.shown), nullptr) << c.key;
    EXPECT_NE(ScreenWith(r, "Nur diese Datei"), nullptr) << c.key;
    EXPECT_EQ(r.exitCode, hosts::kScriptExhausted) << c.key << ": " << r.report;
  }
}

TEST_F(AuthorDirectoryTest, OtherKeysAreDroppedWithoutARedraw) {
  // The digits start at 6 because 1 to 5 are authors' keys. F10 is among the keys as it means
  // something only inside the viewer.
  ScriptResult r = Run(Script()
                           .ClockChange(kLater)
                           .Text("67890.,-;:!?<>#+* ")
                           .Key("Return")
                           .Key("Backspace")
                           .Key("Tab")
                           .Key("F1")
                           .Key("F10")
                           .Key("Up")
                           .Key("Left")
                           .Key("Del")
                           .Key("PgDn")
                           .Text("äÖß"));
  EXPECT_EQ(r.exitCode, hosts::kScriptExhausted);
  // All keys were read, yet the one snapshot shows that none of them opened or redrew anything.
  EXPECT_EQ(r.keysLeft, 0);
  EXPECT_EQ(r.screens.size(), 1u);
  EXPECT_TRUE(r.execs.empty());
  EXPECT_EQ(r.finalScreen.Text(2, 25, 5), "09:05") << "a redraw would show the changed clock";
}

TEST_F(AuthorDirectoryTest, EscReturnsWithTheDirectoryStillShown) {
  ScriptResult r = Run(Script().Key("Esc").Key("a"));
  EXPECT_EQ(r.exitCode, 0);
  // The "a" after Esc stays unread, so the directory asked for no key once it was left.
  EXPECT_EQ(r.keysLeft, 1);
  EXPECT_EQ(r.finalScreen, r.screens.front());
}

TEST_F(AuthorDirectoryTest, AViewerThatCannotStartIsReportedAndTheDirectoryComesBack) {
  std::filesystem::remove("FV.EXE");
  // C has a photograph, so F10 leads to the failed start. The error message passes over the x and
  // goes with the space bar.
  ScriptResult r = Run(Script().Key("C").Key("F10").Key("x").Key("Space"));
  ASSERT_EQ(r.execs.size(), 1u);
  // DOS error 2 is "file not found"; the screen message below carries the same number.
  EXPECT_EQ(r.execs[0].result, 2);
  const Snapshot* error = ScreenWith(r, "Fehler: DOS-Fehler #2");
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(r.exitCode, hosts::kScriptExhausted);
  EXPECT_TRUE(SameCells(r.finalScreen, r.screens.front()));
}

TEST_F(AuthorDirectoryTest, AMissingBiographyEndsAsTheViewerDoes) {
  std::filesystem::remove("DATEN/AUTOREN/BAUMGART.TXT");
  ScriptResult r = Run(Script().Key("b"));
  // The viewer's load ends the whole program with the DOS error as exit code, and the report names
  // the file by its DOS path.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.report.find("DATEN\\AUTOREN\\BAUMGART.TXT"), std::string::npos) << r.report;
}

}  // namespace
