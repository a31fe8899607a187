// Files of fixed-size records: the novel collections. A file is opened only when it exists,
// every operation is checked at once, and a write is on the disk before the call returns.
// Reads are served from a block read ahead, which the file's own writes and truncations keep
// true: a search runs through every record one by one.
#pragma once

#include <cstddef>
#include <cstring>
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
  void Read(void* record) { std::memcpy(record, ReadInPlace(1).data(), recordSize_); }
  // From one up to `most` records from the position on, where they lie in the file's buffer,
  // valid until the next call; the position moves past them. Inline for records of the block
  // read last, as counting and searching read record after record.
  // So many bytes after the records are readable too, for reads of a fixed width.
  static constexpr std::size_t kReadableAfter = 64;
  std::string_view ReadInPlace(long most) {
    const long long offset = static_cast<long long>(position_) * static_cast<long long>(recordSize_);
    if (fd_ < 0 || !InBlock(offset)) LoadBlock();
    long count = 1;
    if (most > 1) {
      const long long inBlock =
          (blockStart_ + static_cast<long long>(blockBytes_) - offset) / static_cast<long long>(recordSize_);
      count = static_cast<long>(most < inBlock ? most : inBlock);
    }
    position_ += count;
    return {block_.data() + (offset - blockStart_), static_cast<std::size_t>(count) * recordSize_};
  }
  void Write(const void* record);
  // Cuts the file off at the position.
  void Truncate();

 private:
  [[noreturn]] void Fail(int code) const;
  void CheckOpen() const;
  void LoadBlock();
  bool InBlock(long long offset) const {
    return offset >= blockStart_ &&
           offset + static_cast<long long>(recordSize_) <= blockStart_ + static_cast<long long>(blockBytes_);
  }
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
