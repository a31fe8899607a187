#include "machine/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "machine/host.h"
#include "machine/program_end.h"

extern char** environ;

namespace machine {
namespace {

constexpr int kGraceMilliseconds = 1000;

// Between fork and exec only async-signal-safe calls: the program has threads (audio).
[[noreturn]] void BecomeChild(const ChildProgram& child, char* const* argv, int report, pid_t parent) {
  // It ends with this program, however that ends; a viewer left behind would read the shell's keys.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_SETMASK, &all, nullptr);  // SIGTTOU would stop tcsetpgrp below
  if (child.ownsTerminal) {
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
  } else {
    setsid();
  }
  // What this program ignores or catches is the child's default again.
  struct sigaction initial {};
  initial.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &initial, nullptr);
  // Stopped in the terminal's foreground it would hold the terminal from this program.
  if (child.ownsTerminal) signal(SIGTSTP, SIG_IGN);
  if (child.input >= 0) dup2(child.input, STDIN_FILENO);
  if (child.quiet) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(child.errors >= 0 ? child.errors : null, STDERR_FILENO);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(argv[0], argv, environ);
  int error = errno;
  ssize_t ignored = write(report, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

// The terminal's foreground back to this program, which is in the background until then.
void TakeForeground() {
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(STDIN_FILENO, getpgrp());
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

bool Readable(int descriptor, int milliseconds) {
  struct pollfd fd {
    descriptor, POLLIN, 0
  };
  return poll(&fd, 1, milliseconds) > 0;
}

// Asks the child's process group to end, then makes it.
void EndGroup(pid_t pid, int exited) {
  kill(-pid, SIGTERM);
  kill(-pid, SIGCONT);
  if (exited < 0 || !Readable(exited, kGraceMilliseconds)) kill(-pid, SIGKILL);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// The error of a child that could not start, read from the pipe its exec closes.
int StartError(int report) {
  int error = 0;
  ssize_t n = 0;
  while ((n = read(report, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

int RunChild(const ChildProgram& child, int& status) {
  std::vector<char*> argv;
  for (const std::string& arg : child.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno;
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) BecomeChild(child, argv.data(), report[1], parent);
  int forkError = errno;
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    return forkError;
  }
  if (child.ownsTerminal) setpgid(pid, pid);
  int error = StartError(report[0]);
  close(report[0]);
  int exited = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  int sig = error != 0 || exited < 0 ? 0 : CurrentHost().AwaitChild(exited);
  if (sig != 0) {
    EndGroup(pid, exited);
  } else {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (exited >= 0) close(exited);
  if (child.ownsTerminal) TakeForeground();
  if (sig != 0) HaltOnSignal(sig);
  return error;
}

}  // namespace machine
