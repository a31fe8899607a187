/*
 * Draws on a scripted screen of 80 columns and 25 rows and checks characters, colour attributes
 * and the cursor afterwards. Draw prepares a cleared console, runs one drawing function and hands
 * back the final snapshot. Columns and rows count from 1, and an attribute holds the background in
 * its high half and the foreground in its low half, so 11 on 1 reads 0x1B.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colored.h"
#include "console/fast_write.h"
#include "console/status_line.h"
#include "cp437/cp437.h"
#include "hosts/script/script_host.h"
#include "support/fixtures.h"

namespace {

using hosts::RunScript;
using hosts::Script;
using hosts::Snapshot;

// Takes a plain function pointer, so only lambdas without captures fit. A test that needs its loop
// variable inside the lambda has to call RunScript itself. The script matters only where a test
// sets the clock.
Snapshot Draw(void (*draw)(), const Script& script = Script()) {
  return RunScript(script,
                   [draw] {
                     console::InitConsole();
                     console::ClearScreen();
                     draw();
                   })
      .finalScreen;
}

TEST(Screen, AnEightyCharacterWriteOnRow24WrapsWithoutScrollingButOnRow25Scrolls) {
  // The 80th character fills column 80 and the cursor goes on to column 1 of row 25. That row
  // exists, so nothing moves and "top" stays on row 1.
  Snapshot on24 = Draw([] {
    console::WriteText("top");
    console::MoveCursor(1, 24);
    console::WriteColored(11, 1, std::string(80, 'x'));
  });
  EXPECT_EQ(on24.cursorColumn, 1);
  EXPECT_EQ(on24.cursorRow, 25);
  EXPECT_EQ(testing_support::Trimmed(on24, 1), "top");
  EXPECT_EQ(on24.Attr(80, 24), 0x1B);

  // The same write one row lower has no next row to go to. The screen moves up by one: "top" is
  // lost, the x row becomes row 24, and the cursor stays on row 25.
  Snapshot on25 = Draw([] {
    console::WriteText("top");
    console::MoveCursor(1, 25);
    console::WriteColored(11, 1, std::string(80, 'x'));
  });
  EXPECT_EQ(testing_support::Trimmed(on25, 1), "");
  EXPECT_EQ(on25.Row(24), std::string(80, 'x'));
  EXPECT_EQ(on25.cursorRow, 25);
  EXPECT_EQ(on25.Attr(1, 25), 0x1B) << "the scroll comes while the write's colours are set";
}

TEST(Screen, LineColoredWriteScrollsInTheGivenBackground) {
  Snapshot shot = Draw([] {
    console::MoveCursor(1, 25);
    // The line break after the text scrolls row 25 up to row 24. The fresh row 25 takes the
    // colours in force at that moment, 4 * 16 + 14 = 0x4E; resetting them before the break would
    // leave 0x07.
    console::WriteLineColored(14, 4, "warn");
  });
  EXPECT_EQ(shot.Row(24).substr(0, 4), "warn");
  EXPECT_EQ(shot.Attr(1, 25), 0x4E) << "colours still set during the line break";
  EXPECT_EQ(shot.Attr(1, 24), 0x4E);
}

TEST(Screen, ColoursFollowTheAttributeRules) {
  // For 26 on 3, the low four bits of 26 are 10, blinking adds 0x80 and the background adds 0x30,
  // giving 0xBA. For 7 on 9, the background is 9 & 7 = 1, giving 0x17.
  struct Case {
    int foreground, background;
    std::uint8_t attribute;
  } cases[] = {
      {138, 0, 0x8A},  // blinking light green
      {15, 1, 0x1F},
      {7, 9, 0x17},   // only the low three bits of the background
      {26, 3, 0xBA},  // 16 or more: low four bits and blink
  };
  for (const Case& c : cases) {
    auto result = RunScript(Script(), [&c] {
      console::InitConsole();
      console::SetForeground(c.foreground);
      console::SetBackground(c.background);
      console::WriteText("A");
      console::WriteColored(2, 0, "B");
      // Written without setting colours again, to show that the coloured write does not bring back
      // the colours chosen before it.
      console::WriteText("C");
    });
    EXPECT_EQ(result.finalScreen.Attr(1, 1), c.attribute) << c.foreground << "/" << c.background;
    EXPECT_EQ(result.finalScreen.Attr(2, 1), 0x02);
    EXPECT_EQ(result.finalScreen.Attr(3, 1), 0x07) << "a coloured write returns to 7 on 0";
  }
}

TEST(Screen, InsertRowPushesRowsDownAndDropsTheLast) {
  Snapshot shot = Draw([] {
    // Labels each row with its own number so that a shift can be read off afterwards. The text on
    // row 25 stops at column 2, so it causes no scroll.
    for (int row = 1; row <= 25; ++row) {
      console::MoveCursor(1, row);
      console::WriteText(std::to_string(row));
    }
    console::MoveCursor(5, 10);
    console::SetBackground(2);
    // Old rows 10 to 24 move to 11 to 25 and the label "25" drops out. The new row takes
    // background 2 with the normal foreground 7, hence 0x27.
    console::InsertRow();
  });
  EXPECT_EQ(testing_support::Trimmed(shot, 9), "9");
  EXPECT_EQ(testing_support::Trimmed(shot, 10), "");
  EXPECT_EQ(shot.Attr(1, 10), 0x27);
  EXPECT_EQ(testing_support::Trimmed(shot, 11), "10");
  EXPECT_EQ(testing_support::Trimmed(shot, 25), "24");
  EXPECT_EQ(shot.cursorColumn, 5);
  EXPECT_EQ(shot.cursorRow, 10);
}

TEST(Screen, ClearToRowEndBlanksFromTheCursor) {
  Snapshot shot = Draw([] {
    console::WriteText(std::string(80, '#'));
    console::MoveCursor(75, 1);
    console::ClearToRowEnd();
  });
  EXPECT_EQ(shot.Row(1), std::string(74, '#') + std::string(6, ' '));
}

TEST(Screen, CursorShapesShowAndHide) {
  EXPECT_FALSE(Draw(console::CursorOff).cursorVisible);
  EXPECT_TRUE(Draw([] {
                console::CursorOff();
                console::CursorOn();
              }).cursorVisible);
}

TEST(Screen, FastWriteCutsAtTheRightEdgeAndIgnoresPositionsOutside) {
  Snapshot shot = Draw([] {
    console::MoveCursor(3, 3);
    // Columns 60 to 80 hold 21 of the 30 characters. The other nine are dropped and do not
    // continue on row 6, which is checked to be empty.
    console::FastWrite(60, 5, std::string(30, 'z'), 0x3F);
    console::FastWrite(81, 6, "no", 0x3F);
    console::FastWrite(1, 26, "no", 0x3F);
    console::FastWrite(0, 7, "no", 0x3F);
    console::FastWrite(1, 0, "no", 0x3F);
    console::FastWrite(1, 8, "", 0x3F);
  });
  EXPECT_EQ(shot.Row(5), std::string(59, ' ') + std::string(21, 'z'));
  EXPECT_EQ(shot.Attr(60, 5), 0x3F);
  EXPECT_EQ(shot.Attr(59, 5), 0x07);
  for (int row = 6; row <= 8; ++row) EXPECT_EQ(testing_support::Trimmed(shot, row), "") << row;
  EXPECT_EQ(testing_support::Trimmed(shot, 1), "");
  EXPECT_EQ(shot.cursorColumn, 3) << "the cursor does not move";
  EXPECT_EQ(shot.cursorRow, 3);
}

TEST(Screen, StatusLineClockWeekdaysAndLeadingZeros) {
  // A clock reading lists year, month, day, weekday, hour and minute, with weekday 0 for Sunday.
  // The cases run through weekdays 0 to 6 once each.
  struct Case {
    machine::ClockReading clock;
    std::string text;
  } cases[] = {
      {{2000, 7, 2, 0, 18, 30}, "18:30 So, 02.07.2000"},   {{2000, 7, 3, 1, 9, 5}, "09:05 Mo, 03.07.2000"},
      {{1999, 12, 28, 2, 23, 59}, "23:59 Di, 28.12.1999"}, {{2026, 1, 7, 3, 0, 0}, "00:00 Mi, 07.01.2026"},
      {{2026, 10, 15, 4, 10, 10}, "10:10 Do, 15.10.2026"}, {{2026, 5, 1, 5, 7, 4}, "07:04 Fr, 01.05.2026"},
      {{2026, 5, 9, 6, 12, 0}, "12:00 Sa, 09.05.2026"},
  };
  for (const Case& c : cases) {
    Snapshot shot = Draw(console::ShowStatusLine, Script().Clock(c.clock));
    EXPECT_EQ(shot.Text(2, 25, 20), c.text);
  }
}

TEST(Screen, StatusLineFillsRow25InCyanOnBlueAndLeavesRow24AndTheCursorAlone) {
  Snapshot shot = Draw([] {
    console::WriteText("Zeile 1");
    console::MoveCursor(7, 12);
    console::ShowStatusLine();
  });
  // Column 1 is blank, the clock takes columns 2 to 21, 22 blanks follow, the notice fills columns
  // 44 to 79 and column 80 is blank. Even column 80 is written without a scroll, or "Zeile 1"
  // would have left row 1.
  std::string row = shot.Row(25);
  EXPECT_EQ(row.substr(0, 1), " ");
  EXPECT_EQ(row.substr(21, 22), std::string(22, ' '));
  EXPECT_EQ(row.substr(43, 36), console::kStatusNotice);
  EXPECT_EQ(row.substr(79), " ");
  for (int col = 1; col <= 80; ++col) ASSERT_EQ(shot.Attr(col, 25), 0x1B) << col;
  EXPECT_EQ(shot.Row(24), std::string(80, ' '));
  EXPECT_EQ(shot.Attr(1, 24), 0x07);
  EXPECT_EQ(testing_support::Trimmed(shot, 1), "Zeile 1") << "rows 1-23 untouched";
  EXPECT_EQ(shot.cursorColumn, 7);
  EXPECT_EQ(shot.cursorRow, 12);
}

}  // namespace
