/*
 * A search first settles its terms, old or new, then walks the records from the one after
 * CurrentIndex and leaves the match in CurrentIndex and RecordBuffer. The terms stay in
 * SearchTerms between searches, until ResetSearch. New terms come with a starting number, which is
 * turned into a CurrentIndex just before it; old terms go on from the novel shown. SearchNovels
 * puts CurrentIndex back when the search gives nothing.
 */
#include "collections/search.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "catalogue/collection_file.h"
#include "catalogue/collection_screen.h"
#include "catalogue/read_number.h"
#include "collections/browser.h"
#include "collections/line_editor.h"
#include "collections/term_match.h"
#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "cp437/cp437.h"
#include "machine/machine.h"

namespace collections {

SearchMemory SearchTerms;

namespace {

void Breaks(int count) {
  for (int i = 0; i < count; ++i) console::WriteLineBreak();
}

bool AskForOldTerms() {
  DrawCollectionHeader();
  Breaks(2);
  console::WriteColored(console::kLightGray, console::kBlack, " Die ");
  console::WriteColored(console::kLightMagenta, console::kBlack, "a");
  console::WriteColored(console::kLightGray, console::kBlack, "lte Begriffe verwenden oder ");
  console::WriteColored(console::kLightMagenta, console::kBlack, "n");
  console::WriteColored(console::kLightGray, console::kBlack, "eue Begriffe eingeben?");
  unsigned char key = 0;
  while (key != 'A' && key != 'N') key = console::UpCase(console::ReadMenuKey());
  Breaks(2);
  return key == 'A';
}

void AskForNewTerms() {
  DrawCollectionHeader();
  Breaks(2);
  console::CursorOn();
  console::WriteLineColored(console::kLightMagenta, console::kBlack,
                            " Bitte bekannten Teil des Romanes eingeben: ");
  console::WriteLineBreak();
  console::WriteLineColored(console::kLightBlue, console::kBlack, " Titel: ");
  console::WriteColored(console::kYellow, console::kBlack, " Autor: ");
  std::string title, author;
  // The form takes the row above the cursor for the title, so the author label, without a line
  // break, has to be written last.
  EditNovelForm(title, author);
  Breaks(2);
  console::SetForeground(console::kLightGray);
  console::CursorOff();
  // Upper-cased here because SearchTerm expects its term so. Only a-z are changed, so an umlaut
  // matches in its own case alone.
  SearchTerms = {true, console::UpCased(title), console::UpCased(author)};
  Breaks(2);
  console::WriteText(std::string(" Datei enthält "_cp) + std::to_string(RecordCount) + " Romane.");
  console::WriteLineBreak();
  console::WriteText(" Suchen ab Roman Nr. ");
  std::int32_t n = 0;
  ReadNumber(n);
  n = ClampToFile(n);
  // FindNext begins one past CurrentIndex, and novel n has index n - 1. Novel 1 gives -1 here, so
  // the search starts at index 0.
  CurrentIndex = n - 2;
  Breaks(2);
  console::WriteText(" Suche Titel: ..." + SearchTerms.title + "...");
  console::WriteLineBreak();
  console::WriteText("       Autor: ..." + SearchTerms.author + "...");
  console::WriteLineBreak();
  console::WriteText("       ab Roman Nr. " + std::to_string(n));
  Breaks(3);
}

// SearchTerm reads whole blocks of 16 bytes and so runs past its field: for a field of 50 bytes
// kReach is 64 + 50 = 114. Behind the last record those bytes must still be readable in the file's
// buffer.
static_assert(offsetof(NovelRecord, title) + SearchTerm::kReach<kTitleSize> <=
              sizeof(NovelRecord) + dos::RecordFile::kReadableAfter);
static_assert(offsetof(NovelRecord, author) + SearchTerm::kReach<kAuthorSize> <=
              sizeof(NovelRecord) + dos::RecordFile::kReadableAfter);

// From the novel after CurrentIndex on; on the last record that record is tested again. The
// records are tested where they lie in the file's buffer, the shorter author field first; the
// one found, or the last, goes into RecordBuffer.
bool FindNext() {
  const SearchTerm title(SearchTerms.title), author(SearchTerms.author);
  const std::int32_t last = RecordCount - 1;
  std::int32_t index = CurrentIndex < last ? CurrentIndex + 1 : CurrentIndex;
  CollectionFile.Seek(index);
  for (;;) {
    // One read may give fewer records than are left; index moves on with each record, so the next
    // read asks for just the rest.
    std::string_view records = CollectionFile.ReadInPlace(last - index + 1);
    for (std::size_t at = 0; at < records.size(); at += sizeof(NovelRecord), ++index) {
      const char* record = records.data() + at;
      std::string_view a = NovelRecord::AuthorIn(record), t = NovelRecord::TitleIn(record);
      bool found = author.In<kAuthorSize>(a.data(), a.size()) && title.In<kTitleSize>(t.data(), t.size());
      if (found || index >= last) {
        CurrentIndex = index;
        std::memcpy(&RecordBuffer, record, sizeof RecordBuffer);
        return found;
      }
    }
  }
}

void WriteTerm(int labelColor, std::string_view label, std::string_view term) {
  console::WriteColored(labelColor, console::kBlack, label);
  console::WriteColored(console::kLightGray, console::kBlack, "...");
  console::WriteColored(console::kWhite, console::kBlack, term);
  console::WriteLineColored(console::kLightGray, console::kBlack, "...");
}

void ShowNotFound() {
  DrawCollectionHeader();
  Breaks(2);
  WriteTerm(console::kLightBlue, " Titel: ", SearchTerms.title);
  WriteTerm(console::kYellow, " Autor: ", SearchTerms.author);
  console::WriteLineColored(console::kLightGray, console::kBlack, " existiert ab angegebenem Roman nicht!");
  console::WriteLineBreak();
  console::WriteColored(console::kYellow, console::kBlack, " Leertaste drücken..."_cp);
  while (console::ReadMenuKey() != ' ') {
  }
}

}  // namespace

void ResetSearch() { SearchTerms = {}; }

void SearchNovels() {
  bool oldTerms = SearchTerms.made && AskForOldTerms();
  // Saved before AskForNewTerms, which moves CurrentIndex to the chosen start.
  const std::int32_t start = CurrentIndex;
  if (!oldTerms) AskForNewTerms();
  console::WriteColored(console::kLightGray, console::kBlack, " Bitte warten...");
  machine::ShowScreen();
  bool found = FindNext();
  if (!found) ShowNotFound();
  // A failed search ends on the last record, so the novel shown before is restored. With both
  // terms empty every record matches and the next novel would be chosen; that counts as no search
  // either.
  if (!found || (SearchTerms.title.empty() && SearchTerms.author.empty())) CurrentIndex = start;
}

}  // namespace collections
