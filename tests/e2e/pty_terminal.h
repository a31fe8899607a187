// The built program in a pseudo-terminal of 80x25, its output fed to libvterm.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

struct CellView {
  std::string text;     // UTF-8 of the cell's character
  int foreground = -1;  // terminal colour index, -1 for the default
  int background = -1;
  bool blink = false;
  int foregroundRgb = -1;  // 0xRRGGBB, -1 for the default
  int backgroundRgb = -1;
};

// How the terminal answers the kitty graphics query, Primary Device Attributes and xterm's
// NumLock (1035) and meta (1036) mode questions.
enum class Answers { kAsVterm, kSilent, kSixels, kKitty, kXterm };

struct PtyOptions {
  // The program's arguments; without them the folder, as the program's data folder.
  std::optional<std::vector<std::string>> arguments;
  std::string term = "xterm-256color";
  std::vector<std::string> environment;  // NAME=value, set besides TERM
  int cellWidth = 0;                     // pixels of a cell the terminal reports; 0 for none
  int cellHeight = 0;
  Answers answers = Answers::kAsVterm;
  // A slow link: everything the program reads arrives this late, in one piece or byte by byte
  // with a gap longer than the escape time between the bytes.
  std::chrono::milliseconds inputDelay{0};
  bool byteByByte = false;
  // The answer to CSI 16 t, the cell size, as VTE and xterm.js give it where the kernel knows no
  // pixels; empty for none.
  std::string cellReport;
  // False where a real terminal outside answers the program's questions itself.
  bool answerAsTerminal = true;
};

// Options that differ from the defaults in one thing.
inline PtyOptions WithTerm(std::string term) {
  PtyOptions options;
  options.term = std::move(term);
  return options;
}
inline PtyOptions WithEnvironment(std::vector<std::string> environment) {
  PtyOptions options;
  options.environment = std::move(environment);
  return options;
}

class PtyTerminal {
 public:
  // Starts the program in the folder, with TERM=xterm-256color unless the options say otherwise.
  PtyTerminal(const std::string& program, const std::string& folder, const PtyOptions& options = {});
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  void Send(const std::string& bytes);
  void Click(int column, int row);  // left press and release, SGR encoding
  void Signal(int sig);
  int Pid() const { return pid_; }
  // The window's new size, as a terminal emulator sets it (the program gets SIGWINCH).
  void Resize(int columns, int rows);
  // Closes the terminal, as when its window is closed.
  void HangUp();
  // What a shell does while the program is stopped: canonical mode with echo, and its own text
  // on the screen.
  void ShellTakesTheTerminal(const std::string& text);
  // Reads output for the time given.
  void Settle(std::chrono::milliseconds time);
  // Everything sent has reached the program.
  bool InputDelivered() const { return delayed_.empty(); }
  // The pseudo-terminal's line settings (termios): whether they are those of a new one, as the
  // program must give them back, and whether it reads without lines and echo.
  bool SettingsAsOpened() const;
  bool Raw() const;

  // Reads output until the condition holds or the time is up.
  bool WaitFor(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::milliseconds(8000));
  bool WaitForText(int row, const std::string& utf8);
  // Waits for the program's end and returns its exit code (-1 on a time-out).
  int WaitForExit();
  // Whether the program has ended, without waiting; its exit code then.
  bool Exited();
  int ExitCode() const { return exitCode_; }
  // Reads what the program wrote, waiting up to the timeout for it.
  void Pump(int timeoutMs);

  std::string Row(int row) const;               // UTF-8, trailing blanks removed
  int CursorRow() const;                        // from 1
  int RowsWith(const std::string& utf8) const;  // how many rows hold the text
  CellView Cell(int column, int row) const;

  std::string output;    // every byte the program wrote, as it wrote it
  int queries = 0;       // rounds of questions seen (device attributes asked)
  int kittyQueries = 0;  // kitty graphics queries seen
  bool altScreen = false;
  bool cursorVisible = true;
  int mouseMode = 0;

 private:
  void Write(const std::string& bytes);
  void Deliver();
  void Feed(std::string bytes);
  // The bytes without the questions answered here; the answers go into reply.
  std::string Answered(std::string bytes, std::string& reply);

  int master_ = -1;
  int pid_ = -1;
  Answers answers_ = Answers::kAsVterm;
  std::chrono::milliseconds inputDelay_{0};
  bool byteByByte_ = false;
  bool answerAsTerminal_ = true;
  std::string cellReport_;
  struct Delayed {
    std::chrono::steady_clock::time_point due;
    std::string bytes;
  };
  std::deque<Delayed> delayed_;
  int exitCode_ = -1;
  bool exited_ = false;
  std::string carry_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
};

}  // namespace e2e
