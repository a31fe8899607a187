// Runs a program between a real terminal and a pseudo-terminal of its own, passing every byte
// both ways, and notes what the program showed, for the terminal matrix (scripts/terminal-matrix):
//   OUT/screen.txt  the 25 rows the program drew, rewritten whenever they change;
//   OUT/input.log   every byte the terminal sent: keys and replies;
//   OUT/output.log  every byte the program sent, after the end;
//   OUT/result.txt  after the end: the exit code, the modes the program left the terminal in,
//                   the questions it asked and what the terminal still sent after the end.
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace {

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void WriteFile(const std::string& path, const std::string& text) {
  {
    std::ofstream out(path + ".new", std::ios::binary);
    out << text;
  }
  std::rename((path + ".new").c_str(), path.c_str());
}

std::string Screen(const e2e::PtyTerminal& term) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += term.Row(row) + "\n";
  return text;
}

// Whether the later of the two sequences in the output is `on`.
int LastIs(const std::string& output, const std::string& on, const std::string& off) {
  std::size_t a = output.rfind(on), b = output.rfind(off);
  return a != std::string::npos && (b == std::string::npos || a > b) ? 1 : 0;
}

int Count(const std::string& output, const std::string& part) {
  int n = 0;
  for (std::size_t at = output.find(part); at != std::string::npos; at = output.find(part, at + 1)) ++n;
  return n;
}

// What the terminal still sends within a while after the end: a reply that came too late.
std::string Leftover(std::chrono::milliseconds wait) {
  std::string bytes;
  auto end = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < end) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 20) <= 0) continue;
    char buffer[256];
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

std::string Result(e2e::PtyTerminal& term, const std::string& leftover) {
  const std::string& out = term.output;
  std::string text;
  auto line = [&](const char* name, long value) {
    text += std::string(name) + "=" + std::to_string(value) + "\n";
  };
  line("exit", term.ExitCode());
  line("altscreen", term.altScreen);
  line("mouse", term.mouseMode);
  // From the bytes: libvterm counts the cursor's visibility to what DECSC saves, xterm does not.
  line("cursor", LastIs(out, "\033[?25h", "\033[?25l"));
  line("keypad", LastIs(out, "\033=", "\033>"));
  line("numlock_off", LastIs(out, "\033[?1035l", "\033[?1035h"));
  line("meta_escape", LastIs(out, "\033[?1036h", "\033[?1036l"));
  line("kitty_queries", Count(out, "\033_Gi=31,"));
  line("sixels", Count(out, "\033Pq") + Count(out, "\033P0;1;0q") + Count(out, "\033P0;1q"));
  line("kitty_pictures", Count(out, "\033_Ga=T"));
  line("leftover", static_cast<long>(leftover.size()));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: terminal_tap OUT PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  std::string out = argv[1];
  e2e::PtyOptions options;
  options.arguments = std::vector<std::string>(argv + 3, argv + argc);
  if (const char* term = std::getenv("TERM")) options.term = term;
  options.answerAsTerminal = false;
  winsize size{};
  if (ioctl(STDIN_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_xpixel > 0) {
    options.cellWidth = size.ws_xpixel / size.ws_col;
    options.cellHeight = size.ws_ypixel / size.ws_row;
  }
  termios saved{};
  bool tty = tcgetattr(STDIN_FILENO, &saved) == 0;
  termios raw = saved;
  cfmakeraw(&raw);
  if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  e2e::PtyTerminal term(argv[2], ".", options);
  std::ofstream input(out + "/input.log", std::ios::binary);
  std::size_t passed = 0;
  std::string shown;
  while (!term.Exited()) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 5) > 0) {
      char buffer[4096];
      ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) break;
      input.write(buffer, n);
      input.flush();
      term.Send(std::string(buffer, static_cast<std::size_t>(n)));
    }
    term.Pump(5);
    WriteAll(STDOUT_FILENO, std::string_view(term.output).substr(passed));
    passed = term.output.size();
    if (std::string screen = Screen(term); screen != shown) WriteFile(out + "/screen.txt", shown = screen);
  }
  for (int i = 0; i < 10; ++i) term.Pump(10);
  WriteAll(STDOUT_FILENO, std::string_view(term.output).substr(passed));
  WriteFile(out + "/screen.txt", Screen(term));
  std::string leftover = Leftover(std::chrono::milliseconds(500));
  input.write(leftover.data(), static_cast<std::streamsize>(leftover.size()));
  WriteFile(out + "/output.log", term.output);
  WriteFile(out + "/result.txt", Result(term, leftover));
  if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
