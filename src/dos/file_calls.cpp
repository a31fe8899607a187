/*
 * Passes writes, syncs and truncations to the host, each first asking Injected whether the armed
 * failure is due. WriteAll drives HostWrite until the data is out. The fault is one shared record,
 * so arming another replaces it, and calls of other kinds leave its countdown alone.
 */
#include "dos/file_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "dos/record_file.h"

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

ssize_t WriteAt(int fd, const char* data, std::size_t count, long long offset) {
  return offset == kAtFilePosition ? write(fd, data, count)
                                   : pwrite(fd, data, count, static_cast<off_t>(offset));
}

// An armed failure may land after part of the data, as on a disk that fills up mid-record.
ssize_t HostWrite(int fd, const char* data, std::size_t count, long long offset) {
  if (!Injected(FileCall::Write)) return WriteAt(fd, data, count, offset);
  std::size_t first = std::min(fault.bytesFirst, count);
  if (first > 0 && WriteAt(fd, data, first, offset) < 0) return -1;
  return Failed();
}

}  // namespace

void FailFileCall(FileCall call, int nth, int err, std::size_t bytesFirst) {
  fault = {call, nth, err, bytesFirst};
}

bool WriteAll(int fd, const char* data, std::size_t count, long long offset) {
  while (count > 0) {
    ssize_t n = HostWrite(fd, data, count, offset);
    // Nothing was written, so the same bytes go out again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A write of zero bytes sets no errno and would loop forever, so it counts as a full disk.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    // 60 of 100 bytes written at 200 leave 40 for 260; the marker -1 must stay unchanged, or the
    // next round would take it for an offset.
    if (offset != kAtFilePosition) offset += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

int SyncFile(int fd) { return Injected(FileCall::Sync) ? Failed() : fdatasync(fd); }

int SyncFolder(const std::string& folder) {
  if (Injected(FileCall::Sync)) return Failed();
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  int synced = fsync(fd);
  // Kept because close may overwrite the errno of a failed fsync.
  int err = errno;
  if (close(fd) != 0) return -1;
  errno = err;
  return synced;
}

int TruncateFile(int fd, long long length) {
  return Injected(FileCall::Truncate) ? Failed() : ftruncate(fd, static_cast<off_t>(length));
}

}  // namespace dos
