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
#include "platform/machine.h"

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
  EditNovelForm(title, author);
  Breaks(2);
  console::SetForeground(console::kLightGray);
  console::CursorOff();
  SearchTerms = {true, console::UpCased(title), console::UpCased(author)};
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
  const std::int32_t start = CurrentIndex;
  if (!oldTerms) AskForNewTerms();
  console::WriteColored(console::kLightGray, console::kBlack, " Bitte warten...");
  platform::ShowScreen();
  bool found = FindNext();
  if (!found) ShowNotFound();
  if (!found || (SearchTerms.title.empty() && SearchTerms.author.empty())) CurrentIndex = start;
}

}  // namespace collections
