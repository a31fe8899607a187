#include "platform/terminal_colours.h"

#include <curses.h>
#include <term.h>

#include <string>
#include <string_view>

#include "platform/environment_value.h"
#include "platform/graphics_frame.h"
#include "platform/terminal_keys.h"

namespace platform {
namespace {

bool HasFlag(const char* name) { return tigetflag(name) > 0; }

// A terminfo string that writes the colour its parameter names (0-15, the terminal's order)
// as the RGB values of the VGA colour at that place: "\E[38;2;170;0;0m" for 1, red.
std::string RgbSequence(const char* introducer) {
  std::string sequence = std::string("\033[") + introducer + ";2;%?";
  for (int colour = 0; colour < 16; ++colour) {
    const Rgb& rgb = kVgaPalette[TerminalColor(colour)];  // the order is its own inverse
    std::string values = std::to_string(rgb.r) + ";" + std::to_string(rgb.g) + ";" + std::to_string(rgb.b);
    if (colour < 15)
      sequence += "%p1%{" + std::to_string(colour) + "}%=%t" + values + "%e";
    else
      sequence += values;
  }
  return sequence + "%;m";
}

bool OnLinuxConsole(char** environment) { return EnvironmentValue(environment, "TERM").starts_with("linux"); }

}  // namespace

bool TakesDirectColour(char** environment) {
  std::string_view colourTerm = EnvironmentValue(environment, "COLORTERM");
  return colourTerm == "truecolor" || colourTerm == "24bit" || HasFlag("RGB") || HasFlag("Tc");
}

void DrawVgaRgb() {
  static std::string foreground = RgbSequence("38");
  static std::string background = RgbSequence("48");
  set_a_foreground = foreground.data();
  set_a_background = background.data();
}

const char* CursorColourOn(char** environment) {
  return OnLinuxConsole(environment) ? "" : "\033]12;#ffffff\007";
}

const char* CursorColourOff(char** environment) { return OnLinuxConsole(environment) ? "" : "\033]112\007"; }

}  // namespace platform
