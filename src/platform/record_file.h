// Files of fixed-size records: the novel collections. A file is opened only when it exists,
// every operation is checked at once, and a write is on the disk before the call returns.
// Reads are served from a block read ahead, which the file's own writes and truncations keep
// true: a search runs through every record one by one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

enum class Access { ReadWrite, ReadOnly };

class RecordFile {
 public:
  // An existing file, for reading and writing unless asked otherwise, at record 0; it is never
  // created.
  void Open(std::string_view dosPath, std::size_t recordSize, Access access = Access::ReadWrite);
  void Close();
  bool IsOpen() const;
  // Holds the file for this program alone until it is closed; false when another program
  // holds it. A file system that keeps no locks does not stop the work.
  bool TryLock();
  // Whole records; a partial tail does not count.
  long Size() const;
  long Position() const;
  void Seek(long record);
  // One record at the position, which moves on by one. Reading past the end is error 100.
  void Read(void* record);
  void Write(const void* record);
  // Cuts the file off at the position.
  void Truncate();

 private:
  [[noreturn]] void Fail(int code) const;
  void CheckOpen() const;
  bool InBlock(long long offset) const;
  void ForgetBlock();

  int fd_ = -1;
  std::size_t recordSize_ = 0;
  Access access_ = Access::ReadWrite;
  long position_ = 0;
  std::string name_;
  std::vector<char> block_;
  long long blockStart_ = 0;
  std::size_t blockBytes_ = 0;
};

// For tests: the host calls that change a record file can be made to fail.
enum class FileCall { Write, Sync, Truncate };

// The nth call of that kind from now on (1 is the next one) fails with the errno value; a
// failing write puts out bytesFirst bytes of its data before it fails. nth 0 disarms.
void FailFileCall(FileCall call, int nth, int err, std::size_t bytesFirst = 0);

}  // namespace dos
