// A file replaced whole, for the tools that rewrite a catalogue. The old file is locked the way
// the program locks a collection it has open; the new contents go into an unnamed file beside
// it, reach the disk and are renamed over it, so a crash leaves the old or the new file whole
// and no third one. A symbolic link stays a link: the file it points to is replaced.
#pragma once

#include <string>
#include <string_view>

namespace dos {

class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Opens the existing file for reading and writing and takes its lock without waiting; false
  // while another process holds the lock. A file replaced while it was being locked is opened
  // anew. New files that an earlier replacement left when it was killed are removed. A failed
  // open ends the program with its DOS number.
  bool Lock(std::string_view dosPath);
  // The new contents of the locked file. The lock stays with the old file and ends here.
  void Replace(std::string_view bytes);

 private:
  [[noreturn]] void Fail(int code) const;
  void Open();
  void RemoveLeftovers() const;
  void Unlock();

  int fd_ = -1;
  std::string hostPath_;
  std::string target_;  // hostPath_ with every symbolic link followed
  std::string name_;
};

}  // namespace dos
