/*
 * Saves drawn frames as PNG files, reads them back with libpng and compares the pixels. Beyond
 * that the tests cover file names, the reason given for each kind of failure, and that a failed
 * save leaves no file behind. The last one goes through the environment variable that names the
 * folder and the message kept for later. They need a folder of their own, since they count the
 * files in it.
 */
#include "pictures/chart_export.h"

#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "machine/graphics_frame.h"
#include "support/fixtures.h"
#include "support/tmpfs.h"

namespace {

using machine::GraphicsFrame;
using pictures::SaveChart;
using testing_support::Tmpfs;
using testing_support::WorkDir;

namespace fs = std::filesystem;

// Every colour in a band of its own, and a few single pixels.
GraphicsFrame Sample() {
  GraphicsFrame frame;
  // Sixteen bands of 40 pixels fill the width of 640; colour 6 covers columns 240 to 279.
  for (int colour = 0; colour < 16; ++colour) frame.FillRect(colour * 40, 0, colour * 40 + 39, 29, colour);
  // Pixels in the two lower corners show up a picture that is cut off, shifted or mirrored.
  frame.Plot(0, 479, 15);
  frame.Plot(639, 479, 9);
  frame.Line(0, 100, 639, 300, 14);
  return frame;
}

struct Decoded {
  bool ok = false;
  png_uint_32 width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

// On failure ok stays false. A row stride of 0 means rows without padding, so the bytes can be
// compared directly with RgbPixels.
Decoded Decode(const std::string& path) {
  Decoded decoded;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return decoded;
  image.format = PNG_FORMAT_RGB;
  decoded.width = image.width;
  decoded.height = image.height;
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  decoded.ok = png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr) != 0;
  return decoded;
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(ChartExport, ThePngHoldsTheFramePixelForPixel) {
  WorkDir dir;
  GraphicsFrame frame = Sample();
  std::string path = SaveChart(frame, dir.Path()).path;
  ASSERT_FALSE(path.empty());
  Decoded decoded = Decode(path);
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.width, 640u);
  EXPECT_EQ(decoded.height, 480u);
  EXPECT_EQ(decoded.rgb, frame.RgbPixels());
  // Byte 3 * 6 * 40 = 720 is the red of pixel 240 in the top row, the first one of colour 6; green
  // follows it.
  EXPECT_EQ(frame.RgbPixels()[3 * 6 * 40], 0xAA) << "colour 6 is brown: red AA";
  EXPECT_EQ(frame.RgbPixels()[3 * 6 * 40 + 1], 0x55) << "green 55";
}

TEST(ChartExport, SuccessiveChartsGetNamesOfTheirOwn) {
  WorkDir dir;
  std::string first = SaveChart(Sample(), dir.Path()).path;
  // An empty frame, so that overwriting the first file would change its pixels.
  std::string second = SaveChart(GraphicsFrame{}, dir.Path()).path;
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  std::regex pattern(R"(chart-\d{8}-\d{6}-\d+\.png)");
  EXPECT_TRUE(std::regex_match(fs::path(first).filename().string(), pattern)) << first;
  EXPECT_TRUE(std::regex_match(fs::path(second).filename().string(), pattern)) << second;
  EXPECT_EQ(FilesIn(dir.Path()).size(), 2u);
  EXPECT_EQ(Decode(first).rgb, Sample().RgbPixels()) << "the first is not overwritten";
}

TEST(ChartExport, AFolderThatCannotTakeItGivesNoPathButTheReason) {
  WorkDir dir;
  dir.Write("plain-file", "x");
  // Relative names work here because the test runs inside its work folder; the listing below finds
  // "locked" there.
  fs::create_directory("locked");
  chmod("locked", 0555);
  struct Case {
    std::string folder;
    int error;
  } cases[] = {{dir.Path() + "/missing", ENOENT}, {dir.Path() + "/plain-file", ENOTDIR}, {"locked", EACCES}};
  for (const Case& c : cases) {
    if (c.error == EACCES && geteuid() == 0) continue;  // root writes anywhere
    pictures::SavedChart saved = SaveChart(Sample(), c.folder);
    EXPECT_EQ(saved.path, "") << c.folder;
    EXPECT_EQ(saved.error, c.error) << c.folder;
  }
  // Only what the test made itself is left, so no failed save created a folder or a file.
  EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"locked", "plain-file"}));
  EXPECT_TRUE(FilesIn("locked").empty());
}

TEST(ChartExport, AFullOrReadOnlyDiskGivesItsReasonAndLeavesNothing) {
  WorkDir dir;
  Tmpfs disk("DISK", "4k");
  if (!disk.Mounted()) GTEST_SKIP() << "needs the right to mount a tmpfs";
  // The disk holds 4 kB and this file takes it up, so there is no room for the picture's data.
  dir.Write("DISK/fill", std::string(4096, 'x'));
  pictures::SavedChart full = SaveChart(Sample(), "DISK");
  EXPECT_EQ(full.path, "");
  EXPECT_EQ(full.error, ENOSPC);
  EXPECT_EQ(FilesIn("DISK"), std::set<std::string>{"fill"});
  ASSERT_TRUE(disk.MakeReadOnly());
  EXPECT_EQ(SaveChart(Sample(), "DISK").error, EROFS);
}

TEST(ChartExport, AWriteThatFailsHalfwayLeavesNothingBehind) {
  WorkDir dir;
  // The file size limit holds for a whole process, so a child takes it and reports by its exit
  // code.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal would end the child at the limit; ignored, the write fails with EFBIG
    // instead.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {
      // Enough for the start of a PNG but not for the whole picture, so the failure comes after
      // the file was begun.
      200, 200
    };
    setrlimit(RLIMIT_FSIZE, &limit);
    pictures::SavedChart saved = SaveChart(Sample(), dir.Path());
    // _exit runs no destructors, so the work folder stays for the parent to look into.
    _exit(saved.path.empty() && saved.error == EFBIG ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a short write is a failure, for its reason";
  EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

TEST(ChartExport, TheVariableNamesTheFolderAndAFailureIsToldOnceWithFolderAndReason) {
  WorkDir dir;
  const char* before = std::getenv(pictures::kChartsVariable);
  // Copied, because setenv may make the pointer from getenv invalid.
  std::string saved = before ? before : "";
  setenv(pictures::kChartsVariable, dir.Path().c_str(), 1);
  pictures::ExportChart(Sample());
  EXPECT_EQ(FilesIn(dir.Path()).size(), 1u);
  EXPECT_EQ(pictures::TakeChartExportMessage(), "") << "nothing to tell";
  std::string missing = dir.Path() + "/missing";
  setenv(pictures::kChartsVariable, missing.c_str(), 1);
  pictures::ExportChart(Sample());
  // A second failure in another folder before the message is taken: the message must still name
  // the first one.
  setenv(pictures::kChartsVariable, (dir.Path() + "/other").c_str(), 1);
  pictures::ExportChart(Sample());
  // Without the variable nothing is exported, so the count stays at 1.
  unsetenv(pictures::kChartsVariable);
  pictures::ExportChart(Sample());
  EXPECT_EQ(FilesIn(dir.Path()).size(), 1u);
  EXPECT_EQ(pictures::TakeChartExportMessage(), "VESKAR: Die Diagramme wurden nicht in \"" + missing +
                                                    "\" gespeichert: den Ordner gibt es nicht.");
  EXPECT_EQ(pictures::TakeChartExportMessage(), "") << "told once";
  // The variable is already unset at this point, so only an earlier value needs putting back.
  if (before) setenv(pictures::kChartsVariable, saved.c_str(), 1);
}

}  // namespace
