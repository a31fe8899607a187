#include "hosts/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

namespace hosts {
namespace {

volatile sig_atomic_t endSignal = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
int wakePipe[2] = {-1, -1};

// The orderly end after a signal has this long; then the program ends at once, whatever holds
// it (a library that waits, a terminal that takes no output).
constexpr int kEndDeadlineMs = 1500;
volatile sig_atomic_t ending = 0;
void (*giveBackNow)() = nullptr;

// Signals whose default is to end the process without a core dump worth keeping; the crash
// signals (SIGSEGV and the like) are the terminal host's own.
constexpr int kEndSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGALRM,
                               SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};

void Wake() {
  int saved = errno;
  char byte = 0;
  ssize_t ignored = write(wakePipe[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

[[noreturn]] void EndNow() {
  if (giveBackNow != nullptr) giveBackNow();
  _exit(ending == SIGINT ? 255 : 128 + ending);
}

void StartDeadline(int sig) {
  ending = sig;
  itimerval deadline{};
  deadline.it_value.tv_sec = kEndDeadlineMs / 1000;
  deadline.it_value.tv_usec = kEndDeadlineMs % 1000 * 1000;
  setitimer(ITIMER_REAL, &deadline, nullptr);
}

void OnEndSignal(int sig) {
  if (ending != 0 && sig == SIGALRM) EndNow();
  if (endSignal == 0) endSignal = sig;
  if (ending == 0) StartDeadline(sig);
  Wake();
}

void OnResize(int) {
  resized = 1;
  Wake();
}

void OnContinue(int) {
  continued = 1;
  Wake();
}

void Catch(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

}  // namespace

void CatchSignals(void (*giveBack)()) {
  giveBackNow = giveBack;
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  for (int sig : kEndSignals) Catch(sig, OnEndSignal);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Catch(sig, OnEndSignal);
  Catch(SIGWINCH, OnResize);
  Catch(SIGCONT, OnContinue);
  signal(SIGPIPE, SIG_IGN);
  // A file size limit must give a failed write (101), not kill the program mid-screen.
  signal(SIGXFSZ, SIG_IGN);
}

int SignalWakeDescriptor() { return wakePipe[0]; }

void ClearSignalWake() {
  char buffer[64];
  while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

int TakeEndSignal() {
  int sig = endSignal;
  endSignal = 0;
  return sig;
}

bool TakeResize() {
  bool was = resized != 0;
  resized = 0;
  return was;
}

bool TakeContinued() {
  bool was = continued != 0;
  continued = 0;
  return was;
}

}  // namespace hosts
