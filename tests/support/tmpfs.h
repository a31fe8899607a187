// A small tmpfs mounted on a folder for the life of the object (needs root): a disk that fills
// up, or one that becomes read-only.
#pragma once

#include <sys/mount.h>

#include <filesystem>
#include <string>

namespace testing_support {

class Tmpfs {
 public:
  Tmpfs(const std::string& folder, const char* size) : path_(std::filesystem::absolute(folder).string()) {
    std::filesystem::create_directories(path_);
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
  }
  ~Tmpfs() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  Tmpfs(const Tmpfs&) = delete;
  Tmpfs& operator=(const Tmpfs&) = delete;

  bool Mounted() const { return mounted_; }
  bool MakeReadOnly() { return mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

 private:
  std::string path_;
  bool mounted_ = false;
};

}  // namespace testing_support
