/*
 * Draws a page of the cycle table and turns key presses into a page change, a chosen cycle or an
 * end. ChooseCycle drives the rest: it draws the heading and the page, waits in ReadCyclePageKey
 * for a key that counts, then turns the page and draws again or returns. Drawing and key lookup
 * both take their rows from CyclesOnPage, so a key works just when its row is on the page.
 */
#include "cycles/cycle_pages.h"

#include <string>

#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "console/title_frame.h"
#include "cp437/cp437.h"

namespace cycles {
namespace {

constexpr int kNameColumn = 19;
constexpr int kPeriodColumn = 56;
constexpr int kNovelsColumn = 71;

// A value wider than the field is kept whole and pushes what follows to the right.
std::string RightAligned(int value, std::size_t width) {
  std::string text = std::to_string(value);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

void MoveToColumn(int column) { console::MoveCursor(column, console::CursorRow()); }

void WriteColumnHeads() {
  MoveToColumn(kNameColumn);
  console::WriteColored(console::kBrown, console::kBlack, "Name:");
  MoveToColumn(kPeriodColumn);
  console::WriteColored(console::kBrown, console::kBlack, "Zeitraum:");
  MoveToColumn(kNovelsColumn);
  console::WriteLineColored(console::kBrown, console::kBlack, "Romane:");
}

// The key, number and label take 18 columns, so the name starts in kNameColumn; its 37 characters
// at most end in column 55, just before the period. The period's 13 characters end in column 68,
// and with firstWidth 6 the last number ends in column 79, short of the wrap.
void WriteCycleRow(const CycleInfo& cycle, std::size_t firstWidth) {
  console::WriteText(" <");
  console::WriteColored(console::kMagenta, console::kBlack, std::string(1, cycle.key));
  console::WriteText(">");
  console::WriteColored(console::kLightGreen, console::kBlack, RightAligned(cycle.number, 3) + ". Zyklus:  ");
  console::WriteColored(console::kYellow, console::kBlack, cycle.name);
  MoveToColumn(kPeriodColumn);
  console::WriteColored(console::kLightRed, console::kBlack, cycle.period);
  console::WriteLineColored(console::kLightMagenta, console::kBlack,
                            RightAligned(cycle.first, firstWidth) + "-" + RightAligned(cycle.last, 4));
}

void WriteFooterKey(std::string_view before, std::string_view key, std::string_view after) {
  console::WriteText(before);
  console::WriteColored(console::kMagenta, console::kBlack, key);
  console::WriteText(after);
}

void WriteFooter(CyclePage page) {
  switch (page) {
    case CyclePage::A1:
      MoveToColumn(24);
      WriteFooterKey("<", "W", "> - Weiter        ");
      WriteFooterKey("<", "Esc", "> - Ende");
      break;
    case CyclePage::A2:
      MoveToColumn(24);
      // The ü is one byte in CP437 but two in UTF-8, so this text needs _cp to fill one cell per
      // character.
      WriteFooterKey("<", "Z", "> - Zurück        "_cp);
      WriteFooterKey("<", "Esc", "> - Ende");
      break;
    case CyclePage::B:
      MoveToColumn(35);
      WriteFooterKey("<", "Esc", "> - Ende");
      break;
  }
}

}  // namespace

void DrawCycleTitle(CycleSeries series) {
  if (series == CycleSeries::A)
    console::WriteTitleFrame(9, "D i e   Z y k l e n   d e r   K a d e n   V o r l i x - S e r i e");
  else
    console::WriteTitleFrame(15, "D i e   Z y k l e n   d e r   Z e m i r - S e r i e");
  console::ShowStatusLine();
  // The status line has put the cursor back in row 4, under the frame; two breaks lead to row 6.
  console::WriteLineBreak();
  console::WriteLineBreak();
}

// From row 6, a series A page has its 13 cycles in rows 8 to 20 and the footer in row 22. Series B
// has fewer rows and gets extra blank lines.
void DrawCyclePage(CyclePage page) {
  bool seriesB = page == CyclePage::B;
  if (seriesB) console::WriteLineBreak();
  WriteColumnHeads();
  console::WriteLineBreak();
  for (const CycleInfo& cycle : CyclesOnPage(page)) WriteCycleRow(cycle, seriesB ? 5 : 6);
  console::WriteLineBreak();
  if (seriesB) console::WriteLineBreak();
  WriteFooter(page);
}

// The result points into the constant tables, not into the temporary span, so callers may keep it.
const CycleInfo* CycleForKey(CyclePage page, unsigned char key) {
  unsigned char wanted = console::UpCase(key);
  for (const CycleInfo& cycle : CyclesOnPage(page))
    if (static_cast<unsigned char>(cycle.key) == wanted) return &cycle;
  return nullptr;
}

CyclePage FirstPage(CycleSeries series) { return series == CycleSeries::A ? CyclePage::A1 : CyclePage::B; }

std::optional<CyclePage> TurnedPage(CyclePage page, unsigned char key) {
  unsigned char upper = console::UpCase(key);
  // W turns page A1 only, as on A2 it is the key of cycle 23.
  if (page == CyclePage::A1 && upper == 'W') return CyclePage::A2;
  if (page == CyclePage::A2 && upper == 'Z') return CyclePage::A1;
  return std::nullopt;
}

unsigned char ReadCyclePageKey(CyclePage page) {
  for (;;) {
    unsigned char key = console::UpCase(console::ReadMenuKey());
    if (key == console::kEsc || CycleForKey(page, key) != nullptr || TurnedPage(page, key)) return key;
  }
}

const CycleInfo* ChooseCycle(CyclePage& page, const std::function<void()>& drawHeading) {
  for (;;) {
    // Runs again after each page turn and has to clear the screen, since DrawCyclePage does not.
    drawHeading();
    DrawCyclePage(page);
    unsigned char key = ReadCyclePageKey(page);
    if (key == console::kEsc) return nullptr;
    // Esc is already handled and other keys were filtered out, so a key that turns no page has a
    // cycle, and null is left to mean Esc.
    if (auto turned = TurnedPage(page, key))
      page = *turned;
    else
      return CycleForKey(page, key);
  }
}

}  // namespace cycles
