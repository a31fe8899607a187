// How the terminal host turns the bytes a terminal sends into BIOS key words and mouse reports,
// and VGA colours into terminal colours. Pure functions, so the tables can be tested.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace terminal {

struct MouseReport {
  enum class Action : std::uint8_t { Press, Release, Motion };
  Action action = Action::Motion;
  int button = -1;  // 0 left, 1 middle, 2 right; -1 for every button (a release) or none
  int column = 1;   // the terminal cell, 1-based
  int row = 1;
  bool operator==(const MouseReport&) const = default;
};

// What a terminal sends back when it is asked something: never a key.
struct TerminalReply {
  enum class Kind : std::uint8_t {
    Attributes,           // CSI ? ... c, primary device attributes
    SecondaryAttributes,  // CSI > ... c
    CursorPosition,       // CSI row ; column R
    Window,               // CSI ... t, window and cell sizes
    Mode,                 // CSI ? mode ; value $ y
    KeyboardFlags,        // CSI ? flags u, the kitty keyboard protocol
    Graphics,             // ESC _ G ... ESC \, the kitty graphics protocol
    DeviceString,         // ESC P ... ESC \, version and setting reports
    SystemString,         // ESC ] ... ESC \ or BEL, colour reports
  };
  Kind kind = Kind::Attributes;
  std::vector<int> numbers;  // the parameters of a CSI reply
  std::string text;          // what a string reply holds between its opening and its end
  bool operator==(const TerminalReply&) const = default;
};

// A BIOS word (scan code << 8 | character), a mouse report or a reply.
using TerminalEvent = std::variant<std::uint16_t, MouseReport, TerminalReply>;

struct DecodedInput {
  std::vector<TerminalEvent> events;
  std::size_t consumed = 0;      // bytes used; the rest starts a sequence that is not complete yet
  bool replyUnfinished = false;  // that rest can only be the start of a reply
};

// Decodes xterm, rxvt, st, VTE, kitty, tmux, screen and linux console input: UTF-8 characters,
// CSI and SS3 cursor, editing, function and keypad keys with their modifiers, Alt as an Esc
// prefix, SGR and X10 mouse reports, and the replies a terminal gives to questions. Unknown
// sequences are dropped whole. Unless `complete`, a sequence cut off at the end is left for the
// next call; with `complete` (no more bytes came in time) every byte is consumed and a lone Esc
// is the Esc key.
DecodedInput DecodeTerminalInput(std::string_view bytes, bool complete);

// A character read from the terminal (a Unicode code point) as a BIOS word. Ctrl-C is
// Ctrl-Break; a character that CP437 lacks gives nothing.
std::optional<std::uint16_t> BiosWordForTypedChar(char32_t ch);

// The terminal colour number (ANSI order) of a VGA colour 0-15. VGA 1 is blue, ANSI 1 red.
int TerminalColor(int vgaColor);

}  // namespace terminal
