/*
 * Runs a program against a prepared list of keys, mouse states and clock changes and collects what
 * it showed, sounded, printed and started. The Script methods append events in call order.
 * RunScript installs a ScriptHost, whose key and mouse calls first record the screen and then take
 * events from the front of the list. The run ends when the program returns or when End throws a
 * ScriptEnd, which RunScript turns into the exit code.
 */
#include "hosts/script/script_host.h"

#include "cp437/cp437.h"
#include "dos/dos_files.h"
#include "machine/bios_keys.h"
#include "machine/host.h"
#include "machine/program_end.h"

namespace hosts {

Script& Script::Key(std::uint16_t biosWord) {
  events.push_back({ScriptEvent::Kind::Key, biosWord, {}, {}});
  return *this;
}

Script& Script::Key(std::string_view nameOrChar) {
  if (auto word = machine::NamedKey(nameOrChar)) return Key(*word);
  std::string ch = cp437::FromUtf8IfUtf8(nameOrChar);
  // Only the first character counts; at() throws when the conversion leaves none.
  return Key(machine::BiosWordForChar(static_cast<unsigned char>(ch.at(0))));
}

Script& Script::Text(std::string_view utf8) {
  for (char ch : cp437::FromUtf8IfUtf8(utf8)) Key(machine::BiosWordForChar(static_cast<unsigned char>(ch)));
  return *this;
}

// Cells count from 1 and are 8 mouse units wide and high: column 3, row 2 gives x = 16, y = 8.
// Buttons keep their state, so a move between Press and Release is a drag.
Script& Script::MoveTo(int column, int row) {
  mouse_.x = (column - 1) * 8;
  mouse_.y = (row - 1) * 8;
  events.push_back({ScriptEvent::Kind::Mouse, 0, mouse_, {}});
  return *this;
}

Script& Script::Press(std::uint16_t buttons) {
  mouse_.buttons = buttons;
  events.push_back({ScriptEvent::Kind::Mouse, 0, mouse_, {}});
  return *this;
}

Script& Script::Release() { return Press(0); }

// Adds three events, and a mouse poll takes one at a time, so the program needs three polls to see
// the whole click.
Script& Script::Click(int column, int row, std::uint16_t buttons) {
  return MoveTo(column, row).Press(buttons).Release();
}

Script& Script::NoMouse() {
  mouseInstalled = false;
  return *this;
}

// Sets the clock the run starts with, wherever it stands in the chain; it adds no event.
Script& Script::Clock(const machine::ClockReading& reading) {
  clock = reading;
  return *this;
}

Script& Script::ClockChange(const machine::ClockReading& reading) {
  events.push_back({ScriptEvent::Kind::Clock, 0, {}, reading});
  return *this;
}

std::string Snapshot::Row(int row) const { return Text(1, row, machine::kColumns); }

// Column and row count from 1; a text that would pass the right edge is cut there.
std::string Snapshot::Text(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length && c <= machine::kColumns; ++c)
    text += static_cast<char>(screen[(row - 1) * machine::kColumns + c - 1].ch);
  return text;
}

std::uint8_t Snapshot::Attr(int column, int row) const {
  return screen[(row - 1) * machine::kColumns + column - 1].attr;
}

namespace {

// Waits that find nothing to take before the script counts as run out.
constexpr int kIdleLimit = 10000;

struct ScriptEnd {
  int code;
};

class ScriptHost : public machine::Host {
 public:
  // The events are copied, so the same Script can be run again; the result is held by reference
  // and must outlive the host.
  ScriptHost(const Script& script, ScriptResult& result)
      : events_(script.events), clock_(script.clock), result_(result) {
    mouse = machine::MouseDriver(script.mouseInstalled);
  }

  bool KeyReady() override {
    Record();
    // Buffered keys go first; one poll takes at most one event, so a clock change at the front
    // still gives false here.
    if (keys_.empty()) TakeEvent(ScriptEvent::Kind::Key);
    return !keys_.empty();
  }

  std::uint16_t KeyWait() override {
    Record();
    while (keys_.empty()) TakeEvent(ScriptEvent::Kind::Key, true);
    std::uint16_t word = keys_.front();
    keys_.pop_front();
    return word;
  }

  void MouseEvent() override {
    Record();
    TakeEvent(ScriptEvent::Kind::Mouse);
  }

  // What the terminal shows before work that may block, as a test sees it.
  void Show() override { Record(); }

  machine::ClockReading Clock() override { return clock_; }
  void ToneOn(int hertz) override { result_.sound.push_back({SoundStep::Kind::ToneOn, hertz}); }
  void ToneOff() override { result_.sound.push_back({SoundStep::Kind::ToneOff, 0}); }
  void Pause(int milliseconds) override { result_.sound.push_back({SoundStep::Kind::Pause, milliseconds}); }

  int Exec(std::string_view dosPath, std::string_view commandLine) override {
    int error = dos::PrepareExec(dosPath, commandLine).error;
    // The count of screens recorded so far tells where among them the call came.
    result_.execs.push_back({std::string(dosPath), std::string(commandLine), error, result_.screens.size()});
    return error;
  }

  void PrinterLine(std::string_view line) override { result_.printerLines.emplace_back(line); }

  [[noreturn]] void End(int code, const std::string& report) override {
    result_.report = report;
    // Unwinds the program back to RunScript, running its destructors on the way. ScriptEnd has no
    // base class, so a handler for std::exception does not stop it.
    throw ScriptEnd{code};
  }

  Snapshot Now() const {
    return {screen, cursorColumn, cursorRow, cursorVisible, mouse.PointerShown(), graphicsMode};
  }
  // Counts events of every kind still waiting, and keys buffered but not read.
  int EventsLeft() const { return static_cast<int>(events_.size() + keys_.size()); }

 private:
  // Keeps a screen only when it differs from the last one kept, so repeated polls add nothing. The
  // frame's version is compared first, which spares comparing whole pictures when it has not
  // changed.
  void Record() {
    Snapshot now = Now();
    if (result_.screens.empty() || !(result_.screens.back() == now)) result_.screens.push_back(now);
    if (graphicsMode && frame.Version() != recordedFrame_) {
      recordedFrame_ = frame.Version();
      if (result_.frames.empty() || !(result_.frames.back() == frame)) result_.frames.push_back(frame);
    }
  }

  // Takes the next script event when the program's wait can see it. A key typed while the
  // program looks only at the mouse goes to the keyboard buffer; a mouse event is taken by a
  // mouse poll, or by a key wait that blocks (nobody looks at the mouse then). A clock change
  // is taken by any wait.
  void TakeEvent(ScriptEvent::Kind waitingFor, bool blocking = false) {
    if (!events_.empty()) {
      const ScriptEvent& next = events_.front();
      if (next.kind == ScriptEvent::Kind::Clock) {
        clock_ = next.clock;
      } else if (next.kind == ScriptEvent::Kind::Key) {
        keys_.push_back(next.key);
      } else if (waitingFor == ScriptEvent::Kind::Mouse || blocking) {
        mouse.Set(next.mouse);
      } else {
        // The mouse event stays at the front for a later mouse poll; a program that only polls
        // keys runs into the idle limit here.
        Idle();
        return;
      }
      events_.pop_front();
      idle_ = 0;
      return;
    }
    Idle();
  }

  // Taking an event sets the count back to 0, so only an unbroken run of 10001 idle waits ends the
  // script. This also ends a KeyWait that has no events left.
  void Idle() {
    if (++idle_ > kIdleLimit) End(kScriptExhausted, "");
  }

  std::deque<ScriptEvent> events_;
  std::deque<std::uint16_t> keys_;
  machine::ClockReading clock_;
  ScriptResult& result_;
  int idle_ = 0;
  std::uint64_t recordedFrame_ = 0;
};

}  // namespace

ScriptResult RunScript(const Script& script, const std::function<void()>& program) {
  ScriptResult result;
  ScriptHost host(script, result);
  machine::InstallHost(&host);
  machine::ExitProc = nullptr;
  try {
    program();
    result.exitCode = 0;
  } catch (const ScriptEnd& end) {
    result.exitCode = end.code;
  }
  // Taken after the program has ended, so it also shows changes made since the last recorded
  // screen.
  result.finalScreen = host.Now();
  result.keysLeft = host.EventsLeft();
  machine::ExitProc = nullptr;
  // The host is a local of this function, so its pointer must not stay installed after the return.
  machine::InstallHost(nullptr);
  return result;
}

}  // namespace hosts
