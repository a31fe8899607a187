/*
 * Deletes and changes novels through scripted keys and compares the whole file afterwards, so
 * damage to a neighbouring record shows as well. Deletion works on the last record of the file,
 * whichever novel is on the screen, and asks first; a change rewrites the record shown in its
 * place. Tests that look at the count in the menu or at the way back to it use RunMenu, the others
 * Browse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collections/browser.h"
#include "support/fixtures.h"
#include "support/novel_files.h"

namespace {

using hosts::Script;
using hosts::ScriptResult;
using hosts::Snapshot;
using novel_files::Browse;
using novel_files::FileBytes;
using novel_files::FirstWith;
using novel_files::NovelRows;
using novel_files::Numbered;
using novel_files::Record;
using novel_files::RunMenu;
using testing_support::kFileOfKind;
using testing_support::ScreenWith;
using testing_support::Trimmed;
using testing_support::WorkDir;

// Novel 5 is on the screen, yet the question shows novel 10, the one that will go. The x and the
// Return before the j are no answers and must leave the question open.
TEST(DeleteAndChangeTest, DeletingAsksWithTheLastNovelAndJRemovesExactlyItsBytes) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(10));
  ScriptResult r =
      Browse(1, Script().Text("5").Key("Return").Key("l").Key("x").Key("Return").Key("j").Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  const Snapshot* question = ScreenWith(r, "Roman wirklich");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(Trimmed(*question, 6), " Roman Nr. 10 - Dateiende");
  EXPECT_EQ(question->Attr(2, 6), 0x0C);
  EXPECT_EQ(question->Attr(12, 6), 0x0C);
  EXPECT_EQ(question->Attr(14, 6), 0x07);
  EXPECT_EQ(Trimmed(*question, 8), " Titel: Titel 10");
  EXPECT_EQ(question->Attr(2, 8), 0x09);
  EXPECT_EQ(question->Attr(9, 8), 0x0F);
  EXPECT_EQ(Trimmed(*question, 9), " Autor: Autor 10");
  EXPECT_EQ(question->Attr(2, 9), 0x0E);
  for (int row : {7, 10, 11, 13}) EXPECT_EQ(Trimmed(*question, row), "") << row;
  EXPECT_EQ(question->Row(12).substr(0, 29), " Roman wirklich löschen? j/n "_cp);
  EXPECT_EQ(question->Attr(2, 12), 0x0A);
  EXPECT_EQ(question->Attr(29, 12), 0x0A);
  EXPECT_TRUE(question->cursorVisible);
  // The question with its closing blank is 29 characters long, so the answer is awaited in column
  // 30.
  EXPECT_EQ(question->cursorColumn, 30);
  EXPECT_EQ(FileBytes(kFileOfKind[1]), Numbered(9));
  EXPECT_EQ(NovelRows(r), (std::vector<std::string>{" Roman Nr. 5", " Roman Nr. 5"}))
      << "the browser stays on 5";
  // Novel 5 of 9 is 55.6 %, rounded to 56; with the old count of 10 it would be 50.
  EXPECT_EQ(r.screens.back().Text(71, 23, 6), "9  56%") << "the bar counts 9";
}

// The four bytes behind the last record are too few for a novel. They must not be counted, and a
// refused deletion must not cut them off either.
TEST(DeleteAndChangeTest, NAtTheDeleteQuestionChangesNothing) {
  for (const char* answer : {"n", "N"}) {
    WorkDir dir;
    dir.Write(kFileOfKind[2], Numbered(4) + "tail");
    ScriptResult r = RunMenu(2, Script().Key("a").Key("Return").Key("L").Text(answer).Key("Esc").Key("Esc"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(FileBytes(kFileOfKind[2]), Numbered(4) + "tail") << answer;
    EXPECT_EQ(Trimmed(r.screens.back(), 6), " Datei enthält 4 Taschenbücher."_cp) << answer;
  }
}

// The position has to follow the shorter file: novel 3 is gone, so the browser shows 2, now with
// the end mark, and Backspace goes on from there to 1.
TEST(DeleteAndChangeTest, DeletingTheNovelShownShowsTheNewLastOne) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(3));
  ScriptResult r = Browse(1, Script().Text("3").Key("Return").Key("l").Key("J").Key("Backspace").Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(NovelRows(r), (std::vector<std::string>{" Roman Nr. 3 - Dateiende", " Roman Nr. 2 - Dateiende",
                                                    " Roman Nr. 1"}));
  EXPECT_EQ(FileBytes(kFileOfKind[1]), Numbered(2));
}

// With no novel left to show, the browser gives the notice for an empty file, which Space closes,
// and the Esc then leaves the menu. The file stays, with a length of zero.
TEST(DeleteAndChangeTest, DeletingTheOnlyNovelLeadsBackToTheMenu) {
  WorkDir dir;
  dir.Write(kFileOfKind[1], Numbered(1));
  ScriptResult r = RunMenu(1, Script().Key("a").Key("Return").Key("l").Key("j").Key("Space").Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.keysLeft, 0);
  EXPECT_NE(ScreenWith(r, "keine Romane"), nullptr);
  EXPECT_EQ(Trimmed(r.screens.back(), 6), " Datei enthält 0 Heftromane."_cp);
  EXPECT_EQ(FileBytes(kFileOfKind[1]), "");
}

// The browser reaches the first 32,767 novels of a longer file; the deletion still takes the
// file's real last record, so no novel behind the count is lost, and the menu counts it gone.
TEST(DeleteAndChangeTest, DeletingBeyondTheCountOffersTheRealLastNovelByItsNumberAndCountsItGone) {
  WorkDir dir;
  dir.Write(kFileOfKind[2], Numbered(32770));
  ScriptResult r = RunMenu(2, Script().Key("a").Key("Return").Key("l").Key("j").Key("Esc").Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> counts;
  // A snapshot shows the menu when row 8 has the <E> entry; its row 6 then holds the count. The
  // menu is seen twice, before and after the deletion.
  for (const Snapshot& s : r.screens)
    if (s.Row(8).find("<E>") != std::string::npos) counts.push_back(Trimmed(s, 6));
  EXPECT_EQ(counts, (std::vector<std::string>{std::string(" Datei enthält 32770 Taschenbücher."_cp),
                                              std::string(" Datei enthält 32769 Taschenbücher."_cp)}));
  EXPECT_NE(ScreenWith(r, " Datei enthält 32770 Romane."_cp), nullptr) << "the start prompt counts alike";
  const Snapshot* question = ScreenWith(r, "Roman wirklich");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(Trimmed(*question, 6), " Roman Nr. 32770 - Dateiende");
  EXPECT_EQ(Trimmed(*question, 8), " Titel: Titel 32770");
  EXPECT_EQ(FileBytes(kFileOfKind[2]), Numbered(32769));
}

// The keys add ! at the end of the title and remove the four characters of "Ein " at its start. In
// the author the cursor begins on the first column, so Neuer goes in front of the old name, and
// Down ends the form.
TEST(DeleteAndChangeTest, ChangeFormShowsTheOldTextsAndTheRecordIsRewrittenInPlace) {
  WorkDir dir;
  std::string third = Record("Ein sehr langer alter Titel", "Alter Autor");
  // The record to change stands between others, so a write at the wrong place or of the wrong
  // length would damage one of them.
  dir.Write(kFileOfKind[3], Numbered(2) + third + Numbered(1));
  ScriptResult r = Browse(3, Script()
                                 .Text("3")
                                 .Key("Return")
                                 .Key("a")
                                 .Key("End")
                                 .Text("!")
                                 .Key("Home")
                                 .Key("Del")
                                 .Key("Del")
                                 .Key("Del")
                                 .Key("Del")
                                 .Key("Return")
                                 .Text("Neuer")
                                 .Key("Down")
                                 .Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  const Snapshot& form = *FirstWith(r, "Bitte die Daten");
  EXPECT_EQ(Trimmed(form, 6), " Bitte die Daten von Roman Nr. 3 ändern"_cp);
  EXPECT_EQ(form.Attr(2, 6), 0x0C);
  EXPECT_EQ(form.Attr(39, 6), 0x0C);
  EXPECT_EQ(Trimmed(form, 8), " Titel: Ein sehr langer alter Titel");
  EXPECT_EQ(form.Attr(2, 8), 0x09);
  EXPECT_EQ(form.Attr(9, 8), 0x0F);
  EXPECT_EQ(Trimmed(form, 9), " Autor: Alter Autor");
  EXPECT_EQ(form.Attr(2, 9), 0x0E);
  EXPECT_EQ(form.Attr(9, 9), 0x0F);
  EXPECT_EQ(form.cursorColumn, 9) << "on the first character of the title";
  EXPECT_EQ(form.cursorRow, 8);
  EXPECT_TRUE(form.cursorVisible);
  std::string bytes = FileBytes(kFileOfKind[3]);
  // The title shrinks from 27 to 24 characters, so the last three bytes of the old one must become
  // zero.
  EXPECT_EQ(bytes, Numbered(2) + Record("sehr langer alter Titel!", "NeuerAlter Autor") + Numbered(1))
      << "one record changed in place, zeros behind the shorter title";
  EXPECT_EQ(Trimmed(r.screens.back(), 8), " Titel: sehr langer alter Titel!")
      << "the browser shows the change";
}

TEST(DeleteAndChangeTest, ChangeWithReturnTwiceWritesTheTextsBackWithZerosBehindThem) {
  WorkDir dir;
  std::string record = Record("Alt", "Wer");
  // Puts leftovers behind both texts: the title ends at byte 3 and the author at byte 54, so
  // neither piece is ever shown. Two Returns change no text, but the record is still written anew
  // with zeros there.
  record.replace(4, 5, "Reste");
  record.replace(60, 3, "xyz");
  dir.Write(kFileOfKind[1], record + Numbered(1));
  ScriptResult r = Browse(1, Script().Key("Return").Key("A").Key("Return").Key("Return").Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(FileBytes(kFileOfKind[1]), Record("Alt", "Wer") + Numbered(1));
}

// The lengths 77 and 31 are above the 50 and 30 the fields hold, so the form starts with both
// texts cut to the full field. Del after going Up takes one t away, which leaves 49, and the
// author is stored with length 30 although it was not edited.
TEST(DeleteAndChangeTest, ChangeUpGoesBackToTheTitleAndAStoredLengthAboveTheFieldIsCut) {
  WorkDir dir;
  std::string record = Record(std::string(50, 't'), std::string(30, 'a'));
  record[0] = 77;
  record[51] = 31;
  dir.Write(kFileOfKind[1], record);
  ScriptResult r = Browse(1, Script()
                                 .Key("Return")
                                 .Key("a")
                                 .Key("Return")
                                 .Key("Backspace")
                                 .Key("Up")
                                 .Key("Del")
                                 .Key("Return")
                                 .Key("Return")
                                 .Key("Esc"));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(FileBytes(kFileOfKind[1]), Record(std::string(49, 't'), std::string(30, 'a')))
      << "Backspace on the author's first column does nothing";
}

}  // namespace
