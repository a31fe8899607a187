/*
 * Offers the author statistics for the whole file, one cycle or a typed range, and runs them. The
 * menu loop turns a key into a NovelRange; the ends of a typed range are limited as they are
 * entered. A chosen range goes to RunAuthorStatistics, which puts it in CurrentRange before the
 * names are collected, tallied, sorted and drawn. After a run the menu is drawn anew, until Esc.
 */
#include "statistics/statistics_menu.h"

#include <algorithm>
#include <string>

#include "catalogue/collection_file.h"
#include "catalogue/collection_screen.h"
#include "catalogue/read_number.h"
#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "console/title_frame.h"
#include "cp437/cp437.h"
#include "cycles/cycle_pages.h"
#include "machine/machine.h"
#include "statistics/author_counting.h"
#include "statistics/author_tally.h"
#include "statistics/statistics_charts.h"

namespace statistics {
namespace {

void DrawFrame() {
  console::ClearScreen();
  console::CursorOff();
  console::WriteTitleFrame(25, "A u t o r e n s t a t i s t i k");
  console::ShowStatusLine();
  console::WriteLineBreak();
  console::WriteLineBreak();
}

void DrawMenu() {
  DrawFrame();
  collections::WriteKeyLine(" Autorenstatistik: ", "k", "omplett");
  if (collections::CurrentKind().cycles) collections::WriteKeyLine("                   z", "y", "klenweise");
  collections::WriteKeyLine(std::string(19, ' '), "s", "elektiv");
  console::WriteLineBreak();
  collections::WriteKeyLine(" <", "Esc", "> - Ende");
}

unsigned char ReadChoice() {
  for (;;) {
    unsigned char key = console::UpCase(console::ReadMenuKey());
    // Y is accepted under the same test that shows its menu line; ChooseCycle relies on this when
    // it dereferences the cycles pointer.
    if (key == console::kEsc || key == 'K' || key == 'S' || (key == 'Y' && collections::CurrentKind().cycles))
      return key;
  }
}

// The cycle pages of the series until a cycle is chosen (true) or Esc (false).
bool ChooseCycle(NovelRange& range) {
  cycles::CyclePage page = cycles::FirstPage(*collections::CurrentKind().cycles);
  const cycles::CycleInfo* cycle = cycles::ChooseCycle(page, DrawFrame);
  // On Esc the caller's range stays as it was, so it may be used only after true.
  if (cycle != nullptr) range = collections::CycleRange(*cycle);
  return cycle != nullptr;
}

// Last below First counts as First alone; the screen shows it in place of what was typed.
NovelRange ReadTypedRange() {
  NovelRange range;
  console::WriteLineBreak();
  console::WriteLineBreak();
  console::WriteText(std::string(" Datei enthält "_cp) + std::to_string(collections::RecordCount) +
                     std::string(" Datensätze."_cp));
  console::WriteLineBreak();
  console::WriteLineBreak();
  console::WriteText(" Autorenstatistik   ab Nr. ");
  ReadRangeNumber(range.first);
  console::WriteLineBreak();
  console::WriteText("                   bis Nr. ");
  const int entryColumn = console::CursorColumn();
  ReadRangeNumber(range.last);
  // With 20 and then 5 typed, the 5 is blanked out, 20 is written in its place and the range
  // becomes 20..20.
  if (range.last < range.first) {
    const int row = console::CursorRow();
    // A cursor left of the entry column would give a negative width, which the cast to size_t
    // would turn into a huge length.
    const int shown = std::max(0, console::CursorColumn() - entryColumn);
    console::MoveCursor(entryColumn, row);
    console::WriteText(std::string(static_cast<std::size_t>(shown), ' '));
    console::MoveCursor(entryColumn, row);
    console::WriteText(std::to_string(range.first));
    range.last = range.first;
  }
  console::WriteLineBreak();
  return range;
}

void RunAfterNotice(const NovelRange& range) {
  console::WriteLineBreak();
  console::WriteLineBreak();
  console::WriteText(" Bitte warten...");
  machine::ShowScreen();
  RunAuthorStatistics(range);
}

}  // namespace

void ReadRangeNumber(std::int32_t& value) {
  collections::ReadNumber(value);
  // Noted before the limit is applied: the 1 is written below only when the limit itself took the
  // value under 1, as when 5 typed for an empty file becomes 0 and then 1.
  const bool oneShown = value < 1;
  if (value > collections::RecordCount) value = collections::RecordCount;
  if (value < 1) {
    if (!oneShown) console::WriteText("1");
    value = 1;
  }
}

void RunAuthorStatistics(const NovelRange& range) {
  CurrentRange = range;
  CollectAuthorNames();
  TallyAuthors();
  SortTally();
  DrawStatisticsCharts();
}

void StatisticsMenu() {
  for (;;) {
    DrawMenu();
    const unsigned char key = ReadChoice();
    if (key == console::kEsc) return;
    if (key == 'K') RunAfterNotice({1, collections::RecordCount});
    if (key == 'S') RunAfterNotice(ReadTypedRange());
    NovelRange cycle;
    if (key == 'Y' && ChooseCycle(cycle)) RunAuthorStatistics(cycle);
  }
}

}  // namespace statistics
