/*
 * Plays searches in the novel browser on a fixed collection of six novels and checks which novels
 * are shown, how the form, the question and the not-found screen look, and how the run ends. Each
 * script starts in the browser, opens the search with Return, types title, author and start
 * number, and may search again with the old terms or new ones. The terms are remembered between
 * searches until Esc leaves the browser. Expected numbers depend on the order of the records in
 * the fixture.
 */
#include "collections/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/collection_file.h"
#include "collections/browser.h"
#include "machine/program_end.h"
#include "support/fixtures.h"
#include "support/novel_files.h"

namespace {

using hosts::Script;
using hosts::ScriptResult;
using hosts::Snapshot;
using novel_files::FirstWith;
using novel_files::Record;
using novel_files::RunOpen;
using testing_support::kFileOfKind;
using testing_support::ScreenWith;
using testing_support::Trimmed;
using testing_support::WorkDir;

class SearchTest : public ::testing::Test {
 protected:
  SearchTest() {
    dir.Write(kFileOfKind[1], Record("Der Sternenpfad", "Hanna Berg") +
                                  Record("Sternenstaub über Kiel", "Otto Brandt") +
                                  Record("Die Rückkehr", "Hanna Berg") + Record("STERNENFEUER", "Karl Weiß") +
                                  Record("Abschied", "hanna berg") + Record("Ärger im All", "Otto Brandt"));
  }

  static ScriptResult Browse(const Script& script) { return novel_files::Browse(1, script); }

  // The novel numbers the browser showed, in order.
  static std::vector<int> Shown(const ScriptResult& r) {
    std::vector<int> numbers;
    // Only browser screens have this text in row 6; it is 11 characters long, so the number starts
    // at offset 11. A novel shown again is listed again, which is how the tests see a search that
    // stays where it was.
    for (const Snapshot& s : r.screens)
      if (s.Row(6).starts_with(" Roman Nr. ")) numbers.push_back(std::stoi(s.Row(6).substr(11)));
    return numbers;
  }

  WorkDir dir;
};

// New terms typed into the form, and the start number.
Script& NewTerms(Script& s, std::string_view title, std::string_view author, std::string_view start) {
  // The first Return opens the search from the browser, and the others close the title, the author
  // and the start number. It does not fit after the question has been answered with n, because the
  // form is then already open.
  return s.Key("Return").Text(title).Key("Return").Text(author).Key("Return").Text(start).Key("Return");
}

TEST_F(SearchTest, TheFirstSearchAsksForTermsRowByRow) {
  Script s = Script().Key("Return");
  NewTerms(s, "", "", "").Key("Esc");
  ScriptResult r = Browse(s);
  const Snapshot* form = FirstWith(r, "Bitte bekannten Teil");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(ScreenWith(r, "lte Begriffe"), nullptr) << "no question on the first search";
  EXPECT_EQ(Trimmed(*form, 6), " Bitte bekannten Teil des Romanes eingeben:");
  EXPECT_EQ(form->Attr(2, 6), 0x0D);
  EXPECT_EQ(Trimmed(*form, 7), "");
  EXPECT_EQ(Trimmed(*form, 8), " Titel:");
  EXPECT_EQ(form->Attr(2, 8), 0x09);
  EXPECT_EQ(Trimmed(*form, 9), " Autor:");
  EXPECT_EQ(form->Attr(2, 9), 0x0E);
  // "Titel:" ends in column 7 and a blank follows, so typing starts in column 9.
  EXPECT_EQ(form->cursorColumn, 9);
  EXPECT_EQ(form->cursorRow, 8);
  EXPECT_TRUE(form->cursorVisible);
  const Snapshot* start = FirstWith(r, "Suchen ab Roman Nr.");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(Trimmed(*start, 13), " Datei enthält 6 Romane."_cp);
  EXPECT_EQ(Trimmed(*start, 14), " Suchen ab Roman Nr.");
  EXPECT_EQ(start->Attr(2, 13), 0x07);
  EXPECT_EQ(start->cursorColumn, 22);
  EXPECT_EQ(Shown(r), (std::vector<int>{1, 1})) << "empty terms stay on the novel shown";
}

TEST_F(SearchTest, OldTermsGoOnAfterTheNovelShownWithCaseFoldingForAToZ) {
  Script s = Script().Key("Return");
  NewTerms(s, "stern", "", "");
  // Return opens the question, x is ignored there, and a takes the old terms. The search then
  // starts one behind the novel shown: from 1 it finds 2, from 2 it finds 4, and from 4 it finds
  // nothing in 5 and 6. Space then brings back 4, which makes the second 4 in the list.
  for (int i = 0; i < 3; ++i) s.Key("Return").Key("x").Key("a");
  s.Key("Space").Key("Esc");
  ScriptResult r = Browse(s);
  EXPECT_EQ(Shown(r), (std::vector<int>{1, 1, 2, 4, 4}))
      << "novel 1 tested first; 4 is in capitals; after 4 nothing";
  const Snapshot* question = ScreenWith(r, "lte Begriffe");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(Trimmed(*question, 6), " Die alte Begriffe verwenden oder neue Begriffe eingeben?");
  EXPECT_EQ(question->Attr(5, 6), 0x07);
  EXPECT_EQ(question->Attr(6, 6), 0x0D);
  EXPECT_EQ(question->Attr(7, 6), 0x07);
  EXPECT_EQ(question->Attr(34, 6), 0x07);
  EXPECT_EQ(question->Attr(35, 6), 0x0D);
  EXPECT_EQ(question->Attr(36, 6), 0x07);
  const Snapshot* missing = ScreenWith(r, "existiert ab");
  ASSERT_NE(missing, nullptr);
  // Terms appear in capitals between two groups of three dots; the term itself starts in column 12
  // with its own colour. An empty term leaves the six dots side by side.
  EXPECT_EQ(Trimmed(*missing, 6), " Titel: ...STERN...");
  EXPECT_EQ(missing->Attr(2, 6), 0x09);
  EXPECT_EQ(missing->Attr(9, 6), 0x07);
  EXPECT_EQ(missing->Attr(12, 6), 0x0F);
  EXPECT_EQ(missing->Attr(17, 6), 0x07);
  EXPECT_EQ(Trimmed(*missing, 7), " Autor: ......");
  EXPECT_EQ(missing->Attr(2, 7), 0x0E);
  EXPECT_EQ(Trimmed(*missing, 8), " existiert ab angegebenem Roman nicht!");
  EXPECT_EQ(Trimmed(*missing, 9), "");
  EXPECT_EQ(Trimmed(*missing, 10), " Leertaste drücken..."_cp);
  EXPECT_EQ(missing->Attr(2, 10), 0x0E);
  EXPECT_EQ(Trimmed(r.screens.back(), 6), " Roman Nr. 4") << "after Space the novel shown before";
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(SearchTest, WhatATermFinds) {
  // Both terms must be found in the same novel, and an empty one fits all. The start novel is
  // tested too: 99 is cut to 6, and novel 6 itself is found. "stern" from 5 finds nothing, since
  // the last match is novel 4 and the search does not wrap around.
  struct Case {
    const char* title;
    const char* author;
    const char* start;
    int found;  // 0: the not-found message
  } cases[] = {
      {"ückkeh", "", "", 3},                             // inside a word
      {"über", "", "", 2},                               // the same umlaut
      {"ärger", "", "", 0},                              // a lower-case umlaut does not find its capital
      {"Ärger", "", "", 6},   {"stern", "weiß", "", 4},  // both terms on the same novel
      {"die", "berg", "", 3}, {"abschied", "otto", "", 0}, {"", "HANNA", "2", 3},  // the start novel and on
      {"", "hanna", "4", 5},  {"", "brandt", "0", 2},                              // 0 starts with novel 1
      {"Ärger", "", "99", 6},  // clamped to the last novel
      {"stern", "", "5", 0},
  };
  for (const Case& c : cases) {
    Script s = Script().Key("Return");
    NewTerms(s, c.title, c.author, c.start);
    // The not-found message waits for Space, so without it the Esc would not reach the browser.
    if (c.found == 0) s.Key("Space");
    s.Key("Esc");
    ScriptResult r = Browse(s);
    std::string what = std::string(c.title) + "/" + c.author + " from " + c.start;
    EXPECT_EQ(ScreenWith(r, "existiert ab") != nullptr, c.found == 0) << what;
    EXPECT_EQ(Shown(r).back(), c.found == 0 ? 1 : c.found) << what;
    EXPECT_EQ(r.exitCode, 0) << what;
  }
}

TEST_F(SearchTest, OnTheLastNovelOldTermsTestItOnceMore) {
  Script s = Script().Key("Return");
  // Going on behind novel 6 would leave the file, so 6 is tested again and found again instead of
  // giving the not-found message.
  NewTerms(s, "Ärger", "", "").Key("Return").Key("a").Key("Esc");
  ScriptResult r = Browse(s);
  EXPECT_EQ(ScreenWith(r, "existiert ab"), nullptr);
  EXPECT_EQ(Shown(r), (std::vector<int>{1, 6, 6}));
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(SearchTest, NewTermsAfterTheQuestionAndTheMemoryLastsUntilEsc) {
  Script s = Script().Key("Return");
  NewTerms(s, "stern", "", "").Key("Return").Key("n");
  // The form is open after n, so the title is typed at once, without the Return that NewTerms
  // sends first.
  s.Text("Abschied").Key("Return").Key("Return").Key("Return");  // new terms, start 1
  s.Key("g").Text("1").Key("Return").Key("Return").Key("a");     // G keeps the memory
  s.Key("Esc");
  ScriptResult r = RunOpen(1, s, [] {
    collections::BrowseNovels();
    collections::BrowseNovels();
  });
  EXPECT_EQ(Shown(r), (std::vector<int>{1, 1, 5, 1, 5})) << "old terms are those typed last";
  // The second browser call asks for terms directly.
  ScriptResult again = RunOpen(1, Script().Key("Esc").Key("Return").Key("Return").Key("Return"), [] {
    collections::BrowseNovels();
    collections::BrowseNovels();
  });
  EXPECT_EQ(ScreenWith(again, "lte Begriffe"), nullptr);
  EXPECT_NE(ScreenWith(again, "Bitte bekannten Teil"), nullptr);
}

TEST_F(SearchTest, TheSearchScreenBeforeTheLoopAndAReadFailure) {
  // A count beyond the file makes the loop read past its end: the program ends with 100 and
  // leaves the search screen as it stood.
  Script s = Script().Key("Return");
  NewTerms(s, "zzz", "qq", "5");
  ScriptResult r = RunOpen(1, s, [] {
    // The file holds 6 novels. Neither 5 nor 6 matches, so the loop goes on to novel 7, which the
    // count allows but the file does not have.
    collections::RecordCount = 8;
    collections::BrowseNovels();
  });
  EXPECT_EQ(r.exitCode, 100);
  EXPECT_EQ(r.report, machine::ErrorReport(100, "DATEN\\KV-HEFTE.DAT"));
  const Snapshot& last = r.finalScreen;
  EXPECT_EQ(Trimmed(last, 16), " Suche Titel: ...ZZZ...");
  EXPECT_EQ(Trimmed(last, 17), "       Autor: ...QQ...");
  EXPECT_EQ(Trimmed(last, 18), "       ab Roman Nr. 5");
  EXPECT_EQ(Trimmed(last, 19), "");
  EXPECT_EQ(Trimmed(last, 20), "");
  EXPECT_EQ(Trimmed(last, 21), " Bitte warten...");
  EXPECT_EQ(last.Attr(2, 16), 0x07);
}

}  // namespace
