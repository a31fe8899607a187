/*
 * Runs a program on a pseudo-terminal and plays the terminal at its other end, with libvterm
 * keeping the screen. Nothing runs in the background: output is read and delayed input delivered
 * only while a wait calls Pump. Pump reads a piece and hands it to Feed, which notes the raw
 * bytes, lets Answered take out the questions the options answer, splits mode sequences and passes
 * the rest to libvterm. Cell and Row then read that screen, so a test has to wait for a state
 * before it looks at it.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace e2e {
namespace {

// libvterm calls this while it parses output, with the object the constructor registered; that
// object must keep its address as long as vt_ lives.
int OnTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* term = static_cast<PtyTerminal*>(user);
  if (prop == VTERM_PROP_ALTSCREEN) term->altScreen = value->boolean;
  if (prop == VTERM_PROP_CURSORVISIBLE) term->cursorVisible = value->boolean;
  if (prop == VTERM_PROP_MOUSE) term->mouseMode = value->number;
  return 1;
}

// The line settings of a pseudo-terminal just opened.
termios NewSettings() {
  int master = -1, slave = -1;
  termios settings{};
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
  // On Linux the master end reports the line settings that the slave end uses.
  tcgetattr(master, &settings);
  close(slave);
  close(master);
  return settings;
}

VTermScreenCallbacks MakeCallbacks() {
  VTermScreenCallbacks callbacks{};
  callbacks.settermprop = OnTermProp;
  return callbacks;
}

// libvterm keeps a pointer to this table, so it must outlive every terminal.
const VTermScreenCallbacks kCallbacks = MakeCallbacks();

// 0xRRGGBB, -1 for a default colour.
int Rgb(VTermScreen* screen, VTermColor color) {
  // The default has to be tested first, because the conversion turns it into an ordinary colour. A
  // tester can thus tell -1 from black, which is 0; red 255, green 128, blue 0 gives 0xFF8000.
  if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color)) return -1;
  vterm_screen_convert_color_to_rgb(screen, &color);
  return color.rgb.red << 16 | color.rgb.green << 8 | color.rgb.blue;
}

// -1 is a default colour, -2 one given directly as RGB, and anything else the palette index.
int ColorIndex(const VTermColor& color) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
  return -2;
}

// libvterm applies only the first mode of "CSI ? a;b h": hand it one mode at a time.
std::string SplitPrivateModes(const std::string& in, std::string& carry) {
  std::string out;
  std::size_t i = 0;
  while (i < in.size()) {
    std::size_t start = in.find("\033[?", i);
    if (start == std::string::npos) {
      out.append(in, i, std::string::npos);
      break;
    }
    out.append(in, i, start - i);
    std::size_t end = start + 3;
    while (end < in.size() && (std::isdigit(static_cast<unsigned char>(in[end])) || in[end] == ';')) ++end;
    // The read ended inside the sequence, as after "ESC [ ? 1049;20". The beginning is kept in
    // carry and Feed puts it before the next bytes.
    if (end == in.size()) {
      carry = in.substr(start);
      return out;
    }
    char final = in[end];
    std::string params = in.substr(start + 3, end - start - 3);
    // Only setting and resetting take a list of modes; a sequence with another ending passes
    // unchanged.
    if ((final == 'h' || final == 'l') && params.find(';') != std::string::npos) {
      std::size_t p = 0;
      while (p <= params.size()) {
        std::size_t q = params.find(';', p);
        if (q == std::string::npos) q = params.size();
        // "ESC [ ? 1049;2004 h" becomes "ESC [ ? 1049 h" and "ESC [ ? 2004 h", in the order given.
        out += "\033[?" + params.substr(p, q - p) + final;
        p = q + 1;
      }
    } else {
      out.append(in, start, end + 1 - start);
    }
    i = end + 1;
  }
  return out;
}

}  // namespace

PtyTerminal::PtyTerminal(const std::string& program, const std::string& folder, const PtyOptions& options)
    : answers_(options.answers),
      inputDelay_(options.inputDelay),
      byteByByte_(options.byteByByte),
      answerAsTerminal_(options.answerAsTerminal),
      cellReport_(options.cellReport) {
  vt_ = vterm_new(25, 80);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  // Without this libvterm keeps no second screen and would not report the switch, so altScreen
  // would stay as it was.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  size.ws_xpixel = static_cast<unsigned short>(80 * options.cellWidth);
  size.ws_ypixel = static_cast<unsigned short>(25 * options.cellHeight);
  // The pointers lead into program and arguments, which must both exist until execv. They are
  // collected before the fork, so the child has nothing left to build.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  // No arguments given means the folder; an empty list means none at all.
  const std::vector<std::string> arguments = options.arguments.value_or(std::vector{folder});
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty");
  if (pid_ == 0) {
    // _exit leaves the exit handlers and unwritten buffers of the test process alone. 120 tells of
    // a folder that could not be entered, 121 of a program that could not be started.
    if (chdir(folder.c_str()) != 0) _exit(120);
    setenv("TERM", options.term.c_str(), 1);
    setenv("ALSA_CONFIG_PATH", "/dev/null", 1);  // no sound device, unless a test names one
    // Clearing comes before the options, so that a test can still set one of these names itself.
    for (const char* inherited : {"VESKAR_PICTURES", "TMUX", "TMUX_PANE", "TERM_PROGRAM", "COLORTERM"})
      unsetenv(inherited);
    for (const std::string& entry : options.environment) putenv(const_cast<char*>(entry.c_str()));
    execv(program.c_str(), argv.data());
    _exit(121);
  }
}

PtyTerminal::~PtyTerminal() {
  // Once Exited has collected the process its number may belong to another, so it must not be
  // signalled again.
  if (!exited_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  vterm_free(vt_);
}

void PtyTerminal::Write(const std::string& bytes) {
  ssize_t written = write(master_, bytes.data(), bytes.size());
  (void)written;
}

void PtyTerminal::Send(const std::string& bytes) {
  if (inputDelay_.count() == 0) {
    Write(bytes);
    return;
  }
  constexpr auto kGap = std::chrono::milliseconds(30);
  auto due = std::chrono::steady_clock::now() + inputDelay_;
  auto after = [&](std::chrono::milliseconds gap) {
    // A piece never becomes due before the one queued ahead of it, which keeps the typing order.
    // With a delay of 100 ms, "ab" byte by byte is due at 100 and 130 ms.
    return delayed_.empty() ? due : std::max(due, delayed_.back().due + gap);
  };
  if (!byteByByte_) {
    delayed_.push_back({after(std::chrono::milliseconds(0)), bytes});
    return;
  }
  for (char byte : bytes) delayed_.push_back({after(kGap), std::string(1, byte)});
}

void PtyTerminal::Deliver() {
  // The queue is ordered by due time, so the first piece not yet due ends the delivery.
  while (!delayed_.empty() && delayed_.front().due <= std::chrono::steady_clock::now()) {
    Write(delayed_.front().bytes);
    delayed_.pop_front();
  }
}

void PtyTerminal::Click(int column, int row) {
  std::string at = std::to_string(column) + ";" + std::to_string(row);
  // In SGR mouse reports 0 is the left button, M its press and m its release; column and row count
  // from 1.
  Send("\033[<0;" + at + "M");
  Send("\033[<0;" + at + "m");
}

void PtyTerminal::Signal(int sig) { kill(pid_, sig); }

// The picture query is answered here as the options say; libvterm knows only device attributes.
std::string PtyTerminal::Answered(std::string bytes, std::string& reply) {
  constexpr std::string_view kKittyQuery = "\033_Gi=31,", kAttributes = "\033[c";
  for (std::size_t at = bytes.find(kKittyQuery); at != std::string::npos; at = bytes.find(kKittyQuery, at)) {
    std::size_t end = bytes.find("\033\\", at);
    if (end == std::string::npos) break;
    // The search goes on at the same place, where the bytes behind the erased question now stand.
    bytes.erase(at, end + 2 - at);
    ++kittyQueries;
    // Other terminals stay silent here, yet the question has been counted.
    if (answers_ == Answers::kKitty) reply += "\033_Gi=31;OK\033\\";
  }
  // Without a cell report from the test the question stays in the output and gets no reply from
  // here.
  if (std::size_t at = bytes.find("\033[16t"); at != std::string::npos && !cellReport_.empty()) {
    bytes.erase(at, 5);
    reply += cellReport_;
  }
  if (answers_ == Answers::kXterm) {
    // In these mode reports 1 means set and 2 reset.
    for (auto [question, answer] :
         {std::pair{"\033[?1035$p", "\033[?1035;1$y"}, {"\033[?1036$p", "\033[?1036;2$y"}})
      if (std::size_t at = bytes.find(question); at != std::string::npos) {
        bytes.erase(at, std::strlen(question));
        reply += answer;
      }
  }
  for (std::size_t at = bytes.find(kAttributes); at != std::string::npos; at = bytes.find(kAttributes, at)) {
    ++queries;
    if (answers_ == Answers::kAsVterm) {
      // libvterm is to answer this one itself, so the question stays in and the search must step
      // past it or find it for ever.
      ++at;
      continue;
    }
    bytes.erase(at, kAttributes.size());
    // 62 claims a VT220 and 4 sixel graphics; the kitty answer below lacks the 4. A silent
    // terminal gets its question erased and no reply.
    if (answers_ == Answers::kSixels) reply += "\033[?62;4;22c";
    if (answers_ == Answers::kKitty) reply += "\033[?62;22c";
    if (answers_ == Answers::kXterm) reply += "\033[?64;1;2;6;9;15;16;17;18;21;22;28c";
  }
  return bytes;
}

void PtyTerminal::Resize(int columns, int rows) {
  struct winsize size {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // libvterm takes the new size first, because the ioctl signals the program, which may redraw at
  // once.
  vterm_set_size(vt_, rows, columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

int PtyTerminal::CursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

bool PtyTerminal::SettingsAsOpened() const {
  // Taken once, from a pair no program has touched, and used for all later comparisons.
  static const termios opened = NewSettings();
  termios now{};
  if (tcgetattr(master_, &now) != 0) return false;
  return now.c_iflag == opened.c_iflag && now.c_oflag == opened.c_oflag && now.c_cflag == opened.c_cflag &&
         now.c_lflag == opened.c_lflag && std::memcmp(now.c_cc, opened.c_cc, sizeof now.c_cc) == 0;
}

bool PtyTerminal::Raw() const {
  termios now{};
  return tcgetattr(master_, &now) == 0 && (now.c_lflag & (ICANON | ECHO)) == 0;
}

void PtyTerminal::HangUp() {
  // Closing the master hangs up the program's terminal. The -1 keeps the destructor from closing
  // it again and makes poll in Pump merely wait.
  close(master_);
  master_ = -1;
}

void PtyTerminal::ShellTakesTheTerminal(const std::string& text) {
  termios modes{};
  tcgetattr(master_, &modes);
  // Puts back the line editing, echo and newline handling a shell expects, whatever the program
  // left.
  modes.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
  modes.c_iflag |= ICRNL;
  modes.c_oflag |= OPOST | ONLCR;
  tcsetattr(master_, TCSANOW, &modes);
  // O_NOCTTY keeps this from becoming the test's own controlling terminal. What is written at this
  // end arrives at the master like program output.
  int shell = open(ptsname(master_), O_RDWR | O_NOCTTY);
  if (shell < 0) throw std::runtime_error("ptsname");
  if (write(shell, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    throw std::runtime_error("write");
  close(shell);
  Settle(std::chrono::milliseconds(50));
}

void PtyTerminal::Settle(std::chrono::milliseconds time) {
  auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end) Pump(10);
}

void PtyTerminal::Feed(std::string bytes) {
  // The raw bytes are kept with their questions and pictures, so tests find here what never
  // reaches the screen.
  output += bytes;
  std::string answers;
  bytes = Answered(bytes, answers);
  std::string pending = carry_ + bytes;
  carry_.clear();
  bytes = SplitPrivateModes(pending, carry_);
  vterm_input_write(vt_, bytes.data(), bytes.size());
  // Answer the terminal's replies (cursor reports and the like) as a terminal would, in the
  // order of the questions: the device attributes come last.
  char reply[256];
  // The replies are read out even when they are not sent on, or they would pile up in libvterm.
  while (std::size_t n = vterm_output_read(vt_, reply, sizeof reply))
    if (answerAsTerminal_) Send(std::string(reply, n));
  if (!answers.empty()) Send(answers);
}

void PtyTerminal::Pump(int timeoutMs) {
  Deliver();
  if (!delayed_.empty()) {
    // Rounding up keeps a wait of 0.4 ms from becoming 0 and the loop from spinning; a piece
    // already overdue clamps to 0.
    auto next =
        std::chrono::ceil<std::chrono::milliseconds>(delayed_.front().due - std::chrono::steady_clock::now());
    timeoutMs = std::clamp(static_cast<int>(next.count()), 0, timeoutMs);
  }
  struct pollfd fd {
    master_, POLLIN, 0
  };
  if (poll(&fd, 1, timeoutMs) <= 0) {
    Deliver();
    return;
  }
  char buffer[8192];
  ssize_t n = read(master_, buffer, sizeof buffer);
  // After the program's end Linux reports an error here rather than an end of file; both count as
  // nothing read.
  if (n <= 0) return;
  Feed(std::string(buffer, static_cast<std::size_t>(n)));
}

bool PtyTerminal::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the time, so one that already holds succeeds without reading
  // anything.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Pump(20);
  }
  return true;
}

bool PtyTerminal::WaitForText(int row, const std::string& utf8) {
  return WaitFor([&] { return Row(row).find(utf8) != std::string::npos; });
}

bool PtyTerminal::Exited() {
  int status = 0;
  // A process can be collected only once, so its code is stored and later calls return the stored
  // state. Killed by signal 9 it counts as 137.
  if (!exited_ && waitpid(pid_, &status, WNOHANG) == pid_) {
    exited_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return exited_;
}

int PtyTerminal::WaitForExit() {
  // Reading goes on during the wait, since a program blocked on a full terminal buffer could not
  // end. One still running after 10 seconds gives -1.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Exited() && std::chrono::steady_clock::now() < end) Pump(20);
  for (int i = 0; i < 10; ++i) Pump(10);  // what it wrote last
  return exited_ ? exitCode_ : -1;
}

CellView PtyTerminal::Cell(int column, int row) const {
  VTermScreenCell cell{};
  // libvterm counts rows and columns from 0, the tests from 1.
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  CellView view;
  // A cell may hold a character with combining marks; each is appended as UTF-8. U+00E4 becomes C3
  // A4, U+2588 becomes E2 96 88.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    uint32_t cp = cell.chars[i];
    if (cp < 0x80) {
      view.text += static_cast<char>(cp);
    } else if (cp < 0x800) {
      view.text += static_cast<char>(0xC0 | (cp >> 6));
      view.text += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      view.text += static_cast<char>(0xE0 | (cp >> 12));
      view.text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      view.text += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  // A cell never written counts as a blank, which keeps the columns of Row in place.
  if (view.text.empty()) view.text = " ";
  // As the cell is seen: reverse video shows the foreground behind the character.
  const VTermColor& fg = cell.attrs.reverse ? cell.bg : cell.fg;
  const VTermColor& bg = cell.attrs.reverse ? cell.fg : cell.bg;
  view.foreground = ColorIndex(fg);
  view.background = ColorIndex(bg);
  view.blink = cell.attrs.blink;
  view.foregroundRgb = Rgb(screen_, fg);
  view.backgroundRgb = Rgb(screen_, bg);
  return view;
}

std::string PtyTerminal::Row(int row) const {
  std::string text;
  for (int col = 1; col <= 80; ++col) text += Cell(col, row).text;
  std::size_t end = text.find_last_not_of(' ');
  // Only trailing blanks go; a row of nothing but blanks becomes empty.
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

int PtyTerminal::RowsWith(const std::string& utf8) const {
  int rows = 0;
  // The comparison adds 0 or 1, so a row with the text twice counts once.
  for (int row = 1; row <= 25; ++row) rows += Row(row).find(utf8) != std::string::npos;
  return rows;
}

}  // namespace e2e
