#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/program_end.h"

namespace dos {
namespace {

struct Fault {
  FileCall call = FileCall::Write;
  int countdown = 0;  // 0: nothing armed
  int err = 0;
  std::size_t bytesFirst = 0;
};
Fault fault;

// Counts the calls of a kind; true for the one armed to fail.
bool Injected(FileCall call) { return fault.countdown != 0 && fault.call == call && --fault.countdown == 0; }

int Failed() {
  errno = fault.err;
  return -1;
}

// An armed failure may land after part of the data, as on a disk that fills up mid-record.
ssize_t HostWrite(int fd, const char* data, std::size_t count, off_t offset) {
  if (!Injected(FileCall::Write)) return pwrite(fd, data, count, offset);
  std::size_t first = std::min(fault.bytesFirst, count);
  if (first > 0 && pwrite(fd, data, first, offset) < 0) return -1;
  return Failed();
}

int HostSync(int fd) { return Injected(FileCall::Sync) ? Failed() : fdatasync(fd); }

int HostTruncate(int fd, off_t length) {
  return Injected(FileCall::Truncate) ? Failed() : ftruncate(fd, length);
}

// Finishes short writes and writes interrupted by a signal; false with errno set on a failure.
bool WriteAll(int fd, const char* data, std::size_t count, off_t offset) {
  while (count > 0) {
    ssize_t n = HostWrite(fd, data, count, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    offset += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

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

void FailFileCall(FileCall call, int nth, int err, std::size_t bytesFirst) {
  fault = {call, nth, err, bytesFirst};
}

void RecordFile::Open(std::string_view dosPath, std::size_t recordSize) {
  if (IsOpen()) Close();
  std::string hostPath = HostPath(dosPath);
  int fd = open(hostPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) platform::RunError(OpenError(errno, hostPath), dosPath);
  fd_ = fd;
  ForgetBlock();
  recordSize_ = recordSize;
  position_ = 0;
  name_ = dosPath;
}

void RecordFile::Close() {
  CheckOpen();
  int result = close(fd_);
  fd_ = -1;
  if (result != 0 && errno != EINTR) platform::RunError(ErrorFromErrno(errno, platform::kWriteError), name_);
}

bool RecordFile::IsOpen() const { return fd_ >= 0; }

long RecordFile::Size() const {
  CheckOpen();
  off_t bytes = ByteSize(fd_);
  if (bytes < 0) Fail(ErrorFromErrno(errno, platform::kReadError));
  return static_cast<long>(bytes / static_cast<off_t>(recordSize_));
}

long RecordFile::Position() const {
  CheckOpen();
  return position_;
}

void RecordFile::Seek(long record) {
  CheckOpen();
  if (record < 0) Fail(platform::kReadError);
  position_ = record;
}

void RecordFile::Read(void* record) {
  CheckOpen();
  platform::CurrentHost().Progress();  // counting and searching read record after record
  off_t offset = static_cast<off_t>(position_) * static_cast<off_t>(recordSize_);
  if (!InBlock(offset)) {
    ForgetBlock();
    block_.resize(std::max(kBlockBytes, recordSize_));
    ssize_t n = ReadSome(fd_, block_.data(), block_.size(), offset);
    if (n < 0) Fail(platform::kReadError);
    blockStart_ = offset;
    blockBytes_ = static_cast<std::size_t>(n);
    if (!InBlock(offset)) Fail(platform::kReadError);
  }
  std::memcpy(record, block_.data() + (offset - blockStart_), recordSize_);
  ++position_;
}

// A write that fails leaves the file as it was: the old bytes go back where some of the new
// ones may have landed, and a file made longer gets its old length again.
void RecordFile::Write(const void* record) {
  CheckOpen();
  off_t offset = static_cast<off_t>(position_) * static_cast<off_t>(recordSize_);
  off_t oldBytes = ByteSize(fd_);
  if (oldBytes < 0) Fail(ErrorFromErrno(errno, platform::kWriteError));
  ForgetBlock();
  std::vector<char> old(recordSize_);
  std::size_t kept =
      offset < oldBytes ? static_cast<std::size_t>(std::min<off_t>(oldBytes - offset, recordSize_)) : 0;
  if (ReadSome(fd_, old.data(), kept, offset) != static_cast<ssize_t>(kept)) Fail(platform::kReadError);
  if (!WriteAll(fd_, static_cast<const char*>(record), recordSize_, offset)) {
    int err = errno;
    Restore(fd_, old.data(), kept, offset, oldBytes);
    Fail(ErrorFromErrno(err, platform::kWriteError));
  }
  if (HostSync(fd_) != 0) Fail(platform::kWriteError);
  ++position_;
}

void RecordFile::Truncate() {
  CheckOpen();
  ForgetBlock();
  off_t length = static_cast<off_t>(position_) * static_cast<off_t>(recordSize_);
  if (HostTruncate(fd_, length) != 0) Fail(ErrorFromErrno(errno, platform::kWriteError));
  if (HostSync(fd_) != 0) Fail(platform::kWriteError);
}

bool RecordFile::InBlock(long long offset) const {
  return offset >= blockStart_ &&
         offset + static_cast<long long>(recordSize_) <= blockStart_ + static_cast<long long>(blockBytes_);
}

void RecordFile::ForgetBlock() { blockBytes_ = 0; }

void RecordFile::Fail(int code) const { platform::RunError(code, name_); }

void RecordFile::CheckOpen() const {
  if (!IsOpen()) Fail(platform::kFileNotOpen);
}

}  // namespace dos
