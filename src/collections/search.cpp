#include "collections/search.h"

#include <algorithm>

#include "catalogue/collection_file.h"
#include "catalogue/collection_screen.h"
#include "catalogue/read_number.h"
#include "collections/browser.h"
#include "collections/line_editor.h"
#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "platform/cp437.h"

namespace collections {

SearchMemory SearchTerms;

namespace {

void Breaks(int count) {
  for (int i = 0; i < count; ++i) console::WriteLineBreak();
}

bool AskForOldTerms() {
  DrawCollectionHeader();
  Breaks(2);
  console::WriteColored(7, 0, " Die ");
  console::WriteColored(13, 0, "a");
  console::WriteColored(7, 0, "lte Begriffe verwenden oder ");
  console::WriteColored(13, 0, "n");
  console::WriteColored(7, 0, "eue Begriffe eingeben?");
  unsigned char key = 0;
  while (key != 'A' && key != 'N') key = console::UpCase(console::ReadMenuKey());
  Breaks(2);
  return key == 'A';
}

void AskForNewTerms() {
  DrawCollectionHeader();
  Breaks(2);
  console::CursorOn();
  console::WriteLineColored(13, 0, " Bitte bekannten Teil des Romanes eingeben: ");
  console::WriteLineBreak();
  console::WriteLineColored(9, 0, " Titel: ");
  console::WriteColored(14, 0, " Autor: ");
  std::string title, author;
  EditNovelForm(title, author);
  Breaks(2);
  console::SetForeground(7);
  console::CursorOff();
  SearchTerms = {true, UpCased(title), UpCased(author)};
  Breaks(2);
  console::WriteText(std::string(" Datei enthält "_cp) + std::to_string(RecordCount) + " Romane.");
  console::WriteLineBreak();
  console::WriteText(" Suchen ab Roman Nr. ");
  std::int32_t n = 0;
  ReadNumber(n);
  n = ClampToFile(n);
  CurrentIndex = n - 2;
  Breaks(2);
  console::WriteText(" Suche Titel: ..." + SearchTerms.title + "...");
  console::WriteLineBreak();
  console::WriteText("       Autor: ..." + SearchTerms.author + "...");
  console::WriteLineBreak();
  console::WriteText("       ab Roman Nr. " + std::to_string(n));
  Breaks(3);
}

// Upper-cased on the stack: the search runs through every record of the file.
bool Holds(std::string_view field, std::string_view term) {
  if (term.empty()) return true;
  char upper[kTitleSize];
  std::transform(field.begin(), field.end(), upper,
                 [](char ch) { return static_cast<char>(console::UpCase(static_cast<unsigned char>(ch))); });
  return std::string_view(upper, field.size()).find(term) != std::string_view::npos;
}

bool Matches() {
  return Holds(RecordBuffer.Title(), SearchTerms.title) && Holds(RecordBuffer.Author(), SearchTerms.author);
}

// From the novel after CurrentIndex on; on the last record that record is tested again.
bool FindNext() {
  const std::int32_t last = RecordCount - 1;
  for (;;) {
    if (CurrentIndex < last) ++CurrentIndex;
    ReadNovel(CurrentIndex);
    if (Matches()) return true;
    if (CurrentIndex >= last) return false;
  }
}

void WriteTerm(int labelColor, std::string_view label, std::string_view term) {
  console::WriteColored(labelColor, 0, label);
  console::WriteColored(7, 0, "...");
  console::WriteColored(15, 0, term);
  console::WriteLineColored(7, 0, "...");
}

void ShowNotFound() {
  DrawCollectionHeader();
  Breaks(2);
  WriteTerm(9, " Titel: ", SearchTerms.title);
  WriteTerm(14, " Autor: ", SearchTerms.author);
  console::WriteLineColored(7, 0, " existiert ab angegebenem Roman nicht!");
  console::WriteLineBreak();
  console::WriteColored(14, 0, " Leertaste drücken..."_cp);
  while (console::ReadMenuKey() != ' ') {
  }
}

}  // namespace

void ResetSearch() { SearchTerms = {}; }

std::string UpCased(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = static_cast<char>(console::UpCase(static_cast<unsigned char>(ch)));
  return upper;
}

void SearchNovels() {
  bool oldTerms = SearchTerms.made && AskForOldTerms();
  const std::int32_t start = CurrentIndex;
  if (!oldTerms) AskForNewTerms();
  console::WriteColored(7, 0, " Bitte warten...");
  bool found = FindNext();
  if (!found) ShowNotFound();
  if (!found || (SearchTerms.title.empty() && SearchTerms.author.empty())) CurrentIndex = start;
}

}  // namespace collections
