/*
 * Shows one novel per screen and runs the action of the key pressed. BrowseNovels is the loop: it
 * fits CurrentIndex to the file, has DrawNovel read and paint that record, then calls the function
 * kKeys holds for the key. The actions return nothing; they work through CurrentIndex, RecordCount
 * and RecordBuffer, which the next turn of the loop looks at again.
 */
#include "collections/browser.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/collection_file.h"
#include "catalogue/collection_screen.h"
#include "catalogue/read_number.h"
#include "collections/delete_and_change.h"
#include "collections/novel_dates.h"
#include "collections/print_menu.h"
#include "collections/search.h"
#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "console/title_frame.h"
#include "cp437/cp437.h"

namespace collections {

std::int32_t CurrentIndex = 0;

namespace {

constexpr int kBarCells = 66;

// Gives -1 for an empty file, so RecordCount must be checked before the result serves as an index.
std::int32_t LastRecord() { return RecordCount - 1; }

void ChooseNovel() {
  ShowStartPrompt();
  std::int32_t n = 0;
  ReadNumber(n);
  // In a file of 200 novels, 500 becomes novel 200, index 199; an empty input becomes novel 1,
  // index 0.
  CurrentIndex = ClampToFile(n) - 1;
}

void NextNovel() {
  // At the last novel the index stays put and the key merely redraws the screen.
  if (CurrentIndex < LastRecord()) ++CurrentIndex;
}

void PreviousNovel() {
  if (CurrentIndex > 0) --CurrentIndex;
}

struct BrowserKey {
  unsigned char key;
  void (*action)();  // none: the key only redraws the novel
  bool deletion;     // offered only where the kind deletes
};

// Letters must stand here in upper case, because ReadBrowserKey raises the typed key before it
// compares.
constexpr BrowserKey kKeys[] = {
    {' ', NextNovel, false},
    {console::kBackspace, PreviousNovel, false},
    {console::kReturn, SearchNovels, false},
    {'D', PrintMenu, false},
    {'G', ChooseNovel, false},
    {'L', DeleteLastNovel, true},
    {'A', ChangeNovel, false},
    {console::kEsc, nullptr, false},
};

const BrowserKey& ReadBrowserKey() {
  for (;;) {
    unsigned char key = console::UpCase(console::ReadMenuKey());
    for (const BrowserKey& k : kKeys)
      if (k.key == key && (!k.deletion || CurrentKind().deletion)) return k;
  }
}

void WriteNumberLine() {
  console::WriteColored(console::kLightRed, console::kBlack, " Roman Nr. ");
  console::WriteColored(console::kLightRed, console::kBlack, std::to_string(CurrentIndex + 1));
  if (CurrentIndex == LastRecord())
    console::WriteColored(console::kLightGray, console::kBlack, " - Dateiende");
  console::WriteLineBreak();
  console::WriteLineBreak();
}

void WriteDateLines() {
  if (!CurrentKind().dates) {
    console::WriteColored(console::kLightCyan, console::kBlack, " Erscheinungsdatum: ?");
    return;
  }
  // The date and report are looked up by novel number, which is one above the record index.
  long novel = CurrentIndex + 1;
  console::WriteColored(console::kLightCyan, console::kBlack, " Erscheinungsdatum: ");
  console::WriteLineColored(console::kLightCyan, console::kBlack, PublicationDate(novel));
  if (auto report = ReportNumber(novel)) {
    console::WriteColored(console::kLightCyan, console::kBlack, " Kaden Vorlix-Report Nr. ");
    console::WriteColored(console::kLightCyan, console::kBlack, std::to_string(*report));
  }
}

void WriteKey(std::string_view key, std::string_view text) {
  console::WriteColored(console::kLightGreen, console::kBlack, " <");
  console::WriteColored(console::kLightMagenta, console::kBlack, key);
  console::WriteColored(console::kLightGreen, console::kBlack, ">");
  console::WriteText(text);
}

void WriteKeyRow(std::string_view key1, std::string_view text1, std::string_view key2,
                 std::string_view text2) {
  WriteKey(key1, text1);
  WriteKey(key2, text2);
  console::WriteLineBreak();
}

void WriteKeyTable() {
  // The fixed row keeps the table in place, whether or not a report line was written above it.
  console::MoveCursor(1, 15);
  WriteKeyRow("Space", "      nächster Roman           "_cp, "D", "       Roman(e) drucken");
  WriteKeyRow("Backspace", "  letzter Roman            ", "G", "       Gehe zu Roman Nr. X");
  // With deletion on offer, L takes the place beside Return and Escape moves down beside A.
  if (CurrentKind().deletion) {
    WriteKeyRow("Return", "     Roman suchen             ", "L", "       letzten Roman löschen"_cp);
    WriteKeyRow("A", "          Roman ändern             "_cp, "Escape", "  Ende");
  } else {
    WriteKeyRow("Return", "     Roman suchen             ", "Escape", "  Ende");
    WriteKey("A", "          Roman ändern             "_cp);
  }
}

// With five digits of count and 100 % the figures would run into row 24; they end in
// column 80 instead.
void WritePositionBar() {
  // As doubles the products cannot overflow and the quotients keep their fraction. The count is
  // above 0 here, since BrowseNovels draws only then.
  double n = CurrentIndex + 1, c = RecordCount;
  int percent = static_cast<int>(std::nearbyint(100.0 * n / c));
  // Novel 50 of 200 gives 25 % and 16.5 cells; in the default rounding mode nearbyint takes a half
  // to the even number, so 16 cells are dark.
  int dark = std::min(kBarCells, static_cast<int>(std::nearbyint(kBarCells * n / c)));
  console::MoveCursor(2, 23);
  console::WriteColored(console::kYellow, console::kBlack, "1");
  console::MoveCursor(4, 23);
  console::WriteColored(console::kYellow, console::kBlack,
                        console::Repeat("▓"_cp, dark) + console::Repeat("░"_cp, kBarCells - dark));
  std::string figures = std::to_string(RecordCount) + "  " + std::to_string(percent) + "%";
  // "200  25%" starts in column 71, one column clear of the bar's end in 69. "32767  100%" has 11
  // characters and starts in column 70.
  console::MoveCursor(std::min(71, 81 - static_cast<int>(figures.size())), 23);
  console::WriteColored(console::kYellow, console::kBlack, figures);
}

void DrawNovel() {
  DrawCollectionHeader();
  console::WriteLineBreak();
  console::WriteLineBreak();
  // Must come before WriteNovelLines, which prints RecordBuffer. Reading at each redraw also
  // replaces whatever an action left in the buffer.
  ReadNovel(CurrentIndex);
  WriteNumberLine();
  WriteNovelLines();
  WriteDateLines();
  WriteKeyTable();
  WritePositionBar();
}

void ShowEmptyFile() { ShowCollectionNotice(" Die Datei enthält keine Romane."_cp); }

}  // namespace

void WriteNovelLines() {
  console::WriteColored(console::kLightBlue, console::kBlack, " Titel: ");
  console::WriteLineColored(console::kWhite, console::kBlack, RecordBuffer.Title());
  console::WriteColored(console::kYellow, console::kBlack, " Autor: ");
  console::WriteLineColored(console::kWhite, console::kBlack, RecordBuffer.Author());
  console::WriteLineBreak();
}

void ShowStartPrompt() {
  DrawCollectionHeader();
  console::WriteLineBreak();
  console::WriteLineBreak();
  console::WriteText(" Datei enthält "_cp);
  console::WriteText(std::to_string(CollectionFile.Size()));  // as the collection menu counts
  console::WriteText(" Romane.");
  console::WriteLineBreak();
  console::WriteText(" Datenausgabe ab Roman Nr. ");
}

// The novel shown may have been deleted: then the new last novel is shown, and an emptied
// file leads back to the collection menu.
void BrowseNovels() {
  ResetSearch();
  if (RecordCount > 0) ChooseNovel();
  // The count is tested each turn because an action may have changed it.
  while (RecordCount > 0) {
    // With index 199 shown and the file cut to 199 novels, the index becomes 198.
    CurrentIndex = std::min(CurrentIndex, LastRecord());
    DrawNovel();
    const BrowserKey& key = ReadBrowserKey();
    // Esc is tested before the action, so leaving the browser runs nothing more.
    if (key.key == console::kEsc) return;
    if (key.action != nullptr) key.action();
  }
  ShowEmptyFile();
}

}  // namespace collections
