/*
 * Types new novels into the entry form and compares the record it appends byte by byte with one
 * built by Record. Most tests go through Entered, which gives each script a fresh file of two
 * novels, checks that those two are unchanged and returns what follows them. A record has 82
 * bytes: a length byte and 50 characters for the title, then a length byte and 30 characters for
 * the author. FieldDone, which decides when a field or the whole form ends, is also tested
 * directly.
 */
#include "collections/data_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "collections/line_editor.h"
#include "support/fixtures.h"
#include "support/novel_files.h"

namespace {

using hosts::Script;
using hosts::ScriptResult;
using hosts::Snapshot;
using novel_files::FileBytes;
using novel_files::Numbered;
using novel_files::Record;
using novel_files::RunOpen;
using testing_support::kFileOfKind;
using testing_support::Trimmed;
using testing_support::WorkDir;

// Data entry in a file of two novels; returns the bytes of the appended record.
std::string Entered(const Script& script, ScriptResult* result = nullptr) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(2));
  ScriptResult r = RunOpen(1, script, collections::EnterNovel);
  // A script has to finish both fields, normally with two Returns, or the form would still be
  // waiting when its keys run out.
  EXPECT_EQ(r.exitCode, 0) << r.report;
  if (result != nullptr) *result = r;
  std::string bytes = FileBytes(kFileOfKind[1]);
  EXPECT_EQ(bytes.size(), 3u * 82) << "exactly one record is appended";
  EXPECT_EQ(bytes.substr(0, 2 * 82), Numbered(2)) << "the others stay";
  // substr throws when it starts behind the end, so a file that came out too short gives an empty
  // string and a failed comparison, not an exception.
  return bytes.size() >= 2 * 82 ? bytes.substr(2 * 82) : "";
}

TEST(DataEntryTest, ScreenAndTheAppendedBytes) {
  ScriptResult r;
  std::string record =
      Entered(Script().Text("Die Höhlen von Ürm").Key("Return").Text("Jörg Weiß").Key("Return"), &r);
  EXPECT_EQ(record, Record("Die Höhlen von Ürm", "Jörg Weiß"));
  // Byte 0 is the length and H is byte 5, so ö is byte 6. The cast is needed because a plain char
  // may be signed, and 0x94 would then compare as negative.
  EXPECT_EQ(static_cast<unsigned char>(record[6]), 0x94) << "ö in the code page";
  const Snapshot& start = r.screens.front();
  EXPECT_EQ(Trimmed(start, 6), " Bitte Daten für Roman Nr. 3 eingeben"_cp);
  for (int c = 1; c <= 37; ++c) EXPECT_EQ(start.Attr(c, 6), 0x0C) << c;
  EXPECT_EQ(Trimmed(start, 7), "");
  EXPECT_EQ(Trimmed(start, 8), " Titel:");
  EXPECT_EQ(start.Attr(2, 8), 0x02);
  EXPECT_EQ(Trimmed(start, 9), " Autor:");
  EXPECT_EQ(start.Attr(2, 9), 0x0E);
  EXPECT_EQ(start.cursorColumn, 9);
  EXPECT_EQ(start.cursorRow, 8);
  EXPECT_TRUE(start.cursorVisible);
  // Typed text in 15 on 0, the cursor behind it.
  const Snapshot& typing = r.screens[3];
  // The first snapshot shows the form before any key, so the one with index 3 follows the third
  // letter. The field begins in column 9, which puts the cursor in 9 + 3 = 12.
  EXPECT_EQ(Trimmed(typing, 8), " Titel: Die");
  EXPECT_EQ(typing.Attr(9, 8), 0x0F);
  EXPECT_EQ(typing.cursorColumn, 12);
  EXPECT_FALSE(r.finalScreen.cursorVisible);
}

// Typing inserts at the cursor and never overwrites, so abd, Left, c gives abcd. Going Up from the
// author puts the cursor on the title's first column and keeps both texts, hence XTitel and Autor.
// H and P are there because their codes, 72 and 80, are also the scan codes of Up and Down.
TEST(DataEntryTest, FieldEditing) {
  struct Case {
    const char* what;
    Script keys;
    std::string title;
    std::string author;
  } cases[] = {
      {"empty form", Script().Key("Return").Key("Return"), "", ""},
      {"insert in the middle", Script().Text("abd").Key("Left").Text("c").Key("Return").Key("Return"), "abcd",
       ""},
      {"Del under the cursor", Script().Text("abcd").Key("Home").Key("Del").Key("Return").Key("Return"),
       "bcd", ""},
      {"Del behind the end", Script().Text("ab").Key("Del").Key("Return").Key("Return"), "ab", ""},
      {"Backspace before the cursor",
       Script().Text("abcd").Key("Left").Key("Backspace").Key("Return").Key("Return"), "abd", ""},
      {"Backspace on the first column",
       Script().Text("ab").Key("Home").Key("Backspace").Text("x").Key("Return").Key("Return"), "xab", ""},
      {"End behind the last character",
       Script().Text("abc").Key("Home").Key("End").Text("d").Key("Return").Key("Return"), "abcd", ""},
      {"Right stops behind the end",
       Script()
           .Text("ab")
           .Key("Home")
           .Key("Right")
           .Key("Right")
           .Key("Right")
           .Key("Right")
           .Text("c")
           .Key("Return")
           .Key("Return"),
       "abc", ""},
      {"Left stops on the first column",
       Script().Text("b").Key("Left").Key("Left").Key("Left").Text("a").Key("Return").Key("Return"), "ab",
       ""},
      {"Down ends both fields", Script().Text("t").Key("Down").Text("a").Key("Down"), "t", "a"},
      {"Up back to the title, which is kept",
       Script().Text("Titel").Key("Return").Text("Autor").Key("Up").Text("X").Key("Return").Key("Return"),
       "XTitel", "Autor"},
      {"Up in the title does nothing", Script().Text("a").Key("Up").Text("b").Key("Return").Key("Return"),
       "ab", ""},
      {"H and P are letters", Script().Text("HP").Key("Return").Text("PH").Key("Return"), "HP", "PH"},
      {"Esc and Tab do nothing",
       Script().Key("Esc").Key("Tab").Text("a").Key("Esc").Key("Return").Key("Tab").Key("Return"), "a", ""},
      {"box and shade characters refused",
       Script().Text("a▓║░b■").Key(std::uint16_t{0x00FF}).Key("Return").Key("Return"), "ab", ""},
      {"umlauts and sharp s", Script().Text("ÄÖÜäöüß").Key("Return").Text("é").Key("Return"), "ÄÖÜäöüß", "é"},
  };
  for (Case& c : cases) EXPECT_EQ(Entered(c.keys), Record(c.title, c.author)) << c.what;
}

// A full field must refuse a character at the start and in the middle as well as at the end. If it
// inserted there, the last x would be pushed out or the text would grow past its field.
TEST(DataEntryTest, FullFieldsTakeNoMoreCharactersWhereverTheCursorStands) {
  std::string fifty(50, 'x'), thirty(30, 'y');
  Script keys = Script()
                    .Text(fifty + "zz")
                    .Key("Home")
                    .Text("z")
                    .Key("Left")
                    .Key("Right")
                    .Key("Right")
                    .Text("z")
                    .Key("Return");
  keys.Text(thirty + "zz").Key("Home").Text("z").Key("Return");
  EXPECT_EQ(Entered(keys), Record(fifty, thirty));
  // Once a character is gone a new one fits again.
  Script refill = Script().Text(fifty).Key("Home").Key("Del").Text("A").Key("Return").Key("Return");
  EXPECT_EQ(Entered(refill), Record("A" + std::string(49, 'x'), ""));
}

// After two Backspaces the old b and c must be overwritten with blanks, or they would still stand
// on the screen.
TEST(DataEntryTest, TheUpdatedFieldIsRedrawnAndCleared) {
  ScriptResult r;
  Entered(Script().Text("abc").Key("Backspace").Key("Backspace").Key("Return").Key("Return"), &r);
  const Snapshot* shortened = nullptr;
  // The last match counts: the screen looks the same right after the first a is typed, when there
  // is nothing to clear yet.
  for (const Snapshot& s : r.screens)
    if (Trimmed(s, 8) == " Titel: a" && s.cursorColumn == 10) shortened = &s;
  ASSERT_NE(shortened, nullptr);
  EXPECT_EQ(shortened->Text(9, 8, 4), "a   ");
}

// The maximum length tells the fields apart, 50 for the title and 30 for the author. Return and
// Down end both but finish the form only from the author, while Up ends the author alone, with the
// form unfinished, which leads back to the title. The extended flag separates the arrow keys 72
// and 80 from the letters H and P.
TEST(DataEntryTest, FieldDoneTellsWhichKeysEndWhichField) {
  struct Case {
    unsigned char key;
    bool extended;
    int maxLength;
    bool done;
    int formDone;
  } cases[] = {
      {13, false, 50, true, 0},  {80, true, 50, true, 0},   {72, true, 50, false, 0},
      {13, false, 30, true, 1},  {80, true, 30, true, 1},   {72, true, 30, true, 0},
      {72, false, 30, false, 0}, {80, false, 50, false, 0}, {27, false, 30, false, 0},
      {9, false, 50, false, 0},  {77, true, 30, false, 0},
  };
  for (const Case& c : cases) {
    // Starts at 7, which no case expects, so the flag must be written on every call, even when the
    // field goes on.
    std::uint8_t formDone = 7;
    EXPECT_EQ(collections::FieldDone(c.key, c.extended, c.maxLength, formDone), c.done)
        << int(c.key) << " " << c.extended << " " << c.maxLength;
    EXPECT_EQ(formDone, c.formDone) << int(c.key) << " " << c.extended << " " << c.maxLength;
  }
}

// The file holds the same record 32767 times, the highest count allowed. The x closes the notice
// and both Returns stay unread, which shows that no form was opened.
TEST(DataEntryTest, AFullFileTakesNoNewNovel) {
  WorkDir dir;
  std::string full = Numbered(1);
  std::string bytes;
  bytes.reserve(32767u * 82);
  for (int i = 0; i < 32767; ++i) bytes += full;
  dir.Write(kFileOfKind[2], bytes);
  ScriptResult r = RunOpen(2, Script().Text("x").Key("Return").Key("Return"), collections::EnterNovel);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Trimmed(r.screens.front(), 6), " Die Datei ist voll: mehr als 32767 Romane faßt sie nicht."_cp);
  EXPECT_EQ(r.keysLeft, 2) << "one key closes the notice";
  EXPECT_EQ(std::filesystem::file_size(kFileOfKind[2]), 32767u * 82);
}

}  // namespace
