/*
 * Runs tmux as a child process, reads the line it prints and splits it into a TmuxPane; a separate
 * step wraps bytes for tmux's passthrough. AskTmux starts the child with its output on a pipe,
 * ReadAll collects the answer under a time limit, and ReadTmuxPane parses it. A failed start, a
 * timeout or a non-zero exit gives a default TmuxPane.
 */
#include "pictures/tmux_pane.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <vector>

extern char** environ;

namespace pictures {
namespace {

// tmux answers at once; a server that hangs must not hold the program up.
constexpr std::chrono::milliseconds kTmuxLimit{1000};

// Moves rest past the first bar. Without a bar the whole text is the field and rest becomes empty,
// so fields absent from a short answer read as empty.
std::string_view NextField(std::string_view& rest) {
  std::size_t end = rest.find('|');
  std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return field;
}

// An empty or non-numeric field leaves the 0 in place.
int Number(std::string_view field) {
  int value = 0;
  std::from_chars(field.data(), field.data() + field.size(), value);
  return value;
}

// The limit covers the whole answer, not each read. On a timeout the child is killed, so that the
// waitpid in AskTmux does not wait for a hanging tmux.
std::string ReadAll(int fd, pid_t child) {
  std::string text;
  auto end = std::chrono::steady_clock::now() + kTmuxLimit;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd output{fd, POLLIN, 0};
    int ready = left.count() > 0 ? poll(&output, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      kill(child, SIGKILL);
      return "";
    }
    char buffer[512];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

// ReadTmuxPane takes the fields by position, so both must keep the same order.
const char kTmuxPaneFormat[] =
    "#{allow-passthrough}|#{client_termname}|#{client_termfeatures}|#{pane_top}|#{pane_left}";

TmuxPane ReadTmuxPane(std::string_view answer) {
  if (answer.ends_with('\n')) answer.remove_suffix(1);
  TmuxPane pane;
  std::string_view passthrough = NextField(answer);
  pane.passthrough = passthrough == "1" || passthrough == "on";
  pane.clientTerm = NextField(answer);
  pane.clientFeatures = NextField(answer);
  pane.top = Number(NextField(answer));
  pane.left = Number(NextField(answer));
  return pane;
}

TmuxPane AskTmux() {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string format = kTmuxPaneFormat;
  std::vector<char*> argv{const_cast<char*>("tmux"), const_cast<char*>("display-message"),
                          const_cast<char*>("-p"), format.data(), nullptr};
  pid_t child = 0;
  int failed = posix_spawnp(&child, "tmux", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this write end still open, read would not see the end of the output and ReadAll would run
  // into its limit.
  close(pipeFds[1]);
  std::string answer = failed == 0 ? ReadAll(pipeFds[0], child) : "";
  close(pipeFds[0]);
  int status = 0;
  if (failed == 0)
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  if (failed != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return ReadTmuxPane(answer);
}

std::string ForTmux(std::string_view sequence) {
  std::string wrapped = "\033Ptmux;";
  for (char c : sequence) {
    // ESC [ c goes in as ESC ESC [ c, so tmux does not take an inner escape for the end of the
    // string.
    if (c == '\033') wrapped += '\033';
    wrapped += c;
  }
  return wrapped + "\033\\";
}

}  // namespace pictures
