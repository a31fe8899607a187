// How the picture reaches the terminal: kitty or sixel graphics, or character art.
#pragma once

namespace picture_viewer {

struct TerminalFacts {
  bool multiplexer = false;  // tmux or screen: graphics would not reach the outer terminal
  bool kitty = false;
  bool sixel = false;
  bool directColour = false;
  bool colour256 = false;
  bool colour16 = false;
};

enum class Output { kKitty, kSixel, kArtDirect, kArt240, kArt16, kArtPlain };

// What the environment says about the terminal, from TERM, TMUX and libchafa's terminal list.
TerminalFacts DetectTerminal(char** environment);

// Graphics need the cell size in pixels; without it the picture is character art.
Output ChooseOutput(const TerminalFacts& facts, bool cellSizeKnown);

}  // namespace picture_viewer
