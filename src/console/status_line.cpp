/*
 * Builds the clock text and the notice bar from coloured writes at the cursor. The bar goes down
 * first, and the clock is then written over its leading blanks.
 */
#include "console/status_line.h"

#include <string>

#include "console/colored.h"
#include "console/date_text.h"
#include "console/screen.h"
#include "machine/machine.h"

namespace console {
namespace {

constexpr const char* kWeekdays[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

}  // namespace

void WriteClock(int foreground, int background) {
  machine::ClockReading now = machine::ReadClock();
  std::string text = TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + " " + kWeekdays[now.weekday % 7] +
                     ", " + DateText(now.day, now.month, now.year);
  WriteColored(foreground, background, text);
}

// Composed on row 24 and pushed down, so the bottom-right cell fills without a scroll.
void ShowStatusLine() {
  int column = CursorColumn(), row = CursorRow();
  MoveCursor(1, 24);
  // 43 blanks, 36 characters of notice and one blank fill the 80 columns exactly.
  WriteColored(kLightCyan, kBlue, std::string(43, ' ') + std::string(kStatusNotice) + " ");
  MoveCursor(2, 24);
  WriteClock(kLightCyan, kBlue);
  MoveCursor(1, 24);
  // The bar moves to row 25 and row 24 is left blank, so the former contents of both are gone.
  InsertRow();
  MoveCursor(column, row);
}

}  // namespace console
