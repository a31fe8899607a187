/*
 * Types scripted keys into ReadNumber at column 10 of row 5 and compares the number it returns,
 * the digits left on the screen and the cursor. Each case reads one more key afterwards, which
 * shows where the reading of the number stopped.
 */
#include "catalogue/read_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/keyboard.h"
#include "console/screen.h"
#include "support/fixtures.h"
#include "support/run_screen.h"

namespace {

using hosts::Script;
using hosts::ScriptResult;
using testing_support::Trimmed;

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(ReadNumber, DigitsBackspaceAndTheSixDigitEnd) {
  struct Case {
    Script keys;
    std::int32_t value;
    const char* echo;
    // A leading zero is echoed but not counted: 0100000 still takes six digits after it, and
    // Backspace does not remove it, so 0, Backspace, Backspace, 5 shows 05.
    unsigned char next;  // the key read after the number
  } cases[] = {
      {Script().Key("Return").Key("x"), 0, "1", 'x'},
      {Script().Text("0").Key("Return").Key("x"), 0, "01", 'x'},
      {Script().Text("42").Key("Return").Key("x"), 42, "42", 'x'},
      {Script().Text("12").Key("Backspace").Text("3").Key("Return").Key("x"), 13, "13", 'x'},
      {Script().Text("0").Key("Backspace").Key("Backspace").Text("5").Key("Return").Key("x"), 5, "05", 'x'},
      {Script().Text("a-").Key("F1").Key("Space").Text("7").Key("Return").Key("x"), 7, "7", 'x'},
      {Script().Text("123456x"), 123456, "123456", 'x'},
      {Script().Text("1234567"), 123456, "123456", '7'},
      {Script().Text("0100000x"), 100000, "0100000", 'x'},
      {Script().Text("99999").Key("Return").Key("x"), 99999, "99999", 'x'},
  };
  for (Case& c : cases) {
    // Starts at a value that no case expects, so a number left unset fails, even where 0 is right.
    std::int32_t value = -1;
    unsigned char next = 0;
    bool cursorOnWhileTyping = false;
    ScriptResult r = testing_support::RunScreen(c.keys, [&] {
      console::MoveCursor(10, 5);
      collections::ReadNumber(value);
      next = console::ReadMenuKey();
    });
    if (!r.screens.empty()) cursorOnWhileTyping = r.screens.front().cursorVisible;
    EXPECT_EQ(value, c.value) << c.echo;
    // Nine blanks stand before the echo because the cursor was put on column 10.
    EXPECT_EQ(Trimmed(r.finalScreen, 5), Blanks(9) + c.echo) << c.echo;
    EXPECT_EQ(next, c.next) << c.echo;
    EXPECT_TRUE(cursorOnWhileTyping) << c.echo;
    EXPECT_FALSE(r.finalScreen.cursorVisible) << c.echo;
  }
}

}  // namespace
