/*
 * Each menu choice comes down to a range of records that PrintRange reads one by one into
 * RecordBuffer and sends to the printer as formatted lines. Ranges chosen by number or cycle are
 * 1-based and pass through PrintNovels, which turns them into record indexes; the other two
 * choices give indexes directly. After a run or an abandoned cycle choice the menu is drawn again,
 * until Esc.
 */
#include "collections/print_menu.h"

#include <algorithm>

#include "catalogue/collection_file.h"
#include "catalogue/collection_screen.h"
#include "catalogue/read_number.h"
#include "collections/browser.h"
#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "cycles/cycle_pages.h"
#include "dos/printer.h"

namespace collections {
namespace {

constexpr std::size_t kAuthorColumn = 57;

void DrawHeader() {
  DrawCollectionHeader();
  console::WriteLineBreak();
  console::WriteLineBreak();
}

void DrawPrintMenu() {
  DrawHeader();
  WriteKeyLine("", " A", "lle Romane drucken");
  if (CurrentKind().cycles) WriteKeyLine(" Alle Romane eines Z", "y", "klus drucken");
  WriteKeyLine(" A", "k", "tuellen Roman drucken");
  WriteKeyLine("", " S", "elektive Romane drucken");
  console::WriteLineBreak();
  WriteKeyLine(" <", "Esc", "> - Ende");
}

// Y counts only where the collection has cycles; ChooseCycle relies on this when it dereferences
// the pointer.
unsigned char ReadPrintKey() {
  for (;;) {
    unsigned char key = console::UpCase(console::ReadMenuKey());
    if (key == console::kEsc || key == 'A' || key == 'K' || key == 'S' ||
        (key == 'Y' && CurrentKind().cycles))
      return key;
  }
}

std::int32_t ReadNovelNumber(std::string_view prompt) {
  console::WriteText(prompt);
  std::int32_t number = 0;
  ReadNumber(number);
  return number;
}

NovelRange ReadSelection() {
  console::WriteLineBreak();
  console::WriteLineBreak();
  std::int32_t first = ClampToFile(ReadNovelNumber(" Drucken  ab Roman Nr. "));
  console::WriteLineBreak();
  // An end before the start is raised to it: in a file that holds both, 20 and then 10 give 20 to
  // 20, one novel.
  std::int32_t last = std::max(ClampToFile(ReadNovelNumber("         bis Roman Nr. ")), first);
  return {first, last};
}

// Esc on any page chooses nothing.
std::optional<NovelRange> ChooseCycle() {
  cycles::CyclePage page = cycles::FirstPage(*CurrentKind().cycles);
  const cycles::CycleInfo* cycle = cycles::ChooseCycle(page, DrawHeader);
  if (cycle == nullptr) return std::nullopt;
  return CycleRange(*cycle);
}

void PrintNovels(const NovelRange& range) { PrintRange(range.first - 1, range.last - 1); }

}  // namespace

std::optional<NovelRange> PrintCycleRange(cycles::CyclePage page, unsigned char key) {
  const cycles::CycleInfo* cycle = cycles::CycleForKey(page, key);
  if (cycle == nullptr) return std::nullopt;
  return CycleRange(*cycle);
}

std::string PrintedLine(std::int32_t number, std::string_view title, std::string_view author) {
  std::string line = std::to_string(number);
  // Number 12 gets three blanks in front; one of more than five digits is kept whole.
  line.insert(0, line.size() < 5 ? 5 - line.size() : 0, ' ');
  line += "  ";
  line += title;
  // A title of 20 characters makes 27 with the number and blanks and is padded to 56, so the
  // author starts in column 57. The line grows by at least one blank, so resize never cuts a
  // title.
  line.resize(std::max(kAuthorColumn - 1, line.size() + 1), ' ');
  line += author;
  return line;
}

void PrintRange(std::int32_t first, std::int32_t last) {
  DrawHeader();
  console::WriteText(" Drucke, bitte warten...");
  console::WriteLineBreak();
  dos::BeginPrintRun();
  last = std::min<std::int32_t>(last, RecordCount - 1);
  for (std::int32_t index = first; index <= last; ++index) {
    ReadNovel(index);
    dos::PrintLine(PrintedLine(index + 1, RecordBuffer.Title(), RecordBuffer.Author()));
  }
  dos::EndPrintRun();
}

void PrintMenu() {
  for (;;) {
    DrawPrintMenu();
    unsigned char key = ReadPrintKey();
    if (key == console::kEsc) return;
    if (key == 'A') PrintRange(0, RecordCount - 1);
    if (key == 'K') PrintRange(CurrentIndex, CurrentIndex);
    if (key == 'S') PrintNovels(ReadSelection());
    if (key == 'Y') {
      if (auto range = ChooseCycle()) PrintNovels(*range);
    }
  }
}

}  // namespace collections
