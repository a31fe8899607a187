/*
 * Checks the bytes that leave a program's last text screen behind, in a file or on a terminal.
 * Each test builds a screen with ScreenWith, passes it on with a cursor row, the lines to add and
 * a style, and compares the bytes. The styles cover plain rows, line ends for a terminal,
 * placement by window height and two ways of writing bright colours.
 */
#include "hosts/terminal/final_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hosts::FinalScreenBytes;
using hosts::FinalScreenStyle;
using machine::TextScreen;

TextScreen ScreenWith(const std::vector<std::pair<int, std::string>>& rows, std::uint8_t attr = 0x07) {
  TextScreen screen{};
  // A zeroed cell holds character 0, so each is first made a space in grey on black.
  for (machine::Cell& cell : screen) cell = {' ', 0x07};
  for (const auto& [row, text] : rows)
    for (std::size_t i = 0; i < text.size(); ++i)
      screen[(row - 1) * machine::kColumns + i] = {static_cast<std::uint8_t>(text[i]), attr};
  return screen;
}

bool EndsWith(const std::string& text, const std::string& end) { return text.ends_with(end); }

TEST(FinalScreen, AFileGetsPlainRowsDownToTheLastWithTheLinesBelow) {
  FinalScreenStyle file{25, false, false, false};
  EXPECT_EQ(FinalScreenBytes(ScreenWith({{1, "Hallo"}, {3, "Welt"}}), 1, {"Fehler 2"}, file),
            "Hallo\n\nWelt\nFehler 2\n");
  EXPECT_EQ(FinalScreenBytes(ScreenWith({{25, "Ende"}}), 1, {}, file), std::string(24, '\n') + "Ende\n");
  EXPECT_EQ(FinalScreenBytes(ScreenWith({}), 5, {"Fehler 3"}, file), "Fehler 3\n")
      << "a blank screen is not shown";
}

// The shell goes on where the program's cursor stands: below the line breaks it wrote.
TEST(FinalScreen, TheRowsReachDownToTheCursorFromTheTopOfTheClearedTerminal) {
  FinalScreenStyle terminal{25, true, false, false};
  // Rows 1 and 2 each end in a line break, which leaves the shell on row 3.
  EXPECT_EQ(FinalScreenBytes(ScreenWith({{1, "Fehler: keine Maus."}}), 3, {}, terminal),
            "Fehler: keine Maus.\r\n\r\n");
  EXPECT_TRUE(hosts::ScreenIsBlank(ScreenWith({})));
}

// Rows, lines and the prompt must fit the window, or the lines go over the rows above the last.
TEST(FinalScreen, TheLinesStandBelowWhereThereIsRoomElseAboveTheLastRow) {
  const TextScreen full = ScreenWith({{1, "Titel"}, {25, "Hilfezeile"}}, 0x1F);
  // 25 rows, one line and the prompt need 27 rows, so a window of 30 has room. In one of 25 the
  // cursor goes up to row 24, clears it for the line and leaves row 25 to the prompt. Two lines
  // need 28, so 26 rows are too few as well.
  struct Case {
    int windowRows;
    std::vector<std::string> lines;
    std::string end;
  } cases[] = {
      {30, {"Laufzeitfehler 2"}, "\033[0m\r\nLaufzeitfehler 2\r\n"},
      {25, {"Laufzeitfehler 2"}, "\033[0m\033[1A\r\033[2KLaufzeitfehler 2\r\n"},
      {25,
       {"Laufzeitfehler 160", "lp: kaputt"},
       "\033[0m\033[2A\r\033[2KLaufzeitfehler 160\r\n\033[2Klp: kaputt\r\n"},
      {26,
       {"Laufzeitfehler 160", "lp: kaputt"},
       "\033[0m\033[2A\r\033[2KLaufzeitfehler 160\r\n\033[2Klp: kaputt\r\n"},
      {25, {}, "\033[0m\r"},  // the prompt takes the last row, nothing scrolls
  };
  for (const Case& c : cases) {
    std::string bytes = FinalScreenBytes(full, 1, c.lines, {c.windowRows, true, true, true});
    EXPECT_TRUE(EndsWith(bytes, c.end)) << c.windowRows << ": " << bytes.substr(bytes.size() - 60);
  }
}

TEST(FinalScreen, EachCellKeepsItsColoursInTheTerminalsOrder) {
  TextScreen screen = ScreenWith({{1, "A"}});
  screen[0].attr = 0x9E;    // blinking yellow on blue
  screen[1] = {'B', 0x4C};  // light red on red
  // The PC counts blue as 1 and red as 4, the terminal the other way round, so background 1
  // becomes 44 and 4 becomes 41. Foreground 14 is bright yellow, 93.
  std::string bytes = FinalScreenBytes(screen, 1, {}, {25, true, true, true});
  EXPECT_TRUE(bytes.starts_with("\033[0;93;44;5mA\033[0;91;41mB")) << bytes.substr(0, 30);
  // With the last flag off, a bright colour is bold plus its dark code: 1;33 instead of 93.
  EXPECT_TRUE(FinalScreenBytes(screen, 1, {}, {25, true, true, false})
                  .starts_with("\033[0;1;33;44;5mA\033[0;1;31;41mB"));
}

}  // namespace
