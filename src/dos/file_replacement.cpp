#include "dos/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <random>

#include "dos/dos_files.h"
#include "dos/file_calls.h"
#include "machine/program_end.h"

namespace dos {
namespace {

constexpr std::string_view kNewMark = ".neu-";
constexpr std::size_t kNewSuffixChars = 6;  // mkstemp's XXXXXX

std::string FolderOf(const std::string& hostPath) {
  std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string BaseOf(const std::string& hostPath) { return hostPath.substr(hostPath.rfind('/') + 1); }

// The new file takes the old one's permissions, not those of a private temporary file.
bool WriteNewFile(int fd, int oldFd, std::string_view bytes) {
  struct stat st {};
  if (fstat(oldFd, &st) != 0 || fchmod(fd, st.st_mode & 07777) != 0) return false;
  return WriteAll(fd, bytes.data(), bytes.size(), 0) && SyncFile(fd) == 0;
}

// The new file: unnamed where the file system has such files, so that it has no name until it
// is whole; else named at once.
int OpenNewFile(const std::string& folder, std::string& temporary, bool& named) {
  int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  named = fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL);
  if (named) fd = mkostemp(temporary.data(), O_CLOEXEC);
  return fd;
}

// Names the unnamed file with a free name from the template ("....neu-XXXXXX").
bool NameNewFile(int fd, std::string& temporary) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  std::size_t start = temporary.size() - kNewSuffixChars;
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = start; i < temporary.size(); ++i)
      temporary[i] = kLetters[random() % (sizeof kLetters - 1)];
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// Blocks the signals that end a program in order, so nothing can stop it between the name
// the new file gets and its rename over the old one.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_{};
};

}  // namespace

FileReplacement::~FileReplacement() { Unlock(); }

bool FileReplacement::Lock(std::string_view dosPath) {
  Unlock();
  name_ = dosPath;
  hostPath_ = HostPath(dosPath);
  for (;;) {
    Open();
    int result = 0;
    do result = flock(fd_, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0 && errno == EWOULDBLOCK) {
      Unlock();
      return false;
    }
    if (result != 0) Fail(ErrorFromErrno(errno, machine::kAccessDenied));
    if (!ReplacedAtPath(fd_, target_)) break;
    Unlock();
  }
  RemoveLeftovers();
  return true;
}

void FileReplacement::Replace(std::string_view bytes) {
  if (fd_ < 0) Fail(machine::kFileNotOpen);
  std::string folder = FolderOf(target_);
  std::string temporary = target_ + std::string(kNewMark) + std::string(kNewSuffixChars, 'X');
  bool named = false;
  int fd = OpenNewFile(folder, temporary, named);
  if (fd < 0) Fail(ErrorFromErrno(errno, machine::kWriteError));
  bool written = WriteNewFile(fd, fd_, bytes);
  int err = errno;
  if (written) {
    SignalsHeld held;
    if (!named) written = named = NameNewFile(fd, temporary);
    if (written) written = std::rename(temporary.c_str(), target_.c_str()) == 0;
    if (written) named = false;
    err = errno;
  }
  if (close(fd) != 0 && written) written = false, err = errno;
  if (!written) {
    if (named) unlink(temporary.c_str());
    Fail(ErrorFromErrno(err, machine::kWriteError));
  }
  // The rename is on the disk only once the folder is.
  if (SyncFolder(folder) != 0) Fail(machine::kWriteError);
  Unlock();
}

void FileReplacement::Fail(int code) const { machine::RunError(code, name_); }

void FileReplacement::Open() {
  fd_ = open(hostPath_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) Fail(OpenError(errno, hostPath_));
  char resolved[PATH_MAX];
  if (realpath(hostPath_.c_str(), resolved) == nullptr) Fail(OpenError(errno, hostPath_));
  target_ = resolved;
}

// Only the holder of the lock makes new files beside the file, so any there now were left by a
// replacement that was killed.
void FileReplacement::RemoveLeftovers() const {
  std::string folder = FolderOf(target_);
  std::string prefix = BaseOf(target_) + std::string(kNewMark);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return;
  while (dirent* entry = readdir(dir.get())) {
    std::string_view name = entry->d_name;
    if (name.size() == prefix.size() + kNewSuffixChars && name.starts_with(prefix))
      unlinkat(dirfd(dir.get()), entry->d_name, 0);
  }
}

void FileReplacement::Unlock() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace dos
