/*
 * Turns DOS paths into host paths, opens and reads regular files under them, and expresses
 * failures as DOS error numbers. HostPath resolves a path against the folders that exist;
 * OpenRegularFile and ReadPieces are shared by both readers. ReadRegularFile hands an error back
 * to its caller, while ReadFileInPieces passes it to machine::RunError. PrepareExec starts
 * nothing: it fills a request with the path, the arguments and any error found.
 */
#include "dos/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "machine/host.h"
#include "machine/program_end.h"

namespace dos {
namespace {

// Empty parts are dropped, so doubled, leading and trailing separators leave no trace.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The entry of a folder that matches a name, exactly or else ignoring case.
std::string MatchEntry(const std::string& folder, const std::string& name) {
  struct stat st {};
  std::string exact = folder.empty() ? name : folder + "/" + name;
  // lstat looks at the entry itself, so a symbolic link whose target is missing still counts as an
  // exact match.
  if (lstat(exact.c_str(), &st) == 0) return name;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  // A folder that cannot be read, like a name without a match, gives the name back as asked, and
  // the later open reports the error.
  if (!dir) return name;
  while (dirent* entry = readdir(dir.get()))
    if (strcasecmp(entry->d_name, name.c_str()) == 0) return entry->d_name;
  return name;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Each part is matched inside the folder resolved so far, so DATEN\ZYKLEN can become daten/Zyklen.
// A leading backslash is dropped by SplitAt, which makes the result relative to the current
// folder.
std::string HostPath(std::string_view dosPath) {
  std::string path;
  for (const std::string& part : SplitAt(dosPath, '\\')) {
    std::string entry = MatchEntry(path, part);
    path = path.empty() ? entry : path + "/" + entry;
  }
  return path;
}

// Device and inode together identify a file. If either lookup fails the answer is false, so a file
// that was merely deleted does not count as replaced.
bool ReplacedAtPath(int fd, const std::string& hostPath) {
  struct stat held {
  }, named{};
  return fstat(fd, &held) == 0 && stat(hostPath.c_str(), &named) == 0 &&
         (held.st_dev != named.st_dev || held.st_ino != named.st_ino);
}

int ErrorFromErrno(int err, int fallback) {
  switch (err) {
    case ENOENT: return machine::kFileNotFound;
    case ENOTDIR: return machine::kPathNotFound;
    case EMFILE:
    case ENFILE: return machine::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return machine::kAccessDenied;
    default: return fallback;
  }
}

namespace {

// A missing file in an existing folder is 2; a missing folder on the way is 3.
int MissingError(const std::string& hostPath) {
  std::size_t slash = hostPath.rfind('/');
  // Without a slash the file belongs in the current folder, which is taken to exist.
  if (slash == std::string::npos || IsDirectory(hostPath.substr(0, slash))) return machine::kFileNotFound;
  return machine::kPathNotFound;
}

}  // namespace

int OpenError(int err, const std::string& hostPath) {
  // ENOENT does not tell a missing file from a missing folder, so the path is looked at again.
  return err == ENOENT ? MissingError(hostPath) : ErrorFromErrno(err, machine::kFileNotFound);
}

// Opened without blocking, so a FIFO without a writer cannot hold the program; a regular file
// then gets its blocking mode back.
int OpenRegularFile(const std::string& hostPath, int flags, int& error) {
  // O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC keeps
  // the descriptor out of programs started later.
  int fd = open(hostPath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // ENXIO comes, for one, from a FIFO opened for writing without a reader; the name exists, so
    // it is not reported as missing.
    error = errno == ENXIO ? machine::kAccessDenied : OpenError(errno, hostPath);
    return -1;
  }
  struct stat st {};
  int status = fcntl(fd, F_GETFL);
  // The type is checked on the open descriptor, not on the path, so the answer holds for the very
  // file that will be read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 ||
      fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    error = machine::kAccessDenied;
    close(fd);
    return -1;
  }
  return fd;
}

namespace {

// Hands each piece read to take until it returns false or the file ends; the DOS error or 0.
int ReadPieces(int fd, const std::function<bool(std::string_view)>& take) {
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    // A signal may interrupt the read before any data arrives; that is no error, and the read is
    // repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return machine::kReadError;
    // Stopping early at the wish of take counts as success, just like the end of the file.
    if (n == 0 || !take(std::string_view(buffer, static_cast<std::size_t>(n)))) return 0;
  }
}

}  // namespace

bool ReadRegularFile(const std::string& hostPath, std::string& bytes, int& error) {
  int fd = OpenRegularFile(hostPath, O_RDONLY, error);
  if (fd < 0) return false;
  // Cleared only once the file is open: a failed open leaves the old contents, a failed read
  // leaves the part read so far.
  bytes.clear();
  error = ReadPieces(fd, [&bytes](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
  close(fd);
  return error == 0;
}

void ReadFileInPieces(std::string_view dosPath, const std::function<bool(std::string_view)>& take) {
  std::string hostPath = HostPath(dosPath);
  int error = 0;
  int fd = OpenRegularFile(hostPath, O_RDONLY, error);
  if (fd < 0) machine::RunError(error, dosPath);
  // A long read shows the screen drawn before it, as DOS showed it at once.
  error = ReadPieces(fd, [&take](std::string_view piece) {
    machine::CurrentHost().Progress();
    return take(piece);
  });
  close(fd);
  if (error != 0) machine::RunError(error, dosPath);
}

ExecRequest PrepareExec(std::string_view dosPath, std::string_view commandLine) {
  ExecRequest request;
  request.hostPath = HostPath(dosPath);
  // Exec functions that search PATH do so only for names without a slash; the prefix ties the name
  // to the current folder.
  if (request.hostPath.find('/') == std::string::npos) request.hostPath = "./" + request.hostPath;
  struct stat st {};
  if (stat(request.hostPath.c_str(), &st) != 0) {
    request.error = errno == ENOENT ? MissingError(request.hostPath) : machine::kPathNotFound;
  } else if (!S_ISREG(st.st_mode) || access(request.hostPath.c_str(), X_OK) != 0) {
    request.error = machine::kAccessDenied;
  }
  // Filled in even when an error is set, so the caller has to look at error first.
  request.arguments = CommandArguments(commandLine);
  return request;
}

// Blanks alone separate arguments and quotes have no effect; several blanks in a row do not make
// an empty argument.
std::vector<std::string> CommandArguments(std::string_view commandLine) { return SplitAt(commandLine, ' '); }

}  // namespace dos
