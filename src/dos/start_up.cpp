#include "dos/start_up.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "cp437/visible_text.h"
#include "dos/dos_files.h"
#include "dos/installed_files.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

std::string Quoted(const fs::path& path) { return "„" + cp437::VisibleText(path.string()) + "“"; }

// What tells a VESKAR data folder from any folder that happens to hold a "Daten": one of the
// program's own files in it. A "Hilfe.txt" is too common a name to count.
constexpr const char* kOwnFiles[] = {"DATEN\\KV-HEFTE.DAT", "DATEN\\KV-ROMAN.DAT", "DATEN\\ZE-HEFTE.DAT",
                                     "DATEN\\CREDITS.TXT"};

bool IsDataFolder() {
  return std::ranges::any_of(kOwnFiles, [](const char* file) {
    std::error_code error;
    fs::file_status status = fs::status(dos::HostPath(file), error);
    return fs::exists(status) && !fs::is_directory(status);
  });
}

std::string NoDataFolder(const fs::path& folder) {
  return Quoted(folder) +
         " ist kein VESKAR-Datenordner (kein DATEN mit KV-HEFTE.DAT, KV-ROMAN.DAT, ZE-HEFTE.DAT oder "
         "CREDITS.TXT).";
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
  fs::path sample = dos::InstalledSample();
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
  if (IsDataFolder()) return ".";
  const char* home = std::getenv("VESKAR_HOME");
  fs::path folder = home != nullptr && home[0] != '\0' ? fs::path(home) : UserDataFolder();
  if (folder.empty())
    failure = "Kein Datenordner: weder VESKAR_HOME noch HOME ist gesetzt.";
  else if (!IsFolder(folder))
    failure = MakeFromSample(folder);
  return folder;
}

}  // namespace

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0') return true;
  return false;
}

std::string RunWindowProgram() {
  std::string program = dos::InstalledWindowProgram().string();
  char* argv[] = {program.data(), nullptr};
  execv(program.c_str(), argv);
  return "Das Fensterprogramm " + Quoted(program) + " kann nicht gestartet werden: " + std::strerror(errno);
}

bool HasTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

std::string EnterDataFolder(const std::string& named) {
  std::string failure;
  fs::path folder = ChooseFolder(named, failure);
  if (!failure.empty()) return failure;
  std::error_code error;
  fs::current_path(folder, error);
  if (error) return "Der Ordner " + Quoted(folder) + " kann nicht geöffnet werden: " + error.message();
  if (!IsDataFolder()) return NoDataFolder(folder);
  return "";
}

}  // namespace dos
