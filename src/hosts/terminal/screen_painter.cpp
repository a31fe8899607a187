#include "hosts/terminal/screen_painter.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "cp437/cp437.h"
#include "hosts/terminal/final_screen.h"
#include "hosts/terminal/terminal_colours.h"
#include "pictures/chart_export.h"
#include "pictures/terminal_graphics.h"
#include "terminal/terminal_keys.h"

extern char** environ;

namespace hosts {
namespace {

constexpr const char kTooSmall[] = "Das Fenster ist zu klein: VESKAR braucht 80 x 25 Zeichen.";

void SendRaw(const char* sequence) {
  std::fputs(sequence, stdout);
  std::fflush(stdout);
}

}  // namespace

bool ScreenPainter::Open() { return NewTerminalScreen(environ, vgaRgb_) != nullptr; }

void ScreenPainter::SetUpColors() {
  if (!has_colors()) return;
  start_color();
  wideColors_ = COLORS >= 16 && COLOR_PAIRS >= 129;
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < (wideColors_ ? 16 : 8); ++fg)
      init_pair(static_cast<short>(PairOf(fg, bg)), static_cast<short>(terminal::TerminalColor(fg)),
                static_cast<short>(terminal::TerminalColor(bg)));
}

int ScreenPainter::PairOf(int fg, int bg) const {
  return wideColors_ ? 1 + bg * 16 + fg : 1 + bg * 8 + (fg & 7);
}

bool ScreenPainter::TooSmall(const machine::Host& host) const {
  return !host.graphicsMode && (rows_ < machine::kRows || columns_ < machine::kColumns);
}

void ScreenPainter::Paint(const machine::Host& host) {
  if (host.graphicsMode) {
    PaintFrame(host);
    return;
  }
  if (pictureShown_) LeavePicture();
  if (TooSmall(host)) {
    ShowTooSmall();
    return;
  }
  bool pointer = host.mouse.PointerShown();
  machine::MouseState at = host.mouse.State();
  if (!dirty_ && host.screen == shown_ && host.cursorColumn == shownColumn_ && host.cursorRow == shownRow_ &&
      host.cursorVisible == shownCursor_ && pointer == shownPointer_ && (!pointer || at == shownAt_))
    return;
  for (int row = 0; row < machine::kRows; ++row)
    for (int col = 0; col < machine::kColumns; ++col) {
      machine::Cell cell = host.screen[row * machine::kColumns + col];
      if (pointer && at.x / 8 == col && at.y / 8 == row) cell.attr ^= 0x77;
      DrawCell(row, col, cell);
    }
  if (host.cursorVisible) wmove(stdscr, host.cursorRow - 1, host.cursorColumn - 1);
  curs_set(host.cursorVisible ? 1 : 0);
  wnoutrefresh(stdscr);
  doupdate();
  shown_ = host.screen;
  shownColumn_ = host.cursorColumn;
  shownRow_ = host.cursorRow;
  shownCursor_ = host.cursorVisible;
  shownPointer_ = pointer;
  shownAt_ = at;
  dirty_ = false;
}

// The frame goes to the terminal past ncurses, which keeps the text screen for afterwards.
// ncurses is brought up to date first: a key read would otherwise paint over the picture.
void ScreenPainter::PaintFrame(const machine::Host& host) {
  bool fresh = host.frame.Version() != shownFrame_;
  if (!fresh && !dirty_) return;
  wnoutrefresh(stdscr);
  doupdate();
  curs_set(0);
  SendRaw(pictures::FramePicture(host.frame, pictures::MeasureTerminal().value_or(pictures::TerminalWindow{}),
                                 environ, vgaRgb_)
              .c_str());
  shownFrame_ = host.frame.Version();
  pictureShown_ = true;
  dirty_ = false;
  if (fresh) pictures::ExportChart(host.frame);
}

void ScreenPainter::LeavePicture() {
  SendRaw(pictures::PictureRemoval(environ).c_str());
  pictureShown_ = false;
  clearok(curscr, TRUE);
  dirty_ = true;
}

void ScreenPainter::DrawCell(int row, int col, machine::Cell cell) {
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

// The notice in lines of the window's width, broken between words.
void ScreenPainter::ShowTooSmall() {
  if (noticeShown_) return;
  werase(stdscr);
  std::string_view rest = kTooSmall;
  const auto width = static_cast<std::size_t>(columns_);
  for (int row = 0; row < rows_ && !rest.empty(); ++row) {
    std::size_t take = rest.size() <= width ? rest.size() : rest.rfind(' ', width);
    if (take == std::string_view::npos || take == 0) take = std::min(width, rest.size());
    mvwaddnstr(stdscr, row, 0, rest.data(), static_cast<int>(take));
    rest.remove_prefix(take);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  curs_set(0);
  wrefresh(stdscr);
  noticeShown_ = true;
  dirty_ = true;
}

void ScreenPainter::MeasureWindow() {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
    if (rows_ != LINES || columns_ != COLS) resizeterm(rows_, columns_);
  } else {
    getmaxyx(stdscr, rows_, columns_);
  }
  clearok(curscr, TRUE);
  dirty_ = true;
  noticeShown_ = false;
}

// As on DOS, what the program left on the screen stays there after it ends: from the top of
// a cleared screen and down to the cursor's row at least, so that the shell goes on below the
// line breaks the program wrote. The lines go with it where the error output is the same
// terminal, else there; a file gets plain text.
void ScreenPainter::PrintFinalScreen(const machine::Host& host, const std::vector<std::string>& lines) const {
  bool terminal = isatty(STDOUT_FILENO) != 0;
  bool together = terminal && isatty(STDERR_FILENO) != 0;
  const char* clear = tigetstr("clear");
  if (terminal && !ScreenIsBlank(host.screen) && clear != nullptr &&
      reinterpret_cast<std::intptr_t>(clear) != -1)
    putp(clear);
  FinalScreenStyle style{rows_, terminal, terminal && has_colors(), wideColors_};
  std::fputs(
      FinalScreenBytes(host.screen, host.cursorRow, together ? lines : std::vector<std::string>{}, style)
          .c_str(),
      stdout);
  // The cursor as it was before the program; a picture's saved cursor may have hidden it.
  if (terminal) std::fputs("\033[?25h", stdout);
  std::fflush(stdout);
  if (!together)
    for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace hosts
