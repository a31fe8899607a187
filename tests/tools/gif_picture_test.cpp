/*
 * Writes small GIF files with giflib and checks what the picture loader makes of them. A GifSpec
 * describes the file, GifBytes turns it into bytes, Decode puts these on disk and loads them, and
 * PixelAt reads single pixels of the result. The cases cover colours, interlacing, placement and
 * clipping on the screen, then the failures and the lookup by DOS path. The steps of GifBytes must
 * keep the order of the format: screen, extension, image, rows, close.
 */
#include "picture_viewer/gif_picture.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace {

using picture_viewer::DecodeGifFile;
using picture_viewer::LoadedPicture;
using picture_viewer::LoadFailure;
using picture_viewer::LoadPicture;
using testing_support::WorkDir;

// The defaults describe a 4 by 3 image that fills its screen; a test changes what it is about and
// must supply rows that match width and height.
struct GifSpec {
  int screenWidth = 4;
  int screenHeight = 3;
  std::vector<GifColorType> screenColours = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  int left = 0;
  int top = 0;
  int width = 4;
  int height = 3;
  bool interlaced = false;
  std::vector<GifColorType> imageColours;  // none: the screen's colours apply
  int transparent = NO_TRANSPARENT_COLOR;
  std::vector<std::vector<GifPixelType>> rows;  // in the order they are written
  bool withImage = true;
};

// giflib hands its output to this function in pieces. UserData is the string given to EGifOpen,
// and returning the full count reports the write as successful.
int Append(GifFileType* gif, const GifByteType* bytes, int count) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
  return count;
}

// Takes a copy because giflib wants a pointer to non-const colours. Their number must be a power
// of two, or GifMakeMapObject returns null; no colours at all means no map in the file.
ColorMapObject* MapOf(std::vector<GifColorType> colours) {
  return colours.empty() ? nullptr : GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
}

// The file as giflib writes it, so the fixtures do not depend on the code under test.
std::string GifBytes(const GifSpec& shape) {
  std::string bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, Append, &error);
  // Selects GIF89a, the version that knows the graphics control extension used for transparency.
  EGifSetGifVersion(gif, true);
  ColorMapObject* screenMap = MapOf(shape.screenColours);
  ColorMapObject* imageMap = MapOf(shape.imageColours);
  EGifPutScreenDesc(gif, shape.screenWidth, shape.screenHeight, 8, 0, screenMap);
  // The extension applies to the image that follows it, so it has to be written before the image
  // description.
  if (shape.transparent != NO_TRANSPARENT_COLOR) {
    GraphicsControlBlock control{};
    control.TransparentColor = shape.transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
  }
  if (shape.withImage) {
    EGifPutImageDesc(gif, shape.left, shape.top, shape.width, shape.height, shape.interlaced, imageMap);
    // Each row is copied because EGifPutLine takes a pointer to non-const pixels.
    for (auto row : shape.rows) EGifPutLine(gif, row.data(), static_cast<int>(row.size()));
  }
  // Closing writes the final byte of the file, so bytes is complete only after this call.
  EGifCloseFile(gif, &error);
  // giflib made its own copies of the maps; these remain ours to free, and null is allowed.
  GifFreeMapObject(screenMap);
  GifFreeMapObject(imageMap);
  return bytes;
}

LoadedPicture Decode(const std::string& bytes) {
  WorkDir dir;
  dir.Write("BILD.GIF", bytes);
  return DecodeGifFile("BILD.GIF");
}

std::array<int, 4> PixelAt(const picture_viewer::Picture& p, int x, int y) {
  // Four bytes a pixel, row by row: in a picture 4 wide, pixel (3, 2) starts at (2 * 4 + 3) * 4 =
  // 44.
  const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
  return {px[0], px[1], px[2], px[3]};
}

constexpr std::array<int, 4> kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255};

TEST(GifPicture, DecodesEveryPixelInItsColour) {
  GifSpec shape;
  // No two rows are alike, so swapped rows or mirrored columns would give a wrong colour
  // somewhere.
  shape.rows = {{1, 2, 3, 0}, {0, 1, 2, 3}, {3, 3, 1, 1}};
  LoadedPicture loaded = Decode(GifBytes(shape));
  ASSERT_EQ(loaded.failure, LoadFailure::kNone);
  ASSERT_EQ(loaded.picture.width, 4);
  ASSERT_EQ(loaded.picture.height, 3);
  const std::array<int, 4> colours[] = {kBlack, kRed, kGreen, kBlue};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(PixelAt(loaded.picture, x, y), colours[shape.rows[y][x]]) << x << "," << y;
}

TEST(GifPicture, PutsInterlacedRowsInPlace) {
  GifSpec shape;
  shape.screenWidth = shape.width = 1;
  shape.screenHeight = shape.height = 10;
  shape.interlaced = true;
  // Rows 0 and 8 come first, then 4, then 2 and 6, then the odd rows: each row's pixel is its
  // row number modulo 4.
  for (int row : {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}) shape.rows.push_back({static_cast<GifPixelType>(row % 4)});
  LoadedPicture loaded = Decode(GifBytes(shape));
  ASSERT_EQ(loaded.failure, LoadFailure::kNone);
  const std::array<int, 4> colours[] = {kBlack, kRed, kGreen, kBlue};
  for (int y = 0; y < 10; ++y) EXPECT_EQ(PixelAt(loaded.picture, 0, y), colours[y % 4]) << y;
}

TEST(GifPicture, PlacesTheImageOnItsScreenWithOwnColoursAndTransparency) {
  GifSpec shape;
  shape.screenWidth = shape.screenHeight = 4;
  shape.left = shape.top = 1;
  shape.width = shape.height = 2;
  shape.imageColours = {{10, 20, 30}, {40, 50, 60}};
  shape.transparent = 1;
  // The 2 by 2 image starts at (1, 1), so its second pixel, index 1, lands on (2, 1). There the
  // screen's black must show and not the image's own 40, 50, 60.
  shape.rows = {{0, 1}, {1, 0}};
  LoadedPicture loaded = Decode(GifBytes(shape));
  ASSERT_EQ(loaded.failure, LoadFailure::kNone);
  const std::array<int, 4> own{10, 20, 30, 255};
  EXPECT_EQ(PixelAt(loaded.picture, 1, 1), own);
  EXPECT_EQ(PixelAt(loaded.picture, 2, 2), own);
  EXPECT_EQ(PixelAt(loaded.picture, 2, 1), kBlack) << "transparent";
  EXPECT_EQ(PixelAt(loaded.picture, 0, 0), kBlack) << "not covered";
  EXPECT_EQ(PixelAt(loaded.picture, 3, 3), kBlack) << "not covered";
}

TEST(GifPicture, CutsAnImageThatReachesBeyondItsScreen) {
  GifSpec shape;
  shape.screenWidth = shape.screenHeight = 2;
  shape.left = shape.top = 1;
  shape.width = shape.height = 3;
  // Of the nine pixels just the first, index 2, falls on the 2 by 2 screen, at (1, 1). The others
  // are blue, so a misplaced one would be noticed.
  shape.rows = {{2, 3, 3}, {3, 3, 3}, {3, 3, 3}};
  LoadedPicture loaded = Decode(GifBytes(shape));
  ASSERT_EQ(loaded.failure, LoadFailure::kNone);
  ASSERT_EQ(loaded.picture.rgba.size(), 2u * 2 * 4);
  EXPECT_EQ(PixelAt(loaded.picture, 1, 1), kGreen);
  EXPECT_EQ(PixelAt(loaded.picture, 0, 1), kBlack);

  // An image with no pixel on the screen is no failure; the picture is simply black.
  shape.left = 5;  // wholly right of the screen
  loaded = Decode(GifBytes(shape));
  ASSERT_EQ(loaded.failure, LoadFailure::kNone);
  EXPECT_EQ(PixelAt(loaded.picture, 1, 1), kBlack);
}

// The iterator's own descriptor is counted as well, but equally in both calls, so the comparison
// holds.
int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST(GifPicture, RefusesBrokenFilesAndKeepsNoDescriptor) {
  GifSpec good;
  good.rows = {{1, 2, 3, 0}, {0, 1, 2, 3}, {3, 3, 1, 1}};
  std::string whole = GifBytes(good);
  GifSpec noImage = good;
  noImage.withImage = false;
  GifSpec noColours = good;
  noColours.screenColours.clear();
  // A signature of 6 bytes and a screen description of 7 open the file, so a cut after 9 falls
  // inside the description. Dropping the last 3 bytes takes the file's end mark, the end of the
  // data blocks and one byte of picture data.
  const std::pair<const char*, std::string> broken[] = {
      {"empty", ""},
      {"text", "Dies ist kein Bild.\r\n"},
      {"signature only", "GIF89a"},
      {"cut in the screen description", whole.substr(0, 9)},
      {"cut in the picture data", whole.substr(0, whole.size() - 3)},
      {"no image", GifBytes(noImage)},
      {"no colours", GifBytes(noColours)},
  };
  int before = OpenDescriptors();
  for (const auto& [what, bytes] : broken) EXPECT_EQ(Decode(bytes).failure, LoadFailure::kBroken) << what;
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(GifPicture, RefusesAHugeScreenBeforeReadingFurther) {
  GifSpec shape;
  // One side beyond the limit is enough, and it is reported as too large, not as broken.
  shape.screenWidth = picture_viewer::kMaxPictureSide + 1;
  shape.screenHeight = 2;
  shape.width = shape.height = 1;
  shape.rows = {{1}};
  EXPECT_EQ(Decode(GifBytes(shape)).failure, LoadFailure::kTooLarge);
}

TEST(GifPicture, FindsThePictureOfADosPathInAnyCase) {
  GifSpec shape;
  shape.rows = {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}};
  WorkDir dir;
  // Folder and file mix their cases unlike either path asked for below, so each part of the path
  // must be matched without regard to case.
  dir.Write("Bilder/autoren/Eckhoff.gif", GifBytes(shape));
  LoadedPicture loaded = LoadPicture("BILDER\\AUTOREN\\ECKHOFF.GIF");
  ASSERT_EQ(loaded.failure, LoadFailure::kNone);
  EXPECT_EQ(PixelAt(loaded.picture, 3, 2), kBlue);
  EXPECT_EQ(LoadPicture("bilder\\Autoren\\eckhoff.GIF").failure, LoadFailure::kNone);
  EXPECT_EQ(LoadPicture("BILDER\\AUTOREN\\NIEMAND.GIF").failure, LoadFailure::kMissing);
  // A missing folder counts as a missing picture, with no failure code of its own.
  EXPECT_EQ(LoadPicture("FEHLT\\ECKHOFF.GIF").failure, LoadFailure::kMissing);
  EXPECT_EQ(LoadPicture("BILDER\\AUTOREN").failure, LoadFailure::kUnreadable) << "a folder";
}

}  // namespace
