/*
 * Runs the document viewer on a scripted keyboard and checks the screens it draws, its exit codes
 * and the error report. View writes the given bytes to a file in a fresh work folder and shows
 * them with ShowDocument; the result holds a snapshot for each changed view and the screen left at
 * the end. Row 1 holds the caption, rows 2 to 24 the document and row 25 the help line, and the
 * row numbers in the tests rest on this.
 */
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <string>

#include "cp437/cp437.h"
#include "hosts/script/script_host.h"
#include "support/fixtures.h"
#include "support/run_screen.h"
#include "viewer/document.h"

namespace {

using hosts::Script;
using hosts::ScriptResult;
using hosts::Snapshot;
using testing_support::Trimmed;
using testing_support::WorkDir;

std::string NumberedLines(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += "Zeile " + std::to_string(n) + "\r\n";
  return text;
}

// The caption is captured as a view, which is enough because the screen has run to its end before
// this returns. A script has to end with F10 to leave the viewer.
ScriptResult View(const std::string& bytes, const Script& script, std::string_view caption = "Titel") {
  WorkDir dir;
  dir.Write("DATEN/DOC.TXT", bytes);
  return testing_support::RunScreen(script, [caption] { viewer::ShowDocument(caption, "DATEN\\DOC.TXT"); });
}

// The document line shown on screen row 2, the top of the window.
std::string TopShown(const Snapshot& s) { return Trimmed(s, 2); }

TEST(Viewer, FrameCaptionHelpLineAndColours) {
  ScriptResult r = View("Erste Zeile\r\n", Script().Key("F10"), "VESKAR V1.0 - Hilfe");
  const Snapshot& s = r.screens.front();
  EXPECT_EQ(s.Text(31, 1, 19), "VESKAR V1.0 - Hilfe");
  // In these attributes the high digit is the background and the low one the text colour: 0x17 is
  // light grey on blue, 0x1F white on blue and 0x3F white on cyan.
  EXPECT_EQ(s.Attr(31, 1), 0x1F);
  EXPECT_EQ(s.Attr(1, 1), 0x17) << "the rest of the caption row is blank blue";
  EXPECT_EQ(s.Row(25), "hoch und runter mit [↑ + ↓]     [POS1]-Anfang      [END]-Ende         [F10]-EXIT"_cp);
  EXPECT_EQ(s.Attr(80, 25), 0x1F);
  EXPECT_EQ(s.Row(2), "Erste Zeile" + std::string(69, ' '));
  // Column 80 lies far behind the text, so this shows that a document line is coloured over its
  // full width.
  EXPECT_EQ(s.Attr(80, 2), 0x3F);
  EXPECT_EQ(s.Attr(1, 3), 0x17);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.finalScreen.Attr(1, 1), 0x07) << "cleared in the normal colours on return";
  EXPECT_EQ(Trimmed(r.finalScreen, 1), "");
}

TEST(Viewer, CaptionIsCentredByHalfItsLength) {
  struct Case {
    std::size_t length;
    int column;
  } cases[] = {{19, 31}, {20, 30}, {21, 30}, {79, 1}};
  // The column is 40 minus half the length, rounded down: 19 gives 40 - 9 = 31, and 20 and 21 both
  // give 30. With 79 the caption starts in column 1, and 80 would need column 0.
  for (const Case& c : cases) {
    std::string caption(c.length, 'c');
    ScriptResult r = View("x", Script().Key("F10"), caption);
    EXPECT_EQ(r.screens.front().Text(c.column, 1, static_cast<int>(c.length)), caption) << c.length;
  }
  ScriptResult tooLong = View("x", Script().Key("F10"), std::string(80, 'c'));
  EXPECT_EQ(Trimmed(tooLong.screens.front(), 1), "") << "a caption of 80 is not shown";
}

TEST(Viewer, ShortDocumentsDoNotScroll) {
  // An empty file still counts as one line. 23 lines just fill rows 2 to 24, the longest document
  // that has nothing to scroll.
  struct Case {
    std::string bytes;
    int cyanRows;
  } cases[] = {{"", 1}, {NumberedLines(10), 10}, {NumberedLines(23), 23}};
  for (const Case& c : cases) {
    ScriptResult r = View(
        c.bytes, Script().Key("Down").Key("PgDn").Key("End").Key("Up").Key("PgUp").Key("Home").Key("F10"));
    ASSERT_EQ(r.screens.size(), 1u) << "no key but F10 changes the view";
    const Snapshot& s = r.screens.front();
    for (int row = 2; row <= 24; ++row)
      EXPECT_EQ(s.Attr(1, row), row <= c.cyanRows + 1 ? 0x3F : 0x17) << c.cyanRows << " row " << row;
    EXPECT_EQ(r.exitCode, 0);
  }
}

TEST(Viewer, PagingThroughAHundredLines) {
  Script script;
  // With 23 rows the last top line is 100 - 23 + 1 = 78. The fourth PgDn would go from 70 to 93
  // and stops at 78, and the fourth PgUp would go from 9 to -14 and stops at 1.
  script.Key("PgDn").Key("PgDn").Key("PgDn").Key("PgDn").Key("End").Key("PgUp").Key("PgUp").Key("PgUp").Key(
      "PgUp");
  script.Key("Down").Key("Down").Key("Up").Key("End").Key("Down").Key("Home").Key("Up").Key("F10");
  ScriptResult r = View(NumberedLines(100), script);
  std::vector<std::string> tops;
  for (const Snapshot& s : r.screens) tops.push_back(TopShown(s));
  // End at 78-100 and Down at the end, Up at the top, change nothing and draw nothing new.
  EXPECT_EQ(tops, (std::vector<std::string>{"Zeile 1", "Zeile 24", "Zeile 47", "Zeile 70", "Zeile 78",
                                            "Zeile 55", "Zeile 32", "Zeile 9", "Zeile 1", "Zeile 2",
                                            "Zeile 3", "Zeile 2", "Zeile 78", "Zeile 1"}));
  EXPECT_EQ(Trimmed(r.screens[4], 24), "Zeile 100");
}

TEST(Viewer, KeysAreKnownByScanCodeAloneAndOnlyF10Leaves) {
  // Keypad digits with NumLock carry the cursor keys' scan codes: "2" scrolls like Down.
  Script script;
  script.Key(0x5032).Key("Esc").Key("Return").Key(0x4F31).Key("F10");
  ScriptResult r = View(NumberedLines(40), script);
  ASSERT_EQ(r.screens.size(), 3u);
  EXPECT_EQ(TopShown(r.screens[1]), "Zeile 2");
  EXPECT_EQ(TopShown(r.screens[2]), "Zeile 18");
  EXPECT_EQ(r.keysLeft, 0);
}

TEST(Viewer, LinesAreCutAndPaddedTabsKeptAndUtf8Converted) {
  std::string longLine(100, 'a');
  // Marks the 80th character, so a cut one column too early would show.
  longLine[79] = 'E';
  // The literal is split after \x9F because the "e" would otherwise be read as a further hex
  // digit.
  std::string bytes = longLine +
                      "\r\nmit\tTab\nnur LF\rnur CR\r\nGr\xC3\xBC\xC3\x9F"
                      "e\r\n";
  ScriptResult r = View(bytes, Script().Key("F10"));
  const Snapshot& s = r.screens.front();
  EXPECT_EQ(s.Row(2), longLine.substr(0, 80));
  EXPECT_EQ(Trimmed(s, 3), "mit\tTab");
  EXPECT_EQ(Trimmed(s, 4), "nur LF");
  EXPECT_EQ(Trimmed(s, 5), "nur CR");
  EXPECT_EQ(Trimmed(s, 6), "Grüße"_cp);
  EXPECT_EQ(s.Attr(1, 7), 0x17) << "a final line break starts no further line";
}

TEST(Viewer, CtrlZEndsTheText) {
  ScriptResult r = View(
      "eins\r\nzwei\x1A"
      "drei\r\nvier\r\n",
      Script().Key("F10"));
  EXPECT_EQ(Trimmed(r.screens.front(), 3), "zwei");
  EXPECT_EQ(r.screens.front().Attr(1, 4), 0x17);
}

TEST(Viewer, AFileOfMoreThanFifteenThousandLinesKeepsTheFirst15000) {
  // The ten lines too many are dropped without an error.
  ScriptResult r = View(NumberedLines(15010), Script().Key("End").Key("F10"));
  EXPECT_EQ(Trimmed(r.screens.back(), 24), "Zeile 15000");
  EXPECT_EQ(viewer::DocumentLineCount, 0) << "blocks given back";
}

TEST(Viewer, AMissingDocumentEndsWithError2AndTheFrameStays) {
  WorkDir dir;
  // Creates the folder, so that just the file is missing: error 2 is file not found, and a missing
  // folder would give 3.
  dir.Write("DATEN/CREDITS.TXT", "");
  ScriptResult r = testing_support::RunScreen(
      Script(), [] { viewer::ShowDocument("VESKAR V1.0 - Hilfe", "DATEN\\HILFE.TXT"); });
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.report.find("DATEN\\HILFE.TXT"), std::string::npos);
  EXPECT_NE(r.report.find('2'), std::string::npos);
  // The frame is drawn before the file is read and is not cleared on an error, unlike on a normal
  // return.
  EXPECT_EQ(r.finalScreen.Text(31, 1, 19), "VESKAR V1.0 - Hilfe");
  EXPECT_EQ(r.finalScreen.Attr(1, 25), 0x1F);

  // Writing a file below HILFE.TXT turns that name into a folder, and opening it gives error 5,
  // access denied.
  dir.Write("DATEN/HILFE.TXT/x", "a folder where the file should be");
  r = testing_support::RunScreen(Script(), [] { viewer::ShowDocument("c", "DATEN\\HILFE.TXT"); });
  EXPECT_EQ(r.exitCode, 5);
  r = testing_support::RunScreen(Script(), [] { viewer::ShowDocument("c", "FEHLT\\HILFE.TXT"); });
  EXPECT_EQ(r.exitCode, 3) << "a missing folder is path not found";
}

TEST(Viewer, FileNamesMatchWhateverTheCase) {
  WorkDir dir;
  dir.Write("daten/Hilfe.txt", "klein geschrieben");
  ScriptResult r =
      testing_support::RunScreen(Script().Key("F10"), [] { viewer::ShowDocument("c", "DATEN\\HILFE.TXT"); });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Trimmed(r.screens.front(), 2), "klein geschrieben");
}

}  // namespace
