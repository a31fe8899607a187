/*
 * Replaces a file's contents as a whole: the new bytes go into a temporary file, which is synced
 * and then renamed over the old one, so a reader opening the path finds either the old or the new
 * contents. Lock must have succeeded before Replace, which gives the lock up again when it is
 * done.
 */
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/file_calls.h"
#include "platform/program_end.h"

namespace dos {
namespace {

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
std::string FolderOf(const std::string& hostPath) {
  std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

// The new file takes the old one's permissions, not those of a private temporary file.
bool WriteNewFile(int fd, int oldFd, std::string_view bytes) {
  struct stat st {};
  if (fstat(oldFd, &st) != 0 || fchmod(fd, st.st_mode & 07777) != 0) return false;
  return WriteAll(fd, bytes.data(), bytes.size(), 0) && SyncFile(fd) == 0;
}

}  // namespace

FileReplacement::~FileReplacement() { Unlock(); }

bool FileReplacement::Lock(std::string_view dosPath) {
  Unlock();
  name_ = dosPath;
  hostPath_ = HostPath(dosPath);
  fd_ = open(hostPath_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) Fail(OpenError(errno, hostPath_));
  // LOCK_NB makes a lock held elsewhere return false at once; only an interrupted call is tried
  // again.
  while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      Unlock();
      return false;
    }
    if (errno != EINTR) Fail(ErrorFromErrno(errno, platform::kAccessDenied));
  }
  return true;
}

void FileReplacement::Replace(std::string_view bytes) {
  if (fd_ < 0) Fail(platform::kFileNotOpen);
  // The temporary file stands in the same folder because rename cannot cross file systems.
  std::string temporary = hostPath_ + ".neu-XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) Fail(ErrorFromErrno(errno, platform::kWriteError));
  bool written = WriteNewFile(fd, fd_, bytes);
  // Kept now, since close and unlink may overwrite errno before Fail reports it.
  int err = errno;
  if (close(fd) != 0 && written) written = false, err = errno;
  if (written && rename(temporary.c_str(), hostPath_.c_str()) != 0) written = false, err = errno;
  if (!written) {
    unlink(temporary.c_str());
    Fail(ErrorFromErrno(err, platform::kWriteError));
  }
  // The rename is on the disk only once the folder is.
  if (SyncFolder(FolderOf(hostPath_)) != 0) Fail(platform::kWriteError);
  Unlock();
}

void FileReplacement::Fail(int code) const { platform::RunError(code, name_); }

// Closing the descriptor also releases its flock; with none open this does nothing, so repeated
// calls are harmless.
void FileReplacement::Unlock() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace dos
