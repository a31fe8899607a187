/*
 * Writes graphics frames as PNG files into a folder and remembers why that failed. ExportChart
 * takes the folder from the environment and calls SaveChart, which creates a new file, writes the
 * frame and removes the file again on failure. The number in the names and the pending message are
 * shared by the whole process, without a lock.
 */
#include "pictures/chart_export.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "cp437/visible_text.h"
#include "pictures/frame_png.h"

namespace pictures {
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
  // The number also grows on a collision: if 1 and 2 exist for this second, this chart gets 3 and
  // the next starts at 4.
  for (int tries = 0; tries < kNameTries; ++tries) {
    path = folder + "/chart-" + stamp + "-" + std::to_string(++chartNumber) + ".png";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Pass an empty path unless this run created the file, since whatever is named here is deleted. An
// unset errno becomes EIO, so a failure never carries error 0.
SavedChart Failed(const std::string& path, int err) {
  if (!path.empty()) unlink(path.c_str());
  return {"", err != 0 ? err : EIO};
}

std::string Reason(int err) {
  switch (err) {
    case ENOENT: return "den Ordner gibt es nicht";
    case ENOTDIR: return "das ist kein Ordner";
    case EACCES:
    case EPERM: return "keine Schreibrechte";
    case EROFS: return "der Datenträger ist schreibgeschützt";
    case ENOSPC:
    case EDQUOT: return "der Datenträger ist voll";
    case EFBIG: return "die Datei würde zu groß";
    default: return std::strerror(err);
  }
}

std::string pendingMessage;

}  // namespace

SavedChart SaveChart(const machine::GraphicsFrame& frame, const std::string& folder) {
  std::string path;
  int fd = CreateNew(folder, path);
  // After a failed open, path may still name someone else's file, so it is not handed on.
  if (fd < 0) return Failed("", errno);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    // Saved first, because close may change errno.
    int err = errno;
    close(fd);
    return Failed(path, err);
  }
  // Cleared so that a failure without an errno does not report an older one.
  errno = 0;
  bool written = WriteFramePng(frame, file);
  int err = written ? 0 : errno;
  // Closing flushes the buffer, so a full disk may show only here; an earlier error keeps
  // precedence.
  if (std::fclose(file) != 0) {
    written = false;
    if (err == 0) err = errno;
  }
  if (!written) return Failed(path, err);
  return {path, 0};
}

void ExportChart(const machine::GraphicsFrame& frame) {
  const char* folder = std::getenv(kChartsVariable);
  if (folder == nullptr || *folder == '\0') return;
  SavedChart saved = SaveChart(frame, folder);
  if (saved.path.empty() && pendingMessage.empty())
    pendingMessage = "VESKAR: Die Diagramme wurden nicht in \"" + cp437::VisibleText(folder) +
                     "\" gespeichert: " + Reason(saved.error) + ".";
}

std::string TakeChartExportMessage() { return std::exchange(pendingMessage, ""); }

}  // namespace pictures
