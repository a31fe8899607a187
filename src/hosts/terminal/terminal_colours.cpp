#include "hosts/terminal/terminal_colours.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <term.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "machine/environment_value.h"
#include "machine/graphics_frame.h"
#include "terminal/terminal_keys.h"

extern char** environ;

namespace hosts {
namespace {

constexpr char kEntryName[] = "veskar-vga";

bool HasFlag(const char* name) { return tigetflag(name) > 0; }

bool TakesDirectColour(char** environment) {
  std::string_view colourTerm = machine::EnvironmentValue(environment, "COLORTERM");
  if (colourTerm == "truecolor" || colourTerm == "24bit") return true;
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  bool direct = HasFlag("RGB") || HasFlag("Tc");
  del_curterm(cur_term);
  return direct;
}

// A terminfo string that writes the colour its parameter names (0-15, the terminal's order)
// as the RGB values of the VGA colour at that place: "\E[38;2;170;0;0m" for 1, red.
std::string RgbCapability(const char* introducer) {
  std::string capability = std::string("\\E[") + introducer + ";2;%?";
  for (int colour = 0; colour < 16; ++colour) {
    const machine::Rgb& rgb =
        machine::kVgaPalette[terminal::TerminalColor(colour)];  // the order is its own inverse
    std::string values = std::to_string(rgb.r) + ";" + std::to_string(rgb.g) + ";" + std::to_string(rgb.b);
    if (colour < 15)
      capability += "%p1%{" + std::to_string(colour) + "}%=%t" + values + "%e";
    else
      capability += values;
  }
  return capability + "%;m";
}

// A name that goes into the entry's source as it is: nothing that terminfo reads as syntax.
bool PlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_' && c != '+')
      return false;
  return true;
}

bool Compile(const std::string& source, const std::string& folder) {
  const char* argv[] = {"tic", "-x", "-o", folder.c_str(), source.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int failed = posix_spawnp(&pid, "tic", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The terminal's entry with the VGA's colours, made by tic in a folder of its own and read
// from there by newterm; the folder is gone again afterwards.
SCREEN* VgaScreen(std::string_view term) {
  std::string folder = (std::filesystem::temp_directory_path() / "veskar-terminfo-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return nullptr;
  std::string source = folder + "/vga.src";
  std::ofstream(source) << kEntryName << "|" << term
                        << " in the VGA's colours,\n\tsetaf=" << RgbCapability("38")
                        << ",\n\tsetab=" << RgbCapability("48") << ",\n\tuse=" << term << ",\n";
  SCREEN* screen = nullptr;
  if (Compile(source, folder)) {
    const char* kept = std::getenv("TERMINFO");
    std::optional<std::string> before = kept ? std::optional<std::string>(kept) : std::nullopt;
    setenv("TERMINFO", folder.c_str(), 1);
    screen = newterm(kEntryName, stdout, stdin);
    if (before)
      setenv("TERMINFO", before->c_str(), 1);
    else
      unsetenv("TERMINFO");
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return screen;
}

bool OnLinuxConsole(char** environment) {
  return machine::EnvironmentValue(environment, "TERM").starts_with("linux");
}

}  // namespace

SCREEN* NewTerminalScreen(char** environment, bool& vgaRgb) {
  std::string_view term = machine::EnvironmentValue(environment, "TERM");
  vgaRgb = false;
  if (PlainName(term) && TakesDirectColour(environment))
    if (SCREEN* screen = VgaScreen(term)) {
      vgaRgb = true;
      return screen;
    }
  errno = 0;  // only the terminal's own entry tells the caller why it failed
  return newterm(nullptr, stdout, stdin);
}

// The VGA's light grey, the colour of the PC's cursor over a field's grey blanks. Not white:
// xterm draws a cursor of its window's background colour (white in a stock xterm) as nothing.
const char* CursorColourOn(char** environment) {
  return OnLinuxConsole(environment) ? "" : "\033]12;#aaaaaa\007";
}

const char* CursorColourOff(char** environment) { return OnLinuxConsole(environment) ? "" : "\033]112\007"; }

}  // namespace hosts
