#include "platform/start_up.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/dos_files.h"
#include "platform/installed_files.h"
#include "platform/visible_text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

std::string Quoted(const fs::path& path) { return "„" + VisibleText(path.string()) + "“"; }

// What tells a VESKAR data folder from any folder that happens to hold a "Daten": the help and
// credits of the main menu, which every start needs.
constexpr const char* kOwnFiles[] = {"DATEN\\HILFE.TXT", "DATEN\\CREDITS.TXT"};

// The first of the program's own files the current folder lacks, or nullptr.
const char* MissingOwnFile() {
  for (const char* file : kOwnFiles) {
    std::error_code error;
    if (!fs::exists(dos::HostPath(file), error)) return file;
  }
  return nullptr;
}

std::string NoDataFolder(const fs::path& folder, const char* missing) {
  std::string shown = missing;
  std::replace(shown.begin(), shown.end(), '\\', '/');
  return Quoted(folder) + " ist kein VESKAR-Datenordner: " + shown + " fehlt.";
}

// XDG_DATA_HOME counts only as an absolute path, as the base directory rules say.
fs::path UserDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "veskar";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local/share/veskar";
  return {};
}

// The copy is made beside the folder and renamed into place, so a start that is broken off
// leaves no half folder that would later count as the collector's.
std::string MakeFromSample(const fs::path& folder) {
  fs::path sample = InstalledSample();
  if (sample.empty() || !IsFolder(sample / "DATEN"))
    return "Keine Beispieldaten installiert; einen Ordner mit DATEN angeben.";
  std::error_code error;
  fs::create_directories(folder.parent_path(), error);
  std::string scratch = (folder.parent_path() / ".veskar-neu-XXXXXX").string();
  if (error || mkdtemp(scratch.data()) == nullptr)
    return "Der Ordner " + Quoted(folder) + " kann nicht angelegt werden.";
  fs::copy(sample, scratch, fs::copy_options::recursive, error);
  if (!error) fs::rename(scratch, folder, error);
  if (error) {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (IsFolder(folder)) return "";  // made at the same moment by another start
    return "Der Ordner " + Quoted(folder) + " kann nicht angelegt werden: " + error.message();
  }
  std::fprintf(stderr, "VESKAR: Neuer Datenordner %s, angelegt aus den Beispieldaten.\n",
               Quoted(folder).c_str());
  return "";
}

fs::path ChooseFolder(const std::string& named, std::string& failure) {
  if (!named.empty()) {
    if (!IsFolder(named)) failure = Quoted(named) + " ist kein Ordner.";
    return named;
  }
  if (MissingOwnFile() == nullptr) return ".";
  const char* home = std::getenv("VESKAR_HOME");
  fs::path folder = home != nullptr && home[0] != '\0' ? fs::path(home) : UserDataFolder();
  if (folder.empty())
    failure = "Kein Datenordner: weder VESKAR_HOME noch HOME ist gesetzt.";
  else if (!IsFolder(folder))
    failure = MakeFromSample(folder);
  return folder;
}

}  // namespace

bool HasTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

std::string EnterDataFolder(const std::string& named) {
  std::string failure;
  fs::path folder = ChooseFolder(named, failure);
  if (!failure.empty()) return failure;
  std::error_code error;
  fs::current_path(folder, error);
  if (error) return "Der Ordner " + Quoted(folder) + " kann nicht geöffnet werden: " + error.message();
  if (const char* missing = MissingOwnFile()) return NoDataFolder(folder, missing);
  return "";
}

}  // namespace platform
