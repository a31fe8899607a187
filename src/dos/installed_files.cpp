/*
 * Locates companion files by joining fixed relative paths to the running executable's folder, and
 * lets PrepareProgram fall back to the installed viewer.
 */
#include "dos/installed_files.h"

#include <strings.h>
#include <unistd.h>

#include <string>

#include "machine/program_end.h"

namespace dos {
namespace {

std::filesystem::path BesideProgram(const char* relative) {
  std::error_code error;
  // On failure the result is an empty path, which PrepareProgram's regular-file check turns down.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / relative).lexically_normal();
}

}  // namespace

std::filesystem::path InstalledSample() { return BesideProgram(VESKAR_SAMPLE_FROM_PROGRAM); }

std::filesystem::path InstalledViewer() { return BesideProgram(VESKAR_VIEWER_FROM_PROGRAM); }

std::filesystem::path InstalledWindowProgram() { return BesideProgram(VESKAR_WINDOW_FROM_PROGRAM); }

dos::ExecRequest PrepareProgram(std::string_view dosPath, std::string_view commandLine) {
  dos::ExecRequest request = dos::PrepareExec(dosPath, commandLine);
  // Only error 2 falls back, so an FV.EXE that is present but not executable keeps its 5; a name
  // with a folder before it never matches.
  if (request.error != machine::kFileNotFound || strcasecmp(std::string(dosPath).c_str(), "FV.EXE") != 0)
    return request;
  std::filesystem::path viewer = InstalledViewer();
  std::error_code error;
  if (std::filesystem::is_regular_file(viewer, error) && access(viewer.c_str(), X_OK) == 0) {
    request.hostPath = viewer.string();
    request.error = 0;
  }
  return request;
}

}  // namespace dos
