#include "picture_viewer/kept_screens.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "dos/file_calls.h"

namespace picture_viewer {
namespace {

// Screens larger than this are a sixel or kitty picture of a huge window; they are not kept.
constexpr off_t kLargestScreen = 32 << 20;

std::string CacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/veskar";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/veskar";
  return "";
}

// The folder, made where it is missing, when it is the user's own and nobody else may write
// in it: what is kept there is sent to the terminal as it stands.
int OpenCacheFolder(bool make) {
  std::string folder = CacheFolder();
  if (folder.empty()) return -1;
  if (make && mkdir(folder.c_str(), 0700) != 0 && errno == ENOENT) {
    mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
  }
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && (fstat(fd, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 022) != 0)) {
    close(fd);
    return -1;
  }
  return fd;
}

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// FNV-1a: a file name of its own for each picture path.
std::uint64_t Hash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
  return hash;
}

}  // namespace

KeptScreens::KeptScreens(const std::string& hostPath) {
  struct stat st {};
  if (stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  char* absolute = realpath(hostPath.c_str(), nullptr);
  if (absolute == nullptr) return;
  std::string path = absolute;
  std::free(absolute);
  identity_ = path + " " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + " " +
              std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
              std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_ctim.tv_sec) + "." +
              std::to_string(st.st_ctim.tv_nsec);
  file_ = Hex(Hash(path)) + ".screen";
}

std::string KeptScreens::Key(const Window& window, const pictures::PictureTerminal& terminal,
                             bool vgaArea) const {
  return std::string("VESKAR ") + VESKAR_VERSION + " | " + identity_ + " | " +
         std::to_string(window.columns) + "x" + std::to_string(window.rows) + " " +
         std::to_string(window.cellWidth) + "x" + std::to_string(window.cellHeight) + " | " +
         std::to_string(static_cast<int>(terminal.kind)) + " " +
         std::to_string(static_cast<int>(terminal.colours)) + " " + std::to_string(terminal.throughTmux) +
         " " + std::to_string(terminal.paneTop) + " " + std::to_string(terminal.paneLeft) + " | " +
         (vgaArea ? "vga" : "window") + "\n";
}

std::optional<std::string> KeptScreens::Find(const std::string& key) const {
  if (!Identified()) return std::nullopt;
  int folder = OpenCacheFolder(false);
  if (folder < 0) return std::nullopt;
  int fd = openat(folder, file_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  close(folder);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string kept;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_size <= kLargestScreen) {
    kept.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (ssize_t n = 1; got < kept.size() && n > 0; got += n > 0 ? static_cast<std::size_t>(n) : 0)
      n = read(fd, kept.data() + got, kept.size() - got);
    kept.resize(got);
  }
  close(fd);
  if (kept.size() < key.size() || kept.compare(0, key.size(), key) != 0) return std::nullopt;
  return kept.substr(key.size());
}

void KeptScreens::Keep(const std::string& key, std::string_view screen) const {
  if (!Identified() || static_cast<off_t>(key.size() + screen.size()) > kLargestScreen) return;
  int folder = OpenCacheFolder(true);
  if (folder < 0) return;
  // Written unnamed and linked whole, so that no end, however it comes, leaves half a file.
  int fd = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0 && dos::WriteAll(fd, key.data(), key.size(), dos::kAtFilePosition) &&
      dos::WriteAll(fd, screen.data(), screen.size(), dos::kAtFilePosition)) {
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    unlinkat(folder, file_.c_str(), 0);
    // Another viewer that kept the same screen meanwhile wins; nothing is lost either way.
    int linked = linkat(AT_FDCWD, self.c_str(), folder, file_.c_str(), AT_SYMLINK_FOLLOW);
    (void)linked;
  }
  if (fd >= 0) close(fd);
  close(folder);
}

}  // namespace picture_viewer
