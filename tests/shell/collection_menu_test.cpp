/*
 * Plays scripted keys into the menu of one collection and checks what it shows and what it leaves
 * on disk. Each test prepares a collection file in a fresh work directory, runs the menu, and then
 * reads the result: the screens in order, the exit code, the error report and the number of unused
 * keys. The collection file object is shared by the whole program, so a run has to close it before
 * it ends.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "console/title_frame.h"
#include "machine/program_end.h"
#include "support/fixtures.h"
#include "support/novel_files.h"
#include "support/tmpfs.h"

namespace {

using hosts::Script;
using hosts::ScriptResult;
using hosts::Snapshot;
using novel_files::FileBytes;
using novel_files::Numbered;
using novel_files::RunMenu;
using testing_support::kFileOfKind;
using testing_support::ScreenWith;
using testing_support::Trimmed;
using testing_support::WorkDir;

// 78 columns are what the two corners leave of an 80-column row.
std::string Bar() { return console::Repeat("═"_cp, 78); }

// Builds a whole title row. The field is padded to 78 bytes, and a byte is a column only in the
// code page, so the title must be converted already; anything beyond 78 would be cut off.
std::string Framed(int blanksBefore, std::string_view title) {
  std::string field = std::string(static_cast<std::size_t>(blanksBefore), ' ') + std::string(title);
  field.resize(78, ' ');
  return std::string("║"_cp) + field + std::string("║"_cp);
}

// Colours of an entry line: "  <" 10, key 13, ">" 10, text 7.
void ExpectEntry(const Snapshot& s, int row, int lead, int keyLength) {
  // The lead includes the "<". For "  <E>" with lead 3 and key length 1, columns 1-3 are 0x0A,
  // column 4 is 0x0D, the ">" in column 5 is 0x0A again and column 6 is 0x07. " <Esc>" has lead 2
  // and key length 3.
  for (int c = 1; c <= lead; ++c) EXPECT_EQ(s.Attr(c, row), 0x0A) << row << " " << c;
  for (int c = lead + 1; c <= lead + keyLength; ++c) EXPECT_EQ(s.Attr(c, row), 0x0D) << row << " " << c;
  EXPECT_EQ(s.Attr(lead + keyLength + 1, row), 0x0A) << row;
  EXPECT_EQ(s.Attr(lead + keyLength + 2, row), 0x07) << row;
}

TEST(CollectionMenuTest, EachKindShowsItsTitleCountUnitWordAndEntries) {
  struct Case {
    int kind;
    int records;
    int blanks;
    std::string_view title;
    std::string countLine;
    bool entry;
  } cases[] = {
      {1, 3, 16, "K a d e n   V o r l i x   H e f t r o m a n e",
       std::string(" Datei enthält 3 Heftromane."_cp), true},
      {2, 0, 13, "K a d e n   V o r l i x   T a s c h e n b ü c h e r"_cp,
       std::string(" Datei enthält 0 Taschenbücher."_cp), true},
      {3, 12, 23, "Z e m i r   H e f t r o m a n e", std::string(" Datei enthält 12 Heftromane."_cp), false},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    dir.Write(kFileOfKind[c.kind], Numbered(c.records));
    ScriptResult r = RunMenu(c.kind, Script().Key("Esc"));
    EXPECT_EQ(r.exitCode, 0) << c.kind;
    const Snapshot& s = r.screens.back();
    EXPECT_EQ(s.Row(1), std::string("╔"_cp) + Bar() + std::string("╗"_cp)) << c.kind;
    EXPECT_EQ(s.Row(2), Framed(c.blanks, c.title)) << c.kind;
    EXPECT_EQ(s.Row(3), std::string("╚"_cp) + Bar() + std::string("╝"_cp)) << c.kind;
    // ASSERT stops at the first wrong cell, where EXPECT could report the same fault 80 times.
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(s.Attr(col, 2), 0x1B) << c.kind;
    for (int row : {4, 5, 7}) EXPECT_EQ(Trimmed(s, row), "") << c.kind << " row " << row;
    EXPECT_EQ(Trimmed(s, 6), c.countLine) << c.kind;
    // The line is in the code page, so its size in bytes is also its width in columns.
    for (int col = 1; col <= static_cast<int>(c.countLine.size()); ++col)
      EXPECT_EQ(s.Attr(col, 6), 0x0C) << c.kind;
    // Kind 3 has no entry for data input, so its other entries move up a row. The counter follows
    // them: each ExpectEntry call advances it, and the rows left over down to 24 must be blank.
    int row = 8;
    if (c.entry) {
      EXPECT_EQ(Trimmed(s, row), "  <E>   -  Daten eingeben");
      ExpectEntry(s, row++, 3, 1);
    }
    EXPECT_EQ(Trimmed(s, row), "  <A>   -  Daten ausgeben");
    ExpectEntry(s, row++, 3, 1);
    EXPECT_EQ(Trimmed(s, row), "  <S>   -  Autorenstatistik");
    ExpectEntry(s, row++, 3, 1);
    EXPECT_EQ(Trimmed(s, row), " <Esc>  -  Ende");
    ExpectEntry(s, row++, 2, 3);
    for (; row <= 24; ++row) EXPECT_EQ(Trimmed(s, row), "") << c.kind << " row " << row;
    EXPECT_EQ(s.Text(2, 25, 20), "09:05 Mo, 03.07.2000");
    EXPECT_EQ(s.Attr(1, 25), 0x1B);
    EXPECT_FALSE(s.pointerShown);
    // The file object outlives the run, so its state can still be asked here.
    EXPECT_FALSE(collections::CollectionFile.IsOpen()) << "Esc closes the file";
  }
}

TEST(CollectionMenuTest, OnlyTheKeysOfTheKindLeadOn) {
  // The number 3 in the expected prompts follows from the two records written below: the new novel
  // is the next one.
  struct Case {
    int kind;
    const char* keys;
    const char* shows;  // a text of the screen the keys lead to; nullptr: the menu stays
  } cases[] = {
      {1, "e", "Bitte Daten für Roman Nr. 3 eingeben"},
      {2, "E", "Bitte Daten für Roman Nr. 3 eingeben"},
      {3, "e", nullptr},
      {3, "E", nullptr},
      {1, "a", "Datenausgabe ab Roman Nr."},
      {3, "A", "Datenausgabe ab Roman Nr."},
      {1, "x", nullptr},
      {1, "1", nullptr},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    dir.Write(kFileOfKind[c.kind], Numbered(2));
    // F1 and Return follow the tested key. If that key is ignored, these two must be ignored as
    // well, and the script runs out with a single screen recorded.
    ScriptResult r = RunMenu(c.kind, Script().Text(c.keys).Key("F1").Key("Return"));
    std::string what = std::to_string(c.kind) + " " + c.keys;
    if (c.shows == nullptr) {
      EXPECT_EQ(r.screens.size(), 1u) << what << ": nothing changes the menu";
      EXPECT_EQ(r.exitCode, hosts::kScriptExhausted) << what << ": no key left the menu";
    } else {
      EXPECT_NE(ScreenWith(r, cp437::FromUtf8IfUtf8(c.shows)), nullptr) << what;
    }
  }
}

TEST(CollectionMenuTest, CountFollowsDataEntryAndDeletion) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(3));
  // Enter a novel, then in the browser delete the last one twice.
  ScriptResult r = RunMenu(1, Script()
                                  .Key("e")
                                  .Text("Neu")
                                  .Key("Return")
                                  .Text("Jemand")
                                  .Key("Return")
                                  .Key("a")
                                  .Key("Return")
                                  .Key("l")
                                  .Key("j")
                                  .Key("l")
                                  .Key("j")
                                  .Key("Esc")
                                  .Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> counts;
  // Only the menu has "<E>" on row 8, which picks its screens out of those of data entry and the
  // browser. It is drawn three times: at the start, after the entry and after the browser.
  for (const Snapshot& s : r.screens)
    if (s.Row(8).find("<E>") != std::string::npos) counts.push_back(Trimmed(s, 6));
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts[0], " Datei enthält 3 Heftromane."_cp);
  EXPECT_EQ(counts[1], " Datei enthält 4 Heftromane."_cp);
  EXPECT_EQ(counts[2], " Datei enthält 2 Heftromane."_cp);
  // Deletion shortens the file itself: the new novel and the old third one are gone, and the first
  // two records are unchanged.
  EXPECT_EQ(FileBytes(kFileOfKind[1]), Numbered(2));
}

TEST(CollectionMenuTest, AMissingFileEndsWithTwoAndIsNotCreated) {
  WorkDir dir;
  // Another file in DATEN makes sure that the directory exists and only the collection file is
  // missing.
  dir.Write("DATEN/ANDERE.DAT", "");
  ScriptResult r = RunMenu(2, Script().Key("Esc"));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.report, machine::ErrorReport(2, "DATEN\\KV-ROMAN.DAT"));
  EXPECT_FALSE(std::filesystem::exists(kFileOfKind[2]));
  // The program ended before it asked for a key, so the Esc is still in the script.
  EXPECT_EQ(r.keysLeft, 1) << "no screen was drawn";
}

TEST(CollectionMenuTest, AReadOnlyFileEndsWithFive) {
  WorkDir dir;
  // Declared after dir and therefore destroyed before the directory it lies in.
  testing_support::Tmpfs disk("DATEN", "64k");
  // Permission bits do not stop root from writing, so root needs a file system that is read-only
  // itself. The record has to be written before the switch. For an ordinary user, mode 0444 is
  // enough.
  if (geteuid() == 0) {
    if (!disk.Mounted()) GTEST_SKIP() << "root without mount rights";
    dir.Write(kFileOfKind[3], Numbered(1));
    ASSERT_TRUE(disk.MakeReadOnly());
  } else {
    dir.Write(kFileOfKind[3], Numbered(1));
    chmod(kFileOfKind[3], 0444);
  }
  ScriptResult r = RunMenu(3, Script().Key("Esc"));
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.report, machine::ErrorReport(5, "DATEN\\ZE-HEFTE.DAT"));
}

TEST(CollectionMenuTest, APartialTailIsNotCountedAndTheNextNovelGoesOverIt) {
  WorkDir dir;
  // Four stray bytes after two full records are less than a record, so the menu counts 2. The new
  // novel starts where they start, not behind them, and none of them is left in the file.
  dir.Write(kFileOfKind[1], Numbered(2) + "Rest");
  // The second Return leaves the author empty, hence the empty second field in the expected
  // record.
  ScriptResult r = RunMenu(1, Script().Key("e").Text("Drei").Key("Return").Key("Return").Key("Esc"));
  EXPECT_NE(ScreenWith(r, " Datei enthält 2 Heftromane."_cp), nullptr);
  EXPECT_NE(ScreenWith(r, " Datei enthält 3 Heftromane."_cp), nullptr);
  EXPECT_EQ(FileBytes(kFileOfKind[1]), Numbered(2) + novel_files::Record("Drei", ""));
}

// Another window holds the file as a program of its own would: a flock on its own descriptor.
TEST(CollectionMenuTest, AFileHeldByAnotherWindowIsLeftAloneAfterOneLineAndAKey) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(3));
  int other = open(kFileOfKind[1], O_RDWR);
  // flock belongs to the open file, not to the process, so this separate open conflicts with the
  // menu's own even within one test program. LOCK_NB makes a failure return at once instead of
  // hanging the test.
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  ScriptResult r = RunMenu(1, Script().Key("e").Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.screens.size(), 1u);
  const Snapshot& notice = r.screens.front();
  EXPECT_EQ(notice.Row(2), Framed(16, "K a d e n   V o r l i x   H e f t r o m a n e"));
  EXPECT_EQ(Trimmed(notice, 6), " Die Datei wird gerade in einem anderen Fenster bearbeitet.");
  EXPECT_EQ(notice.Attr(2, 6), 0x0C);
  // The "e" is used up by the notice and the Esc remains, although the script holds both.
  EXPECT_EQ(r.keysLeft, 1) << "the key closes the notice and is not an entry of the menu";
  EXPECT_EQ(FileBytes(kFileOfKind[1]), Numbered(3));

  // Closing the only descriptor of this open file also gives up its lock.
  close(other);
  r = RunMenu(1, Script().Key("Esc"));
  EXPECT_NE(ScreenWith(r, " Datei enthält 3 Heftromane."_cp), nullptr) << "free again once the other lets go";
}

}  // namespace
