// Asking the terminal what it can do: pictures, its cell size and its keyboard modes. Primary
// Device Attributes, which every terminal answers, ends each round, so the wait ends with them.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace terminal {

inline constexpr char kKittyQuery[] = "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\";
inline constexpr char kAttributesQuery[] = "\033[c";
inline constexpr std::chrono::milliseconds kQueryLimit{100};

struct TerminalQuestions {
  bool pictures = false;   // sixel and kitty graphics
  bool cellSize = false;   // the kernel knows no pixels: CSI 16 t, and CSI 14 t for older terminals
  bool keyboard = false;   // xterm's NumLock (1035) and meta-sends-escape (1036) modes
  bool kittyQuery = true;  // false where the terminal would print the APC string as text
};

// A mode as DECRQM reports it: 0 unknown, 1 set, 2 reset, 3 always set, 4 always reset.
enum ModeState { kModeUnknown = 0, kModeSet = 1, kModeReset = 2 };

// The keyboard modes the terminal reported, for the host to set and give back.
struct KeyboardModes {
  int numLock = kModeUnknown;
  int metaEscape = kModeUnknown;
};

struct TerminalReplies {
  int attributes = 0;   // device attributes answers that came
  int level = 0;        // their first number: 62 and up is a VT220 or later
  bool sixels = false;  // they name sixel graphics (4)
  bool kitty = false;   // the kitty query was answered OK
  int cellWidth = 0;    // pixels of a cell, 0 when the terminal did not say
  int cellHeight = 0;
  int numLockMode = kModeUnknown;
  int metaEscapeMode = kModeUnknown;
  std::string bytes;  // every byte that came, keys typed meanwhile among the replies
};

// A cell size a picture can be drawn with: a terminal or the environment may say anything, and
// pixels are allocated by it.
inline bool PlausibleCell(int width, int height) {
  return width > 0 && height > 0 && width <= 256 && height <= 256;
}

// The replies within what the terminal sent, for a window of that many cells; pure, so that any
// split of the bytes can be tested.
TerminalReplies ReadTerminalReplies(std::string_view bytes, int columns, int rows);

// Sends the questions and reads until the device attributes come or the limit is reached; the
// kitty query goes out only to a terminal that said it is a VT220 or later, as those skip APC
// strings they do not know. Both descriptors must be the terminal, in raw mode without echo, so
// that no reply is ever shown.
TerminalReplies AskTerminal(int inFd, int outFd, const TerminalQuestions& questions, int columns, int rows,
                            std::chrono::milliseconds limit = kQueryLimit);

}  // namespace terminal
