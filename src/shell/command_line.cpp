/*
 * Turns the command line into an action and carries it out: print help or version, report a usage
 * error, or start the program in a window or on the terminal. Before a start it checks that the
 * chosen display exists and then enters the data folder; the first step that fails prints its
 * reason to stderr and gives status 1. Usage errors have a status of their own, so a script can
 * tell them from a failed start.
 */
#include "shell/command_line.h"

#include <cstdio>
#include <string>
#include <utility>

#include "cp437/visible_text.h"
#include "dos/start_up.h"
#include "hosts/terminal/terminal_host.h"
#include "shell/main_program.h"

namespace shell {
namespace {

constexpr int kUsageExit = 64;

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  std::string folder;  // empty when none was named
  std::string error;   // for kUsageError
  bool window = false;
};

// Kept apart from the long help because usage errors print it too.
constexpr const char kUsage[] =
    "Aufruf: veskar [--window] [ORDNER]\n"
    "        veskar --help | --version\n";

constexpr const char kHelp[] =
    "\n"
    "VESKAR ist der Katalog für Sammler der Heftromanserien „Kaden Vorlix“ und „Zemir“.\n"
    "Es läuft in einem Terminal von mindestens 80 x 25 Zeichen und braucht eine Maus.\n"
    "Mit --window zeigt es sich in einem eigenen Fenster wie der PC: Textmodus,\n"
    "Grafik und Bilder, Tasten und Maus; dazu braucht es eine grafische Oberfläche\n"
    "(DISPLAY oder WAYLAND_DISPLAY).\n"
    "\n"
    "Der Datenordner, in dem VESKAR arbeitet (mit DATEN, BILDER und SYSTEM):\n"
    "  1. der angegebene ORDNER;\n"
    "  2. sonst der aktuelle Ordner, wenn er ein VESKAR-Datenordner ist;\n"
    "  3. sonst der Ordner in VESKAR_HOME;\n"
    "  4. sonst ~/.local/share/veskar (oder $XDG_DATA_HOME/veskar).\n"
    "Ein VESKAR-Datenordner enthält einen Ordner DATEN mit mindestens einer der\n"
    "Dateien KV-HEFTE.DAT, KV-ROMAN.DAT, ZE-HEFTE.DAT oder CREDITS.TXT (Groß- oder\n"
    "Kleinschreibung beliebig). Ein Ordner aus 1, 3 oder 4, der keiner ist, wird\n"
    "abgewiesen: VESKAR nennt ihn und endet mit Status 1.\n"
    "Fehlt der Ordner aus 3 oder 4, legt VESKAR ihn aus den Beispieldaten an. Ein\n"
    "vorhandener Ordner wird nie überschrieben. Ohne eigenes FV.EXE zeigt der\n"
    "mitgelieferte Bildbetrachter die Bilder; ihre fertigen Bildschirme bleiben in\n"
    "~/.cache/veskar (oder $XDG_CACHE_HOME/veskar), der jederzeit gelöscht werden darf.\n"
    "\n"
    "Umgebungsvariablen:\n"
    "  VESKAR_HOME     der Datenordner (siehe oben)\n"
    "  VESKAR_PRINTER  Datei oder Drucker für den Druck, oder |Befehl für einen\n"
    "                  Druckauftrag; ohne sie LPT1.TXT im Datenordner\n"
    "  VESKAR_CHARTS   Ordner, in dem jede Grafik der Autorenstatistik als PNG bleibt\n"
    "\n"
    "Optionen:\n"
    "  --window   in einem eigenen Fenster statt im Terminal\n"
    "  --help     diese Hilfe\n"
    "  --version  die Version\n";

constexpr const char kNoTerminal[] = "VESKAR braucht ein Terminal.\n";
constexpr const char kNoDisplay[] =
    "VESKAR: Kein Fenster möglich: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.\n";

// The window flag is left out of the initialiser and so keeps its default of false.
CommandLine UsageError(std::string error) { return {CommandLine::Action::kUsageError, "", std::move(error)}; }

// Reads from left to right and stops at the first help or version request or the first error. So
// "--help --foo" shows the help, while "--foo --help" is an error.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  for (std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") return {CommandLine::Action::kHelp, "", ""};
    if (argument == "--version") return {CommandLine::Action::kVersion, "", ""};
    if (argument == "--window") {
      line.window = true;
      continue;
    }
    // Comes after the known options, so whatever still starts with a dash is unknown, a single
    // dash included. A folder whose name starts with a dash can be given as ./-name.
    if (argument.starts_with('-')) return UsageError("Unbekannte Option: " + cp437::VisibleText(argument));
    // An empty folder means that none was named, so an empty argument has to be refused here or it
    // would pass unnoticed.
    if (argument.empty()) return UsageError("Leerer Ordnername.");
    if (!line.folder.empty()) return UsageError("Nur ein ORDNER kann angegeben werden.");
    line.folder = argument;
  }
  return line;
}

}  // namespace

int RunCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::kHelp: std::printf("%s%s", kUsage, kHelp); return 0;
    case CommandLine::Action::kVersion: std::printf("VESKAR %s\n", VESKAR_VERSION); return 0;
    case CommandLine::Action::kUsageError:
      std::fprintf(stderr, "veskar: %s\n%sMehr mit: veskar --help\n", line.error.c_str(), kUsage);
      return kUsageExit;
    case CommandLine::Action::kRun: break;
  }
  // Tested before the data folder is entered, so a start without a display ends before anything is
  // done there.
  if (line.window ? !dos::HasDisplay() : !dos::HasTerminal()) {
    std::fputs(line.window ? kNoDisplay : kNoTerminal, stderr);
    return 1;
  }
  // An empty result means success; otherwise it is the text for the user.
  std::string failure = dos::EnterDataFolder(line.folder);
  if (!failure.empty()) {
    std::fprintf(stderr, "VESKAR: %s\n", failure.c_str());
    return 1;
  }
  if (line.window) {
    // RunWindowProgram hands back a message when it returns, and that return is treated as a
    // failure.
    std::fprintf(stderr, "VESKAR: %s\n", dos::RunWindowProgram().c_str());
    return 1;
  }
  // No return value follows, so this call must not come back: RunOnTerminal ends the process
  // itself once VeskarMain is done.
  hosts::RunOnTerminal(VeskarMain);
}

}  // namespace shell
