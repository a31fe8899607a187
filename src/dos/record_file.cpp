#include "dos/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "dos/dos_files.h"
#include "dos/file_calls.h"
#include "machine/host.h"
#include "machine/program_end.h"

namespace dos {
namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

// Reads until the buffer is full or the file ends; the bytes read, or -1.
ssize_t ReadSome(int fd, char* data, std::size_t count, off_t offset) {
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = pread(fd, data + done, count - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// Best effort after a failed write; the program ends with the write's error either way.
void Restore(int fd, const char* old, std::size_t count, off_t offset, off_t length) {
  bool restored = count == 0 || pwrite(fd, old, count, offset) == static_cast<ssize_t>(count);
  if (restored && ftruncate(fd, length) == 0) (void)fdatasync(fd);
}

off_t ByteSize(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 ? st.st_size : -1;
}

}  // namespace

void RecordFile::Open(std::string_view dosPath, std::size_t recordSize, Access access) {
  if (IsOpen()) Close();
  int error = 0;
  int fd = OpenRegularFile(HostPath(dosPath), access == Access::ReadOnly ? O_RDONLY : O_RDWR, error);
  if (fd < 0) machine::RunError(error, dosPath);
  fd_ = fd;
  ForgetBlock();
  recordSize_ = recordSize;
  access_ = access;
  position_ = 0;
  name_ = dosPath;
}

void RecordFile::Close() {
  CheckOpen();
  int result = close(fd_);
  fd_ = -1;
  if (result != 0 && errno != EINTR) machine::RunError(ErrorFromErrno(errno, machine::kWriteError), name_);
}

bool RecordFile::IsOpen() const { return fd_ >= 0; }

// A plain flock on the file's own descriptor, so every program that asks flock for the file
// sees it; it ends with the descriptor, also when the program is killed. A file replaced by a
// rename while it was being locked is opened anew: edits to the old one would be lost.
bool RecordFile::TryLock() {
  CheckOpen();
  for (;;) {
    int result = 0;
    do result = flock(fd_, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) return errno != EWOULDBLOCK;
    if (!ReplacedAtPath(fd_, HostPath(name_))) return true;
    std::string name = name_;
    Open(name, recordSize_, access_);
  }
}

long RecordFile::Size() const {
  CheckOpen();
  off_t bytes = ByteSize(fd_);
  if (bytes < 0) Fail(ErrorFromErrno(errno, machine::kReadError));
  return static_cast<long>(bytes / static_cast<off_t>(recordSize_));
}

long RecordFile::Position() const {
  CheckOpen();
  return position_;
}

void RecordFile::Seek(long record) {
  CheckOpen();
  if (record < 0) Fail(machine::kReadError);
  position_ = record;
}

// The block from the position on; long work shows its screen at each block, not at every record.
void RecordFile::LoadBlock() {
  CheckOpen();
  machine::CurrentHost().Progress();
  off_t offset = static_cast<off_t>(position_) * static_cast<off_t>(recordSize_);
  ForgetBlock();
  const std::size_t bytes = std::max(kBlockBytes, recordSize_);
  block_.resize(bytes + kReadableAfter);
  ssize_t n = ReadSome(fd_, block_.data(), bytes, offset);
  if (n < 0) Fail(machine::kReadError);
  blockStart_ = offset;
  blockBytes_ = static_cast<std::size_t>(n);
  if (!InBlock(offset)) Fail(machine::kReadError);
}

// A write that fails leaves the file as it was: the old bytes go back where some of the new
// ones may have landed, and a file made longer gets its old length again.
void RecordFile::Write(const void* record) {
  CheckOpen();
  off_t offset = static_cast<off_t>(position_) * static_cast<off_t>(recordSize_);
  off_t oldBytes = ByteSize(fd_);
  if (oldBytes < 0) Fail(ErrorFromErrno(errno, machine::kWriteError));
  ForgetBlock();
  std::vector<char> old(recordSize_);
  std::size_t kept =
      offset < oldBytes ? static_cast<std::size_t>(std::min<off_t>(oldBytes - offset, recordSize_)) : 0;
  if (ReadSome(fd_, old.data(), kept, offset) != static_cast<ssize_t>(kept)) Fail(machine::kReadError);
  if (!WriteAll(fd_, static_cast<const char*>(record), recordSize_, offset)) {
    int err = errno;
    Restore(fd_, old.data(), kept, offset, oldBytes);
    Fail(ErrorFromErrno(err, machine::kWriteError));
  }
  if (SyncFile(fd_) != 0) Fail(machine::kWriteError);
  ++position_;
}

void RecordFile::Truncate() {
  CheckOpen();
  ForgetBlock();
  off_t length = static_cast<off_t>(position_) * static_cast<off_t>(recordSize_);
  if (TruncateFile(fd_, length) != 0) Fail(ErrorFromErrno(errno, machine::kWriteError));
  if (SyncFile(fd_) != 0) Fail(machine::kWriteError);
}

void RecordFile::ForgetBlock() { blockBytes_ = 0; }

void RecordFile::Fail(int code) const { machine::RunError(code, name_); }

void RecordFile::CheckOpen() const {
  if (!IsOpen()) Fail(machine::kFileNotOpen);
}

}  // namespace dos
