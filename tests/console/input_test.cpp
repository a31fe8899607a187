/*
 * Feeds scripted key presses and mouse events to the console input routines and checks what they
 * return, how a run ends and what stays on the screen. Most tests give RunScript a script and a
 * lambda, then look at variables the lambda filled by reference or at the returned result.
 * Upper-casing and the mouse rectangle are tried without a script, the latter by setting the
 * global mouse state that MouseInRect reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "cp437/cp437.h"
#include "hosts/script/script_host.h"
#include "support/fixtures.h"

namespace {

using hosts::RunScript;
using hosts::Script;

// Reads count keys in one run after a keyboard reset. The reset matters because the reader can
// hold the second byte of an extended key between calls.
std::vector<int> MenuKeys(const Script& script, int count) {
  std::vector<int> keys;
  RunScript(script, [&] {
    console::ResetKeyboard();
    for (int i = 0; i < count; ++i) keys.push_back(console::ReadMenuKey());
  });
  return keys;
}

TEST(Input, ExtendedKeysReachTheMenusAsAQuestionMark) {
  Script script;
  // The five extended keys come first and all give '?', so a menu cannot tell F1 from Up. Letters
  // keep their case, and Esc and Return arrive as 27 and 13.
  script.Key("F1").Key("Up").Key("Down").Key("Left").Key("Right").Key("a").Key("A").Key("Esc").Key("Return");
  EXPECT_EQ(MenuKeys(script, 9), (std::vector<int>{'?', '?', '?', '?', '?', 'a', 'A', 27, 13}));
}

TEST(Input, AnExtendedKeyIsAZeroThenItsScanCode) {
  std::vector<int> bytes;
  bool availableBetween = false;
  RunScript(Script().Key("Del").Text("x"), [&] {
    console::ResetKeyboard();
    bytes.push_back(console::ReadKeyByte());
    // Asked at the halfway point of Del: its 0 has been read, its 0x53 has not.
    availableBetween = console::KeyAvailable();
    bytes.push_back(console::ReadKeyByte());
    bytes.push_back(console::ReadKeyByte());
  });
  EXPECT_EQ(bytes, (std::vector<int>{0, 0x53, 'x'}));
  EXPECT_TRUE(availableBetween) << "the held scan code counts as a waiting key";
}

TEST(Input, UpperCasingTouchesOnlyAToZ) {
  EXPECT_EQ(console::UpCase('a'), 'A');
  EXPECT_EQ(console::UpCase('z'), 'Z');
  EXPECT_EQ(console::UpCase('A'), 'A');
  EXPECT_EQ(console::UpCase(0x84), 0x84);  // ä stays
  EXPECT_EQ(console::UpCase('1'), '1');
  // The characters ` and { are the direct neighbours of a and z in the code page, so a range test
  // that is off by one at either end would change them.
  EXPECT_EQ(console::UpCased("abz AZ äöü ß é 09{}`"_cp), "ABZ AZ äöü ß é 09{}`"_cp);
}

TEST(Input, BiosKeyKeepsTheWholeWord) {
  console::BiosKey key;
  RunScript(Script().Key("PgDn"), [&] { console::BiosKeyRead(key); });
  // The scan code is the high byte and the character the low byte, which is 0 for PgDn: 0x51 * 256
  // + 0 = 0x5100.
  EXPECT_EQ(key.code, 0x5100);
  EXPECT_EQ(console::BiosKeyScan(key), 0x51);
}

TEST(Input, CtrlBreakWritesCaretCAndEndsWith255AfterTheExitHandlers) {
  auto result = RunScript(Script().Key("CtrlBreak"), [] {
    console::InitConsole();
    console::MouseInit();
    console::MouseShow();
    console::MoveCursor(1, 5);
    // The break ends the run from within this read. "^C" lands on row 5, where the cursor was put,
    // and a line break moves the cursor to row 6.
    console::ReadMenuKey();
  });
  EXPECT_EQ(result.exitCode, 255);
  EXPECT_EQ(testing_support::Trimmed(result.finalScreen, 5), "^C");
  EXPECT_EQ(result.finalScreen.cursorRow, 6);
  EXPECT_FALSE(result.finalScreen.pointerShown) << "the mouse exit handler reset the driver";
}

TEST(Input, MouseInRectNeedsTheLeftButtonAloneInsideInclusiveBounds) {
  // Pixels become cells of 8 by 8 counted from 1: x 128 / 8 + 1 = column 17 and y 56 / 8 + 1 = row
  // 8. So x 135 is still column 17 and x 136 is column 18.
  struct Case {
    std::uint16_t buttons;
    int x, y, left, top, right, bottom;
    bool inside;
  } cases[] = {
      {1, 128, 56, 17, 7, 36, 9, true},                                        // column 17, row 8
      {3, 128, 56, 17, 7, 36, 9, false},                                       // left and right together
      {2, 128, 56, 17, 7, 36, 9, false},                                       // right alone
      {0, 128, 56, 17, 7, 36, 9, false},   {1, 128, 56, 36, 7, 17, 9, false},  // left > right
      {1, 128, 56, 17, 9, 36, 7, false},                                       // top > bottom
      {1, 135, 71, 17, 7, 17, 9, true},                                        // still column 17, row 9
      {1, 136, 56, 17, 7, 17, 9, false},                                       // column 18
      {1, 639, 199, 80, 25, 80, 25, true},
  };
  for (const Case& c : cases) {
    console::MouseButtons = c.buttons;
    console::MouseX = static_cast<std::int16_t>(c.x);
    console::MouseY = static_cast<std::int16_t>(c.y);
    EXPECT_EQ(console::MouseInRect(c.left, c.top, c.right, c.bottom), c.inside)
        << c.buttons << " at " << c.x << "," << c.y;
  }
}

TEST(Input, MouseShowAndHideStayBalanced) {
  auto result = RunScript(Script(), [] {
    console::MouseInit();
    console::MouseShow();
    // A second show does not stack, so the single hide below is enough to remove the pointer.
    console::MouseShow();
    console::MouseHide();
  });
  EXPECT_FALSE(result.finalScreen.pointerShown);
  result = RunScript(Script(), [] {
    console::MouseInit();
    console::MouseHide();
    console::MouseShow();
  });
  EXPECT_TRUE(result.finalScreen.pointerShown) << "a hide while hidden is not counted";
}

TEST(Input, MouseReleaseWaitsForTheButtonsAndHidesThePointer) {
  auto result = RunScript(Script(), [] {
    console::MouseInit();
    console::MouseShow();
    console::ReleaseMouse();
  });
  EXPECT_EQ(result.exitCode, 0) << "no button down: returns at once";
  EXPECT_FALSE(result.finalScreen.pointerShown);

  // Starts at a value no button state here has, so the 0 expected below must come from the lambda.
  std::uint16_t buttonsAfter = 99;
  result = RunScript(Script().MoveTo(10, 10).Press(1).Press(3).Release().Key("x"), [&] {
    console::MouseInit();
    console::PollMouse();
    console::PollMouse();
    console::ReleaseMouse();
    buttonsAfter = console::MouseButtons;
  });
  EXPECT_EQ(buttonsAfter, 0);
  EXPECT_EQ(result.keysLeft, 1) << "a key typed meanwhile waits in the keyboard buffer";
}

TEST(Input, WithoutADriverNoMouseIsPresent) {
  // Starts as the opposite of the first expected answer. The first run then leaves false, so the
  // second has to set true itself.
  bool present = true;
  RunScript(Script().NoMouse(), [&] {
    console::MouseInit();
    present = console::MousePresent();
  });
  EXPECT_FALSE(present);
  RunScript(Script(), [&] {
    console::MouseInit();
    present = console::MousePresent();
  });
  EXPECT_TRUE(present);
}

}  // namespace
