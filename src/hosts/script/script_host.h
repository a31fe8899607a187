// The script host: runs the program on scripted keys, mouse events and a fixed clock, and
// records what it shows and does, so tests can assert it exactly.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/graphics_frame.h"
#include "machine/machine.h"
#include "machine/mouse_driver.h"

namespace hosts {

// The exit code when the script has run out while the program still waits.
inline constexpr int kScriptExhausted = 254;

struct ScriptEvent {
  enum class Kind { Key, Mouse, Clock };
  Kind kind = Kind::Key;
  std::uint16_t key = 0;
  machine::MouseState mouse;
  machine::ClockReading clock;
};

class Script {
 public:
  Script& Key(std::uint16_t biosWord);
  Script& Key(std::string_view nameOrChar);  // a named key ("F10") or one UTF-8 character
  Script& Text(std::string_view utf8);
  Script& MoveTo(int column, int row);
  Script& Press(std::uint16_t buttons = 1);
  Script& Release();
  Script& Click(int column, int row, std::uint16_t buttons = 1);
  Script& NoMouse();
  Script& Clock(const machine::ClockReading& reading);
  // From this point of the script on the clock reads this; a screen drawn again shows it.
  Script& ClockChange(const machine::ClockReading& reading);

  std::deque<ScriptEvent> events;
  bool mouseInstalled = true;
  machine::ClockReading clock{2000, 7, 3, 1, 9, 5};

 private:
  machine::MouseState mouse_;
};

struct Snapshot {
  machine::TextScreen screen{};
  int cursorColumn = 1;
  int cursorRow = 1;
  bool cursorVisible = true;
  bool pointerShown = false;
  bool graphicsMode = false;  // the frame was shown, not these cells

  std::string Row(int row) const;  // the 80 CP437 characters of a row
  std::string Text(int column, int row, int length) const;
  std::uint8_t Attr(int column, int row) const;
  bool operator==(const Snapshot&) const = default;
};

struct SoundStep {
  enum class Kind { ToneOn, ToneOff, Pause };
  Kind kind = Kind::Pause;
  int value = 0;
  bool operator==(const SoundStep&) const = default;
};

struct ExecRecord {
  std::string program;
  std::string commandLine;
  int result = 0;
  std::size_t screensBefore = 0;  // how many screens had been recorded when it ran
};

struct ScriptResult {
  int exitCode = -1;
  std::vector<Snapshot> screens;               // each distinct screen the program waited on
  std::vector<machine::GraphicsFrame> frames;  // each distinct graphics frame the program waited on
  Snapshot finalScreen;
  std::vector<SoundStep> sound;
  std::vector<ExecRecord> execs;
  std::vector<std::string> printerLines;  // each line sent to the printer, without its CR LF
  std::string report;                     // the error line of an error end
  int keysLeft = 0;                       // script events not taken when the program ended
};

// Runs a program (the whole program or one screen) under the script host.
ScriptResult RunScript(const Script& script, const std::function<void()>& program);

}  // namespace hosts
