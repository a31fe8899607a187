#include "platform/chart_export.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/frame_png.h"

namespace platform {
namespace {

constexpr int kNameTries = 1000;

// Counts on through the run, so the charts of one second keep their order.
int chartNumber = 0;

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A new file that no one else has: an existing name or a link is never written through.
int CreateNew(const std::string& folder, std::string& path) {
  std::string stamp = Stamp();
  for (int tries = 0; tries < kNameTries; ++tries) {
    path = folder + "/chart-" + stamp + "-" + std::to_string(++chartNumber) + ".png";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::string SaveChart(const GraphicsFrame& frame, const std::string& folder) {
  std::string path;
  int fd = CreateNew(folder, path);
  if (fd < 0) return "";
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(path.c_str());
    return "";
  }
  bool written = WriteFramePng(frame, file);
  if (std::fclose(file) != 0 || !written) {
    unlink(path.c_str());
    return "";
  }
  return path;
}

void ExportChart(const GraphicsFrame& frame) {
  const char* folder = std::getenv(kChartsVariable);
  if (folder != nullptr && *folder != '\0') SaveChart(frame, folder);
}

}  // namespace platform
