#include "terminal_session.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace picture_viewer {
namespace {

// With keys the picture has a screen of its own until the key; without, it stays on the screen.
constexpr char kEnter[] = "\033[?1049h\033[?25l\033[H\033[2J";
constexpr char kLeave[] = "\033[0m\033[H\033[2J\033[?25h\033[?1049l";
constexpr char kEnterWithoutKeys[] = "\033[H\033[2J";
constexpr char kLeaveWithoutKeys[] = "\033[0m\r\n";
constexpr char kRemoveKittyImages[] = "\033_Ga=d\033\\";

// Shared with the signal handler, which may use only async-signal-safe calls.
termios savedModes{};
volatile std::sig_atomic_t rawInput = 0;
volatile std::sig_atomic_t kittyImages = 0;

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
  if (kittyImages) WriteAll(STDOUT_FILENO, kRemoveKittyImages, sizeof kRemoveKittyImages - 1);
  WriteAll(STDOUT_FILENO, kLeave, sizeof kLeave - 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

void OnSignal(int signalNumber) {
  GiveBack();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

void HandleSignals(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signalNumber, &action, nullptr);
}

// Ctrl-C and Ctrl-Z are plain keys here, so that they end the picture like any other.
void StartRawInput() {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedModes) != 0) return;
  termios raw = savedModes;
  raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~(IXON | ICRNL);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Keys typed before the picture stood would end it unseen: they are dropped.
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) == 0) rawInput = 1;
}

}  // namespace

TerminalSession::TerminalSession() {
  HandleSignals(OnSignal);
  StartRawInput();
  Show(rawInput ? kEnter : kEnterWithoutKeys);
}

TerminalSession::~TerminalSession() {
  GiveBack();
  HandleSignals(SIG_DFL);
}

bool TerminalSession::ReadsKeys() const { return rawInput != 0; }

Window TerminalSession::Size() const {
  Window window;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 && ioctl(STDIN_FILENO, TIOCGWINSZ, &size) != 0)
    return window;
  if (size.ws_col == 0 || size.ws_row == 0) return window;
  window.columns = size.ws_col;
  window.rows = size.ws_row;
  if (size.ws_xpixel >= size.ws_col && size.ws_ypixel >= size.ws_row) {
    window.cellWidth = size.ws_xpixel / size.ws_col;
    window.cellHeight = size.ws_ypixel / size.ws_row;
  }
  return window;
}

void TerminalSession::Show(std::string_view bytes) const {
  WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

void TerminalSession::Report(std::string_view line) const {
  WriteAll(STDERR_FILENO, line.data(), line.size());
  WriteAll(STDERR_FILENO, "\n", 1);
}

void TerminalSession::RemoveKittyImagesAtEnd() const { kittyImages = 1; }

void TerminalSession::WaitForKey() const {
  if (!rawInput) return;
  char byte = 0;
  while (read(STDIN_FILENO, &byte, 1) < 0 && errno == EINTR) {
  }
  // The rest of a key that sends several bytes stays here and never reaches the caller.
  pollfd input{STDIN_FILENO, POLLIN, 0};
  for (int i = 0; i < 64 && poll(&input, 1, 50) > 0 && read(STDIN_FILENO, &byte, 1) > 0; ++i) {
  }
}

}  // namespace picture_viewer
