#include "hosts/terminal/terminal_host.h"

#include <curses.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "dos/dos_files.h"
#include "dos/installed_files.h"
#include "hosts/speaker.h"
#include "hosts/terminal/input_pump.h"
#include "hosts/terminal/screen_painter.h"
#include "hosts/terminal/terminal_modes.h"
#include "hosts/terminal_signals.h"
#include "machine/bios_keys.h"
#include "machine/child_process.h"
#include "machine/host.h"
#include "machine/local_time.h"
#include "machine/program_end.h"
#include "picture_viewer/show_picture.h"
#include "pictures/chart_export.h"
#include "pictures/terminal_graphics.h"
#include "terminal/terminal_input.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_query.h"

namespace hosts {
namespace {

using std::chrono::steady_clock;

constexpr auto kProgressInterval = std::chrono::milliseconds(16);

// Wires the painter, the input queue and the terminal's modes to the machine.
class TerminalHost : public machine::Host {
 public:
  void Start() {
    SaveTerminalSettings();
    errno = 0;
    if (!painter_.Open()) {
      if (errno == ENOMEM) machine::RunError(machine::kOutOfMemory, "");
      std::fputs(
          "VESKAR: Dieses Terminal kann nicht benutzt werden (TERM pr\xC3\xBC"
          "fen).\n",
          stderr);
      std::exit(1);
    }
    GuardTerminal();
    raw();
    noecho();
    nonl();
    ColourCursor(true);
    typeahead(-1);  // the host reads the input itself; ncurses must not peek at it
    // Asked in raw mode, so that no reply is ever echoed; what came meanwhile is decoded first.
    terminal::KeyboardModes modes;
    terminal::PrependTerminalInput(pictures::LearnPictureTerminal(&modes));
    LearnKeyboard(modes);
    SetKeyboard(true);
    painter_.SetUpColors();
    bool hasMouse = mousemask(ALL_MOUSE_EVENTS, nullptr) != 0 && has_mouse();
    mouse = machine::MouseDriver(hasMouse);
    mouseReports_.Switch(mouse, true);
    curs_set(1);
    painter_.MeasureWindow();
  }

  // A menu's key check. Like the mouse poll, it waits for input once a poll found nothing new.
  bool KeyReady() override {
    Poll();
    return !input_.keys.empty();
  }

  std::uint16_t KeyWait() override {
    Present();
    while (input_.keys.empty()) {
      ReadInputOrHalt(-1);
      Present();
    }
    idle_ = false;
    std::uint16_t word = input_.keys.front();
    input_.keys.pop_front();
    return word;
  }

  void MouseEvent() override {
    input_.feed.FollowReset(mouse);
    Poll();
    mouse.Set(input_.feed.Take());
  }

  machine::ClockReading Clock() override { return machine::LocalTime(); }

  void ToneOn(int hertz) override { SpeakerOn(hertz); }
  void ToneOff() override { SpeakerOff(); }

  void Pause(int milliseconds) override {
    SpeakerPause(milliseconds);
    Present();
    idle_ = false;
    auto end = steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (auto now = steady_clock::now(); now < end; now = steady_clock::now())
      ReadInputOrHalt(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(end - now).count()));
  }

  void Show() override { Present(); }

  void Progress() override {
    if (steady_clock::now() - lastPresent_ >= kProgressInterval) Present();
  }

  int Exec(std::string_view dosPath, std::string_view commandLine) override {
    dos::ExecRequest request = dos::PrepareProgram(dosPath, commandLine);
    if (request.error != 0) return request.error;
    Present();
    AwaitReplies();
    HandBack();
    int rc = 0;
    bool suspend = false;
    int sig = request.hostPath == dos::InstalledViewer().string()
                  ? picture_viewer::ShowInProgram(
                        commandLine,
                        [&](const std::function<void()>& redraw) { return AwaitPictureKey(redraw, suspend); })
                  : RunProgram(request, rc);
    if (sig != 0 && sig != SIGINT) machine::HaltOnSignal(sig);
    TakeBack();
    // Ctrl-C ended the viewer: the program takes it as Ctrl-Break at its next key read.
    if (sig == SIGINT) input_.keys.push_front(machine::kCtrlBreakWord);
    if (suspend) Suspend();
    if (rc == 0) return 0;
    if (rc == ENOMEM || rc == E2BIG) return 8;
    return dos::ErrorFromErrno(rc, machine::kAccessDenied);
  }

  int AwaitChild(int descriptor) override {
    if (!handedBack_) Present();
    for (;;) {
      bool ended = false;
      if (int sig = WaitAndReadInput(-1, descriptor, ended)) return sig;
      for (auto it = input_.keys.begin(); it != input_.keys.end(); ++it)
        if (*it == machine::kCtrlBreakWord) {
          input_.keys.erase(it);
          return SIGINT;
        }
      if (ended) return 0;
    }
  }

  [[noreturn]] void End(int code, const std::string& report) override {
    SpeakerOff();
    SpeakerClose();
    EndCursesAtExit();
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < report.size();) {
      std::size_t end = std::min(report.find('\n', start), report.size());
      lines.push_back(report.substr(start, end - start));
      start = end + 1;
    }
    if (std::string charts = pictures::TakeChartExportMessage(); !charts.empty()) lines.push_back(charts);
    painter_.PrintFinalScreen(*this, lines);
    std::exit(code);
  }

 private:
  void Present() {
    if (int sig = TakeEndSignal()) machine::HaltOnSignal(sig);
    lastPresent_ = steady_clock::now();
    mouseReports_.Follow(mouse);
    painter_.Paint(*this);
  }

  // A menu's poll. When the poll before found nothing new either, the program's loop cannot
  // act: it waits for input, a signal or a resize instead of spinning.
  void Poll() {
    Present();
    input_.mousePolled = true;
    ReadInputOrHalt(0);
    if (!HasNews() && idle_) {
      ReadInputOrHalt(-1);
      Present();
    }
    input_.mousePolled = false;
    idle_ = !HasNews();
  }

  bool HasNews() const { return !input_.keys.empty() || input_.feed.News(mouse.State()); }

  // Takes what has come, waiting first up to the timeout (-1: until something comes); an end
  // signal ends the program.
  void ReadInputOrHalt(int timeoutMs) {
    bool unused = false;
    if (int sig = WaitAndReadInput(timeoutMs, -1, unused)) machine::HaltOnSignal(sig);
  }

  // Waits up to the timeout for input, a signal, a resize or the descriptor `extra`, then
  // reads all input there is. Returns the end signal that came, SIGHUP at the end of input.
  int WaitAndReadInput(int timeoutMs, int extra, bool& extraReady) {
    if (int sig = ReadInput(handedBack_ ? -1 : STDIN_FILENO, timeoutMs, extra, extraReady)) return sig;
    if (int sig = TakeEndSignal()) return sig;
    if (!handedBack_ && TakeContinued()) {
      HandBack();
      TakeBack();
    }
    if (!handedBack_) {
      for (const terminal::TerminalEvent& event : terminal::TakeTerminalEvents())
        if (input_.QueueEvent(event, painter_.TooSmall(*this))) Suspend();
      if (TakeResize()) {
        painter_.MeasureWindow();
        Present();
      }
    }
    return 0;
  }

  void Suspend() {
    mouseReports_.Switch(mouse, false);
    SetKeyboard(false);
    ColourCursor(false);
    raise(SIGTSTP);
    TakeContinued();  // ncurses took the terminal back itself
    ColourCursor(true);
    SetKeyboard(true);
    mouseReports_.Switch(mouse, true);
    painter_.MeasureWindow();
  }

  // Runs the program on the terminal handed back; SIGINT when Ctrl-C ended it. rc is the error
  // number of a program that could not start.
  int RunProgram(const dos::ExecRequest& request, int& rc) {
    machine::ChildProgram program;
    program.argv.push_back(request.hostPath);
    program.argv.insert(program.argv.end(), request.arguments.begin(), request.arguments.end());
    program.ownsTerminal = true;
    int status = 0;
    rc = machine::RunChild(program, status);
    return rc == 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGINT ? SIGINT : 0;
  }

  // The key of a picture the program shows itself. Keys typed before stay the program's, as do
  // those after the one that ends the picture; a Ctrl-Z among them suspends once it is over.
  int AwaitPictureKey(const std::function<void()>& redraw, bool& suspend) {
    for (;;) {
      bool ended = false;
      int sig = 0;
      for (const terminal::TerminalEvent& event : terminal::TakeTerminalEvents()) {
        const auto* word = std::get_if<std::uint16_t>(&event);
        if (word == nullptr) continue;
        if (!ended) {
          ended = true;
          sig = *word == machine::kCtrlBreakWord ? SIGINT : 0;
        } else if (input_.QueueEvent(event, false)) {
          suspend = true;
        }
      }
      if (ended) return sig;
      bool unused = false;
      if (int end = ReadInput(STDIN_FILENO, -1, -1, unused)) return end;
      if (int end = TakeEndSignal()) return end;
      bool continued = TakeContinued();
      if (TakeResize() || continued) redraw();
    }
  }

  // A reply still on its way would reach the next program as keys, or stand echoed on the screen.
  void AwaitReplies() {
    for (int left = terminal::MillisecondsToSequenceEnd(); terminal::TerminalRepliesDue() || left > 0;
         left = terminal::MillisecondsToSequenceEnd())
      ReadInputOrHalt(left > 0 ? left : 10);
  }

  void HandBack() {
    mouseReports_.Switch(mouse, false);
    SetKeyboard(false);
    ColourCursor(false);
    endwin();
    handedBack_ = true;
  }

  void TakeBack() {
    handedBack_ = false;
    reset_prog_mode();
    SetKeyboard(true);
    ColourCursor(true);
    mouseReports_.Switch(mouse, true);
    // Keys typed before the program ran are still ours, as in the PC's keyboard buffer.
    input_.feed.Forget();
    TakeResize();
    TakeContinued();
    painter_.MeasureWindow();
    Present();
  }

  ScreenPainter painter_;
  InputQueue input_;
  MouseReports mouseReports_;
  bool idle_ = false;
  bool handedBack_ = false;
  steady_clock::time_point lastPresent_;
};

}  // namespace

void RunOnTerminal(const std::function<void()>& program) {
  static TerminalHost host;
  machine::InstallHost(&host);
  host.Start();
  program();
  machine::Halt(0);
}

}  // namespace hosts
