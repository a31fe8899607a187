// Keys and clicks pushed as SDL events, read as the BIOS and the mouse driver give them, and the
// ends of the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "hosts/window/window_keys.h"
#include "machine/machine.h"
#include "machine/program_end.h"
#include "window_fixture.h"

namespace {

using window_testing::milliseconds;
using WindowInput = window_testing::WindowTest;

// Queues the events of one key stroke in SDL's order: the key goes down, its text follows if it
// types any, and the key comes up.
void PushKey(SDL_Scancode scancode, SDL_Keycode sym, std::uint16_t mod, const char* text = nullptr) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
  // SDL reports typed characters in an event of their own, so a key that types nothing passes no
  // text.
  if (text != nullptr) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, text, sizeof typed.text.text);
    SDL_PushEvent(&typed);
  }
  // The key must come up again, or it would count as held and could repeat into the next case.
  event.type = SDL_KEYUP;
  SDL_PushEvent(&event);
}

// The scancode names the place on the keyboard and the sym what the layout puts there. On the
// German layout the place of Y carries z.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  std::uint16_t mod;
  const char* text;
  std::optional<std::uint16_t> word;  // nothing: the key types nothing
};

TEST_F(WindowInput, KeysGiveThePcsBiosWords) {
  // The high byte of a word is the key's scan code and the low byte its character. Keypad 2 gives
  // 0x5032 with NumLock, 50h and the digit '2', and 0x5000 as an arrow. Ctrl+Z on the German
  // layout takes 15h from the place and 1Ah from the letter. Umlauts come as code page bytes, ä as
  // 84h.
  const KeyCase cases[] = {
      {"keypad 2, NumLock on", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NUM, "2", 0x5032},
      {"keypad 2, NumLock off", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NONE, nullptr, 0x5000},
      {"keypad 9, NumLock off", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NONE, nullptr, 0x4900},
      {"keypad 7, NumLock on with Shift", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM | KMOD_LSHIFT, nullptr,
       0x4700},
      {"keypad 5, NumLock off", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, nullptr, std::nullopt},
      {"keypad comma, NumLock on", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, ",", 0x532C},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, nullptr, 0x1C0D},
      {"keypad plus", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NONE, "+", 0x4E2B},
      {"Alt+X", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, nullptr, 0x2D00},
      {"Alt+1", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, nullptr, 0x7800},
      {"AltGr+Q types its @", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, "@", 0x1040},
      {"Ctrl+S", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL, nullptr, 0x1F13},
      {"Ctrl+Z on the German key", SDL_SCANCODE_Y, SDLK_z, KMOD_LCTRL, nullptr, 0x151A},
      {"Ctrl-C is Ctrl-Break", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, nullptr, 0x0000},
      {"Ctrl-Break", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, nullptr, 0x0000},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, nullptr, 0x3B00},
      {"Shift+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, nullptr, 0x5400},
      {"Ctrl+F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_RCTRL, nullptr, 0x6700},
      {"Alt+F4", SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT, nullptr, 0x6B00},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, nullptr, 0x8600},
      {"Alt+F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT, nullptr, 0x8C00},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NUM, nullptr, 0x5000},
      {"Ctrl+PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL, nullptr, 0x8400},
      {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, nullptr, 0x0F00},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, nullptr, 0x011B},
      {"z on the German layout", SDL_SCANCODE_Y, SDLK_z, KMOD_NONE, "z", 0x157A},
      {"ä", SDL_SCANCODE_APOSTROPHE, 0xE4, KMOD_NONE, "ä", 0x2884},
      {"Ä", SDL_SCANCODE_APOSTROPHE, 0xE4, KMOD_LSHIFT, "Ä", 0x288E},
      {"ß", SDL_SCANCODE_MINUS, 0xDF, KMOD_NONE, "ß", 0x0CE1},
      {"€ is not in the code page", SDL_SCANCODE_E, SDLK_e, KMOD_RALT, "€", std::nullopt},
      {"ö typed without a key", SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, KMOD_NONE, "ö", 0x2794},
  };
  for (const KeyCase& c : cases) {
    PushKey(c.scancode, c.sym, c.mod, c.text);
    // KeyWait blocks, so a key that types nothing would hang the loop below. The space always
    // yields 0x3920, which ends it and also shows any extra word a key left behind.
    PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, " ");  // a mark behind each key
    std::vector<std::uint16_t> words;
    for (std::uint16_t word = host.KeyWait(); word != 0x3920; word = host.KeyWait()) words.push_back(word);
    std::vector<std::uint16_t> want;
    if (c.word) want.push_back(*c.word);
    EXPECT_EQ(words, want) << c.name;
  }
}

TEST_F(WindowInput, AltEnterSwitchesFullScreenAndTypesNothing) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, " ");
  // Events are handled in their order, so the switch is done once the space comes back. That the
  // space is the first word shows that Alt+Enter typed nothing.
  EXPECT_EQ(host.KeyWait(), 0x3920);
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT);
  PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, " ");
  EXPECT_EQ(host.KeyWait(), 0x3920);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST_F(WindowInput, AHeldKeyRepeatsAtThePcsRate) {
  // This object is separate from the host's and is given its times as arguments, so the fixture's
  // clock plays no part.
  hosts::WindowKeys keys;
  SDL_KeyboardEvent down{};
  down.type = SDL_KEYDOWN;
  down.keysym.scancode = SDL_SCANCODE_J;
  down.keysym.sym = SDLK_j;
  EXPECT_TRUE(keys.KeyDown(down, milliseconds(0)).empty()) << "the character comes with its text";
  EXPECT_EQ(keys.Text("j", milliseconds(0)), std::vector<std::uint16_t>{0x246A});
  // The first repeat is due 500 ms after the press, so at 499 there is none yet.
  EXPECT_TRUE(keys.Repeats(milliseconds(499)).empty());
  down.repeat = 1;  // the desktop's own repeat is not the PC's
  EXPECT_TRUE(keys.KeyDown(down, milliseconds(450)).empty());
  EXPECT_TRUE(keys.Text("j", milliseconds(450)).empty());
  EXPECT_EQ(keys.Repeats(milliseconds(500)).size(), 1u);
  // 10.9 a second after the first: three more by 500 + 3 * 91.7 ms.
  EXPECT_EQ(keys.Repeats(milliseconds(776)).size(), 3u);
  keys.KeyUp(down);
  EXPECT_TRUE(keys.Repeats(milliseconds(5000)).empty());
  // With the key up, no time for a further repeat is left.
  EXPECT_FALSE(keys.NextRepeat());
}

// Motion and button events lie in different members of SDL's union, so the coordinates must go
// into the one that belongs to the type. The button counts only for presses and releases.
void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

TEST_F(WindowInput, ClicksInTheDriversCoordinates) {
  host.mouse.Call(0);
  host.mouse.Call(1);
  // Twice the size: the cell at column 11, row 6 spans x 180-197, y 160-191.
  PushMouse(SDL_MOUSEMOTION, 197, 191);
  // The driver counts 8 units to a cell both ways: 197 / 18 is cell 10 and gives 80, 191 / 32 is
  // cell 5 and gives 40.
  machine::MouseRegisters r = machine::MouseInterrupt(3);
  EXPECT_EQ(r.cx, 80);
  EXPECT_EQ(r.dx, 40);
  EXPECT_EQ(r.bx, 0);
  // A press and its release that arrive together are still seen once as pressed.
  PushMouse(SDL_MOUSEBUTTONDOWN, 1439, 799);
  PushMouse(SDL_MOUSEBUTTONUP, 1439, 799);
  r = machine::MouseInterrupt(3);
  EXPECT_EQ(r.bx, 1);
  // The last pixel of the window lies in the last cell: 1439 / 18 = 79 and 799 / 32 = 24.
  EXPECT_EQ(r.cx, 79 * 8);
  EXPECT_EQ(r.dx, 24 * 8);
  r = machine::MouseInterrupt(3);
  EXPECT_EQ(r.bx, 0);
  PushMouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT);
  r = machine::MouseInterrupt(3);
  // The left button is bit 0 and the right one bit 1, so the right alone reads as 2.
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(r.cx, 0);
  EXPECT_EQ(r.dx, 0);
  // The pointer is the attribute-inverted cell: 7 on 0 shows as 0 on 7.
  host.Show();
  // The click has left the pointer in the first cell. Pixel 1 is inside it, while pixel 19 is dot
  // 9, the first of the next cell.
  EXPECT_EQ(WindowPixel(1, 1), 0xAAAAAA);
  EXPECT_EQ(WindowPixel(19, 1), 0x000000);
  r = machine::MouseInterrupt(0);
  EXPECT_EQ(r.ax, 0xFFFF);
  // 320 / 8 is 40 and 100 / 8 is 12, the cell, counted from 0, in which the fixture expects the
  // pointer after a reset.
  EXPECT_EQ(host.mouse.State().x, 320) << "the reset puts the pointer in the middle";
  EXPECT_EQ(host.mouse.State().y, 100) << "x 320, y 100: column 41, row 13";
}

// Writes to stderr because a death test matches its pattern against that stream.
void SayAtExit() { std::fputs("exit handler ran\n", stderr); }

TEST_F(WindowInput, ClosingTheWindowIsAHangUpAfterTheExitHandlers) {
  // In this style the child process starts the test binary anew and runs SetUp itself, so it has a
  // window of its own instead of a forked copy of SDL's state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // 129 is 128 + 1, the status a shell reports for a hang-up signal. ExitProc is set inside the
  // statement, so only the child gets the handler.
  EXPECT_EXIT(
      {
        machine::ExitProc = SayAtExit;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        machine::BiosKeyWait();
      },
      ::testing::ExitedWithCode(129), "exit handler ran");
}

TEST_F(WindowInput, AnErrorReportStaysInTheWindowUntilAKeyAndGoesToStderr) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The space is queued first because the report waits for a key. The program ends with the number
  // of the error, 2, and the dot in the pattern stands for the backslash.
  EXPECT_EXIT(
      {
        PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, " ");
        machine::RunError(machine::kFileNotFound, "DATEN\\KV-HEFTE.DAT");
      },
      ::testing::ExitedWithCode(2), "Laufzeitfehler 2: Datei nicht gefunden \\(DATEN.KV-HEFTE.DAT\\)");
}

TEST_F(WindowInput, CtrlCInThePictureEndsTheProgramWith255) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A viewer that returns one opaque red pixel for whatever it is asked, so no picture file is
  // needed.
  host.SetPictureViewer([](std::string_view) { return hosts::ShownPicture{1, 1, {255, 0, 0, 255}, {}}; });
  EXPECT_EXIT(
      {
        PushKey(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
        host.Exec("FV.EXE", "BILD.GIF");
      },
      ::testing::ExitedWithCode(255), "");
}

}  // namespace
