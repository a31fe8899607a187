#include "picture_viewer/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <variant>

#include "machine/bios_keys.h"
#include "picture_viewer/viewer_messages.h"
#include "terminal/terminal_input.h"

namespace picture_viewer {
namespace {

// With keys the picture has a screen of its own until the key; without, it stays on the screen.
constexpr char kEnter[] = "\033[?1049h\033[?25l\033[H\033[2J";
constexpr char kLeave[] = "\033[0m\033[H\033[2J\033[?25h\033[?1049l";
constexpr char kEnterWithoutKeys[] = "\033[H\033[2J";
constexpr char kLeaveWithoutKeys[] = "\033[0m\r\n";
constexpr char kOutOfMemoryText[] = "Speicher ersch\xC3\xB6pft\n";

// Shared with the signal handler, which may use only async-signal-safe calls.
termios savedModes{};
volatile std::sig_atomic_t rawInput = 0;
char pictureRemoval[64] = "";
int resizePipe[2] = {-1, -1};  // the resize handler writes a byte, the key wait polls it

void WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

void GiveBack() {
  if (!rawInput) {
    WriteAll(STDOUT_FILENO, kLeaveWithoutKeys, sizeof kLeaveWithoutKeys - 1);
    return;
  }
  WriteAll(STDOUT_FILENO, pictureRemoval, std::strlen(pictureRemoval));
  WriteAll(STDOUT_FILENO, kLeave, sizeof kLeave - 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

// Also a failed allocation in GLib or libchafa comes here.
void OnOutOfMemory() {
  GiveBack();
  WriteAll(STDERR_FILENO, kOutOfMemoryText, sizeof kOutOfMemoryText - 1);
  _exit(kOutOfMemory);
}

void OnSignal(int signalNumber) {
  GiveBack();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

void OnResize(int) {
  char byte = 0;
  ssize_t ignored = write(resizePipe[1], &byte, 1);
  (void)ignored;
}

void WatchResizes() {
  if (pipe2(resizePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
}

// Waits for input, redrawing after each resize that comes first.
void AwaitInput(const std::function<void()>& redraw) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {resizePipe[0], POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) {
      char drained[16];
      while (read(resizePipe[0], drained, sizeof drained) > 0) {
      }
      if (redraw) redraw();
    }
    if (fds[0].revents) return;
  }
}

void HandleSignals(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signalNumber, &action, nullptr);
}

// Ctrl-C and Ctrl-Z are plain keys here, so that they end the picture like any other.
void ApplyRawModes() {
  termios raw = savedModes;
  raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~(IXON | ICRNL);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Keys typed before stay, as in the PC's keyboard buffer.
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) rawInput = 1;
}

void StartRawInput() {
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &savedModes) == 0) ApplyRawModes();
}

}  // namespace

TerminalSession::TerminalSession(const PictureKeyWait* awaitKey) : awaitKey_(awaitKey) {
  if (awaitKey_ == nullptr) {
    HandleSignals(OnSignal);
    std::set_new_handler(OnOutOfMemory);
  }
  StartRawInput();
  if (rawInput && awaitKey_ == nullptr) WatchResizes();
  Show(rawInput ? kEnter : kEnterWithoutKeys);
}

TerminalSession::~TerminalSession() {
  GiveBack();
  rawInput = 0;
  pictureRemoval[0] = '\0';
  if (awaitKey_ == nullptr) HandleSignals(SIG_DFL);
}

bool TerminalSession::ReadsKeys() const { return rawInput != 0; }

Window TerminalSession::Size() const { return pictures::MeasureTerminal().value_or(Window{80, 24, 0, 0}); }

void TerminalSession::Show(std::string_view bytes) const {
  WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

void TerminalSession::Report(std::string_view line) const {
  WriteAll(STDERR_FILENO, line.data(), line.size());
  WriteAll(STDERR_FILENO, "\n", 1);
}

void TerminalSession::RemovePicturesAtEnd(const std::string& removal) const {
  if (removal.size() < sizeof pictureRemoval)
    std::memcpy(pictureRemoval, removal.c_str(), removal.size() + 1);
}

// The terminal's replies are no key; Ctrl-C ends the viewer and the program that started it. The
// input is read a byte at a time, so that what is typed after the key stays for that program.
void TerminalSession::WaitForKey(const std::string& typed, const std::function<void()>& redraw) {
  if (!rawInput) return;
  terminal::PrependTerminalInput(typed);
  if (awaitKey_ != nullptr) {
    // Whoever stopped the program may have changed the modes.
    endedBy_ = (*awaitKey_)([&] {
      ApplyRawModes();
      if (redraw) redraw();
    });
    return;
  }
  for (;;) {
    for (const terminal::TerminalEvent& event : terminal::TakeTerminalEvents()) {
      const auto* word = std::get_if<std::uint16_t>(&event);
      if (word == nullptr) continue;
      if (*word == machine::kCtrlBreakWord) OnSignal(SIGINT);
      return;
    }
    int wait = terminal::MillisecondsToSequenceEnd();
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (wait < 0)
      AwaitInput(redraw);
    else if (poll(&input, 1, wait) <= 0)
      continue;
    if (!terminal::ReadTerminalInput(STDIN_FILENO, 1)) return;
  }
}

}  // namespace picture_viewer
