/*
 * Ends the program by one route: the exit handlers run first, then the current host's End gets the
 * exit code and the report. Halt and RunError both take it, HaltOnSignal goes through Halt, and an
 * exhausted heap goes through RunError once the reserve is freed.
 */
#include "machine/program_end.h"

#include <csignal>
#include <cstdlib>
#include <new>
#include <string>

#include "cp437/visible_text.h"
#include "machine/host.h"

namespace machine {

ExitHandler ExitProc = nullptr;

namespace {

constexpr std::size_t kReserveBytes = 1 << 20;
void* reserve = nullptr;

void OnHeapExhausted() {
  if (reserve == nullptr) {
    // The error end ran out as well: the allocation fails and the crash path gives the
    // terminal back.
    std::set_new_handler(nullptr);
    // operator new tries again after this return, finds no handler and throws std::bad_alloc.
    return;
  }
  // The reserve must go before RunError, which allocates its report; the null pointer then marks a
  // second shortage.
  std::free(reserve);
  reserve = nullptr;
  RunError(kOutOfMemory, "");
}

void RunExitHandlers() {
  while (ExitProc != nullptr) {
    ExitHandler handler = ExitProc;
    // The head is cleared before the call, so a handler that itself ends the program is not run
    // again. If it puts back the head it saved, the loop goes on with that one.
    ExitProc = nullptr;
    handler();
  }
}

const char* ErrorText(int code) {
  switch (code) {
    case kFileNotFound: return "Datei nicht gefunden";
    case kPathNotFound: return "Pfad nicht gefunden";
    case kTooManyOpenFiles: return "Zu viele offene Dateien";
    case kAccessDenied: return "Zugriff verweigert";
    case kReadError: return "Lesefehler";
    case kWriteError: return "Schreibfehler";
    case kFileNotOpen: return "Datei nicht geöffnet";
    case kDeviceWriteFault: return "Schreibfehler am Gerät";
    case kOutOfMemory: return "Speicher erschöpft";
    default: return "Ein-/Ausgabefehler";
  }
}

}  // namespace

std::string ErrorReport(int code, std::string_view file) {
  std::string line = "Laufzeitfehler " + std::to_string(code) + ": " + ErrorText(code);
  if (!file.empty()) line += " (" + cp437::VisibleText(file) + ")";
  return line;
}

void Halt(int code) {
  RunExitHandlers();
  CurrentHost().End(code, "");
  std::abort();  // End never returns
}

void EndWhenHeapRunsOut() {
  // A second call keeps the reserve already there. malloc does not run the new handler when it
  // fails.
  if (reserve == nullptr) reserve = std::malloc(kReserveBytes);
  std::set_new_handler(OnHeapExhausted);
}

// SIGTERM, which is 15, gives 143.
void HaltOnSignal(int sig) { Halt(sig == SIGINT ? kCtrlBreak : 128 + sig); }

void RunError(int code, std::string_view file, std::string_view cause) {
  std::string report = ErrorReport(code, file);
  if (!cause.empty()) report += "\n" + std::string(cause);
  RunExitHandlers();
  CurrentHost().End(code, report);
  std::abort();
}

}  // namespace machine
