// DOS paths and files. Paths are DOS paths relative to the current directory
// ("DATEN\HILFE.TXT"); nothing else in the program builds host paths.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The host path of a DOS path: split at backslashes, each part matched case-insensitively
// when there is no exact match. Parts that match nothing are kept as written.
std::string HostPath(std::string_view dosPath);

// DOS error code for a host errno value (2, 3, 4, 5, 100, ...).
int ErrorFromErrno(int err, int fallback);

// DOS error code for a failed open of a host path: a missing file in an existing folder is 2,
// a missing folder on the way 3, everything else as ErrorFromErrno with 2 as fallback.
int OpenError(int err, const std::string& hostPath);

// Opens a host path that must name a regular file, with the open flags of the host; a FIFO or
// a device is never waited on. The descriptor, or -1 with the DOS error number in error: 5 for
// anything that is not a regular file.
int OpenRegularFile(const std::string& hostPath, int flags, int& error);

// Whether the file a host path names is another one than an open descriptor's, as after a
// rename over it; false while either cannot be looked at.
bool ReplacedAtPath(int fd, const std::string& hostPath);

// Reads a whole regular file of a host path; false with the DOS error number in error.
bool ReadRegularFile(const std::string& hostPath, std::string& bytes, int& error);

// Reads a file from its start, handing each piece read to `take` until it returns false or the
// file ends, so no more of the file is held than one piece. A failure ends the program with its
// DOS error number.
void ReadFileInPieces(std::string_view dosPath, const std::function<bool(std::string_view)>& take);

// The arguments of a command line: split at blanks, nothing else interpreted.
std::vector<std::string> CommandArguments(std::string_view commandLine);

// The program and arguments for an execution, or the DOS error code why it cannot run:
// 2 missing, 3 folder missing, 5 not executable. The command line is split at blanks.
struct ExecRequest {
  int error = 0;
  std::string hostPath;
  std::vector<std::string> arguments;
};
ExecRequest PrepareExec(std::string_view dosPath, std::string_view commandLine);

}  // namespace dos
