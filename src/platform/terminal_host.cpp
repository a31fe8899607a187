/*
 * Runs the program in a terminal through ncurses as if it had a PC text screen, keyboard and
 * mouse. Output goes through Present, which compares the shared screen, cursor and mouse state
 * with the shown_ copies and redraws on a difference, or sends a whole picture in graphics mode.
 * Input goes through Pump, which decodes what ncurses read into keys_ and mouseQueue_, from which
 * KeyWait and MouseEvent take it. End signals are only noted by their handler and acted on at the
 * next Present or Pump. Start must come first; Exec lends the terminal to a child program.
 */
#include "platform/terminal_host.h"

#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>

#include "platform/chart_export.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/installed_files.h"
#include "platform/program_end.h"
#include "platform/speaker.h"
#include "platform/terminal_graphics.h"
#include "platform/terminal_keys.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char kMotionOn[] = "\033[?1003h";
constexpr const char kMotionOff[] = "\033[?1003l";
// Written by the crash handler, which may not call ncurses: mouse modes off, attributes off,
// cursor on, keypad off, normal screen.
constexpr const char kResetTerminal[] =
    "\033[?1003l\033[?1002l\033[?1000l\033[?1006l\033[0m\033[?25h\033[?1l\033>\033[?1049l\r\n";

constexpr const char kTooSmall[] = "Das Fenster ist zu klein: VESKAR braucht 80 x 25 Zeichen.";

struct termios savedTermios;
bool haveSavedTermios = false;
// Shared with a signal handler, hence the type. Zero means none; a later signal replaces an
// earlier one that has not been acted on yet.
volatile sig_atomic_t pendingSignal = 0;
bool cursesActive = false;

void OnEndSignal(int sig) { pendingSignal = sig; }

// Uses only calls that are permitted in a signal handler. The signal is blocked while the handler
// runs, so the raised copy arrives on return and, with the default action back, ends the process
// as that signal normally would.
void OnCrash(int sig) {
  ssize_t ignored = write(STDOUT_FILENO, kResetTerminal, sizeof kResetTerminal - 1);
  (void)ignored;
  if (haveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
  signal(sig, SIG_DFL);
  raise(sig);
}

void EndCursesAtExit() {
  // End calls this directly and std::exit then calls it again; the flag makes the second call do
  // nothing.
  if (!cursesActive) return;
  cursesActive = false;
  std::fputs(kMotionOff, stdout);
  std::fflush(stdout);
  endwin();
}

void InstallSignalHandlers() {
  struct sigaction end {};
  end.sa_handler = OnEndSignal;
  sigemptyset(&end.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &end, nullptr);
  struct sigaction crash {};
  crash.sa_handler = OnCrash;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &crash, nullptr);
  // A file size limit must give a failed write (101), not kill the program mid-screen.
  signal(SIGXFSZ, SIG_IGN);
}

void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

class TerminalHost : public Host {
 public:
  // The order matters: ncurses takes its character encoding from the locale, the terminal modes
  // must be saved before anything changes them, and the signal handlers come after newterm so that
  // they replace the ones ncurses installs for SIGINT and SIGTERM.
  void Start() {
    UseUtf8Locale();
    haveSavedTermios = tcgetattr(STDIN_FILENO, &savedTermios) == 0;
    keysTypedDuringPictureQuery_ = LearnPictureTerminal();
    if (newterm(nullptr, stdout, stdin) == nullptr) {
      std::fputs("VESKAR: Dieses Terminal kann nicht benutzt werden (TERM pr\xC3\xBC" "fen).\n", stderr);
      std::exit(1);
    }
    cursesActive = true;
    std::atexit(EndCursesAtExit);
    InstallSignalHandlers();
    // Raw mode delivers Ctrl-C and Ctrl-Z as the characters 3 and 26 instead of as signals;
    // HandleChar deals with both.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(25);
    // ncurses takes pushed-back bytes last first.
    for (auto b = keysTypedDuringPictureQuery_.rbegin(); b != keysTypedDuringPictureQuery_.rend(); ++b)
      ungetch(static_cast<unsigned char>(*b));
    SetUpColors();
    mmask_t wanted = ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION;
    bool hasMouse = mousemask(wanted, nullptr) != 0 && has_mouse();
    mouseinterval(0);
    mouse = MouseDriver(hasMouse);
    if (hasMouse) SendRaw(kMotionOn);
    curs_set(1);
  }

  bool KeyReady() override {
    Present();
    if (keys_.empty()) Pump(5);
    return !keys_.empty();
  }

  std::uint16_t KeyWait() override {
    Present();
    while (keys_.empty()) {
      // The wait is cut into steps so that pendingSignal is looked at regularly even when no key
      // comes.
      Pump(100);
      if (graphicsMode && dirty_) Present();  // a resized window gets the picture again
    }
    std::uint16_t word = keys_.front();
    keys_.pop_front();
    return word;
  }

  void MouseEvent() override {
    Present();
    if (mouseQueue_.empty()) Pump(0);
    if (mouseQueue_.empty()) return;
    mouse.Set(mouseQueue_.front());
    mouseQueue_.pop_front();
  }

  ClockReading Clock() override {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday, local.tm_hour,
            local.tm_min};
  }

  void ToneOn(int hertz) override { SpeakerOn(hertz); }
  void ToneOff() override { SpeakerOff(); }

  void Pause(int milliseconds) override {
    SpeakerPause(milliseconds);
    Present();
    // 1500 ms becomes 1 s and 500000000 ns. An interrupted sleep leaves the remaining time in
    // wait, so the loop sleeps only the rest.
    struct timespec wait {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
  }

  // Returns 0 or an error code. The request is prepared before the terminal is handed over, so one
  // that fails there leaves the screen untouched; after Spawn the terminal is taken back whether
  // or not the child started.
  int Exec(std::string_view dosPath, std::string_view commandLine) override {
    dos::ExecRequest request = PrepareProgram(dosPath, commandLine);
    if (request.error != 0) return request.error;
    HandBack();
    int error = Spawn(request);
    TakeBack();
    return error;
  }

  [[noreturn]] void End(int code, const std::string& report) override {
    SpeakerOff();
    SpeakerClose();
    // ncurses has to be gone before anything is printed, otherwise the final screen and the
    // messages would land on its screen and vanish with it.
    EndCursesAtExit();
    PrintFinalScreen();
    if (!report.empty()) std::fprintf(stderr, "%s\n", report.c_str());
    if (std::string charts = TakeChartExportMessage(); !charts.empty())
      std::fprintf(stderr, "%s\n", charts.c_str());
    std::fflush(stdout);
    std::exit(code);
  }

 private:
  void SetUpColors() {
    if (!has_colors()) return;
    start_color();
    // Sixteen foregrounds on eight backgrounds use pairs 1 to 128, and pair 0 is reserved, hence
    // 129. COLORS and COLOR_PAIRS are only set once start_color has run.
    wideColors_ = COLORS >= 16 && COLOR_PAIRS >= 129;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < (wideColors_ ? 16 : 8); ++fg)
        init_pair(static_cast<short>(PairOf(fg, bg)), static_cast<short>(TerminalColor(fg)),
                  static_cast<short>(TerminalColor(bg)));
  }

  int PairOf(int fg, int bg) const { return wideColors_ ? 1 + bg * 16 + fg : 1 + bg * 8 + (fg & 7); }

  void SendRaw(const char* sequence) {
    std::fputs(sequence, stdout);
    std::fflush(stdout);
  }

  // Sends the shadow screen when it differs from what the terminal shows; ncurses diffs it.
  void Present() {
    if (pendingSignal != 0) EndOnSignal();
    if (graphicsMode) {
      PresentFrame();
      return;
    }
    if (pictureShown_) LeavePicture();
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < kRows || cols < kColumns) {
      ShowTooSmall();
      return;
    }
    bool pointer = mouse.PointerShown();
    MouseState at = mouse.State();
    if (!dirty_ && screen == shown_ && cursorColumn == shownColumn_ && cursorRow == shownRow_ &&
        cursorVisible == shownCursor_ && pointer == shownPointer_ && (!pointer || at == shownAt_))
      return;
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kColumns; ++col) {
        Cell cell = screen[row * kColumns + col];
        // The pointer is drawn by flipping the colour bits of the cell under it while brightness
        // and blinking stay: 0x07 becomes 0x70.
        if (pointer && at.x / 8 == col && at.y / 8 == row) cell.attr ^= 0x77;
        DrawCell(row, col, cell);
      }
    // The shared cursor position counts from 1, ncurses from 0. This comes after the cells because
    // drawing them moves the cursor.
    if (cursorVisible) wmove(stdscr, cursorRow - 1, cursorColumn - 1);
    curs_set(cursorVisible ? 1 : 0);
    wnoutrefresh(stdscr);
    doupdate();
    shown_ = screen;
    shownColumn_ = cursorColumn;
    shownRow_ = cursorRow;
    shownCursor_ = cursorVisible;
    shownPointer_ = pointer;
    shownAt_ = at;
    dirty_ = false;
  }

  // The frame goes to the terminal past ncurses, which keeps the text screen for afterwards.
  // ncurses is brought up to date first: a key read would otherwise paint over the picture.
  void PresentFrame() {
    bool fresh = frame.Version() != shownFrame_;
    if (!fresh && !dirty_) return;
    wnoutrefresh(stdscr);
    doupdate();
    curs_set(0);
    SendRaw(FramePicture(frame, MeasureTerminal().value_or(TerminalWindow{}), environ).c_str());
    shownFrame_ = frame.Version();
    pictureShown_ = true;
    dirty_ = false;
    if (fresh) ExportChart(frame);
  }

  void LeavePicture() {
    SendRaw(PictureRemoval(environ).c_str());
    pictureShown_ = false;
    // The picture went past ncurses, so it must repaint everything instead of sending differences
    // against a screen that is no longer there.
    clearok(curscr, TRUE);
    dirty_ = true;
  }

  // The attribute byte holds the foreground in bits 0 to 3, the background in bits 4 to 6 and
  // blinking in bit 7. For example 0x1E is foreground 14 on background 1: pair 31 with wide
  // colours, otherwise pair 15, where bold stands in for the brightness bit that PairOf drops.
  void DrawCell(int row, int col, Cell cell) {
    int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x07;
    attr_t attrs = A_NORMAL;
    if (cell.attr & 0x80) attrs |= A_BLINK;
    if (!wideColors_ && fg >= 8) attrs |= A_BOLD;
    wchar_t text[2] = {static_cast<wchar_t>(cp437::kTable[cell.ch]), 0};
    if (text[0] == 0) text[0] = L' ';
    cchar_t cc;
    setcchar(&cc, text, attrs, has_colors() ? static_cast<short>(PairOf(fg, bg)) : 0, nullptr);
    mvwadd_wch(stdscr, row, col, &cc);
  }

  void ShowTooSmall() {
    werase(stdscr);
    mvwaddstr(stdscr, 0, 0, kTooSmall);
    curs_set(0);
    wrefresh(stdscr);
    // Stays set so that the real screen is drawn once the window is large enough, even if nothing
    // else has changed.
    dirty_ = true;
  }

  // Reads what the terminal has sent, waiting up to the timeout for the first of it.
  void Pump(int timeoutMs) {
    if (pendingSignal != 0) EndOnSignal();
    wtimeout(stdscr, timeoutMs);
    wint_t ch = 0;
    for (int result = wget_wch(stdscr, &ch); result != ERR; result = wget_wch(stdscr, &ch)) {
      if (result == KEY_CODE_YES)
        HandleKeyCode(static_cast<int>(ch));
      else
        HandleChar(static_cast<char32_t>(ch));
      // After the first input the rest is only drained, so a burst is taken in one call without a
      // second wait.
      wtimeout(stdscr, 0);
    }
    if (pendingSignal != 0) EndOnSignal();
  }

  void HandleKeyCode(int key) {
    if (key == KEY_MOUSE) {
      MEVENT event;
      while (getmouse(&event) == OK) QueueMouse(event);
    } else if (key == KEY_RESIZE) {
      dirty_ = true;
      clearok(curscr, TRUE);
    } else if (auto word = BiosWordForCursesKey(key)) {
      keys_.push_back(*word);
    }
  }

  void HandleChar(char32_t ch) {
    if (ch == 26) {
      Suspend();
      return;
    }
    if (auto word = BiosWordForTypedChar(ch)) keys_.push_back(*word);
  }

  void QueueMouse(const MEVENT& event) {
    struct ButtonBits {
      mmask_t pressed, released, clicked;
      std::uint16_t bit;
    };
    static constexpr ButtonBits kButtons[] = {
        {BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED, 1},
        {BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED, 2},
        {BUTTON2_PRESSED, BUTTON2_RELEASED, BUTTON2_CLICKED, 4},
    };
    // Character cells become mouse coordinates on a 640 x 200 grid: column 10, row 5 gives x 80, y
    // 40. Cells beyond column 79 or row 24 are held at the edge.
    MouseState state{buttons_, event.x * 8, event.y * 8};
    if (state.x > 639) state.x = 639;
    if (state.y > 199) state.y = 199;
    for (const ButtonBits& b : kButtons) {
      if (event.bstate & (b.pressed | b.clicked)) buttons_ |= b.bit;
      if (event.bstate & b.released) buttons_ &= static_cast<std::uint16_t>(~b.bit);
    }
    state.buttons = buttons_;
    // A click is a press and a release in one event, so it is queued as two states: a left click
    // with no other button down gives buttons 1, then 0.
    for (const ButtonBits& b : kButtons)
      if (event.bstate & b.clicked) {
        mouseQueue_.push_back(state);
        buttons_ &= static_cast<std::uint16_t>(~b.bit);
        state.buttons = buttons_;
      }
    mouseQueue_.push_back(state);
  }

  void Suspend() {
    SendRaw(kMotionOff);
    raise(SIGTSTP);
    if (mouse.Installed()) SendRaw(kMotionOn);
    clearok(curscr, TRUE);
    dirty_ = true;
  }

  void HandBack() {
    SendRaw(kMotionOff);
    endwin();
  }

  void TakeBack() {
    reset_prog_mode();
    if (mouse.Installed()) SendRaw(kMotionOn);
    clearok(curscr, TRUE);
    dirty_ = true;
    keys_.clear();
    mouseQueue_.clear();
    Present();
  }

  // Runs the program without a shell, with Ctrl-C going to it and not to us.
  int Spawn(const dos::ExecRequest& request) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(request.hostPath.c_str()));
    for (const std::string& arg : request.arguments) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    struct sigaction ignore {}, oldInt {}, oldQuit {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Ignored signals stay ignored across exec, so the child needs these two set back to their
    // default explicitly.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, request.hostPath.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc == 0) {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    // posix_spawn returns its error rather than setting errno. The child's own exit status is not
    // passed on.
    if (rc == 0) return 0;
    if (rc == ENOMEM || rc == E2BIG) return 8;
    return dos::ErrorFromErrno(rc, kAccessDenied);
  }

  [[noreturn]] void EndOnSignal() {
    // Cleared before Halt so that a later Present or Pump does not come back here. SIGTERM, number
    // 15, gives code 143.
    int sig = pendingSignal;
    pendingSignal = 0;
    Halt(sig == SIGINT ? kCtrlBreak : 128 + sig);
  }

  // As on DOS, what the program left on the screen stays there after it ends.
  void PrintFinalScreen() {
    // Empty rows after the last text are left out, those before it are kept: text in rows 1 and 3
    // prints three lines.
    int last = 0;
    for (int row = 1; row <= kRows; ++row)
      if (!RowText(row).empty()) last = row;
    for (int row = 1; row <= last; ++row) std::printf("%s\n", RowText(row).c_str());
  }

  std::string RowText(int row) const {
    std::string cp;
    for (int col = 0; col < kColumns; ++col) cp += static_cast<char>(screen[(row - 1) * kColumns + col].ch);
    // The length is given because the set contains a NUL, which would otherwise end it; cells
    // holding 0 count as blank.
    std::size_t end = cp.find_last_not_of(std::string(" \0", 2));
    cp.resize(end == std::string::npos ? 0 : end + 1);
    return cp437::ToUtf8(cp);
  }

  std::deque<std::uint16_t> keys_;
  std::string keysTypedDuringPictureQuery_;  // read before ncurses took the input
  std::deque<MouseState> mouseQueue_;
  std::uint16_t buttons_ = 0;
  bool wideColors_ = false;
  bool dirty_ = true;
  TextScreen shown_{};
  int shownColumn_ = 0, shownRow_ = 0;
  bool shownCursor_ = false, shownPointer_ = false;
  MouseState shownAt_;
  std::uint64_t shownFrame_ = 0;
  bool pictureShown_ = false;
};

}  // namespace

void RunOnTerminal(const std::function<void()>& program) {
  // InstallHost gets the address, so the object has to outlive this function's frame. Start exits
  // with status 1 if ncurses cannot use the terminal, so the program runs only on a working
  // screen.
  static TerminalHost host;
  InstallHost(&host);
  host.Start();
  program();
  Halt(0);
}

}  // namespace platform
