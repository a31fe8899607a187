/*
 * Decodes the first image of a GIF file into an opaque RGBA picture of the logical screen's size.
 * DecodeGifFile opens and checks the file, then DecodeGif walks its records: extensions may set
 * the transparent index, and the first image is drawn and ends the walk. The records must be read
 * in file order, because giflib keeps its place in the stream. Failures come back as a reason with
 * an empty picture, so a half-drawn one is never handed out.
 */
#include "picture_viewer/gif_picture.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "dos/dos_files.h"

namespace picture_viewer {
namespace {

// Lets the handle close the file on each way out; the null argument drops the error of closing.
struct CloseGif {
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, CloseGif>;

LoadedPicture Failed(LoadFailure failure) { return LoadedPicture{failure, {}}; }

// Interlaced images send every 8th row first, then fill in the rows between.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> order;
  if (!interlaced) {
    for (int row = 0; row < height; ++row) order.push_back(row);
    return order;
  }
  const int starts[] = {0, 4, 2, 1};
  const int steps[] = {8, 8, 4, 2};
  // For a height of 10 the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9.
  for (int pass = 0; pass < 4; ++pass)
    for (int row = starts[pass]; row < height; row += steps[pass]) order.push_back(row);
  return order;
}

// The transparent index a graphic control extension names; other extensions are skipped.
bool ReadExtension(GifFileType* gif, int& transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
    GraphicsControlBlock control{};
    // The block's first byte is its length, and the data follows. If the conversion fails, the
    // index found earlier stays.
    if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent = control.TransparentColor;
  }
  // The remaining sub-blocks have to be read up to the null block, or the next record would be
  // looked for in the middle of this one.
  while (block != nullptr)
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  return true;
}

// The colour of each index, opaque; none for the transparent index and those past the map.
struct Palette {
  std::array<std::array<std::uint8_t, 4>, 256> colour{};
  std::array<bool, 256> drawn{};
};

Palette PaletteOf(const ColorMapObject& colours, int transparent) {
  Palette palette;
  for (int i = 0; i < colours.ColorCount && i < 256; ++i) {
    const GifColorType& c = colours.Colors[i];
    palette.colour[static_cast<std::size_t>(i)] = {c.Red, c.Green, c.Blue, 255};
    // With no transparent colour the index is -1, which equals no i, so the whole map is drawn.
    palette.drawn[static_cast<std::size_t>(i)] = i != transparent;
  }
  return palette;
}

// Draws the image just described onto the picture, clipped to the logical screen.
bool ReadImage(GifFileType* gif, int transparent, Picture& picture) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
  const GifImageDesc& image = gif->Image;
  // The image's own colour map goes before the one for the whole file; with neither, the indices
  // have no colours and the file counts as broken.
  const ColorMapObject* colours = image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap;
  if (colours == nullptr) return false;
  if (image.Width <= 0 || image.Height <= 0) return true;
  const Palette palette = PaletteOf(*colours, transparent);
  const int width = image.Width, left = image.Left, top = image.Top;
  // The columns that fall inside the picture: an image 100 wide at left 300 in a picture 320 wide
  // shows 20. At left 400 the difference is negative and becomes 0.
  const int shown = std::clamp(picture.width - left, 0, width);
  std::vector<GifPixelType> line(static_cast<std::size_t>(width));
  for (int row : RowOrder(image.Height, image.Interlace)) {
    // Rows outside the picture are decoded too, since the lines come one after another from the
    // compressed stream.
    if (DGifGetLine(gif, line.data(), width) == GIF_ERROR) return false;
    // This check must stand before the pixel address is formed, which would otherwise lie outside
    // the row or the buffer.
    if (top + row >= picture.height || shown == 0) continue;
    std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(top + row) * picture.width + left) * 4];
    for (int column = 0; column < shown; ++column, pixel += 4) {
      // The index is one byte, so it stays within the 256 entries; one past the map's end is not
      // drawn.
      GifPixelType index = line[static_cast<std::size_t>(column)];
      if (palette.drawn[index]) std::memcpy(pixel, palette.colour[index].data(), 4);
    }
  }
  return true;
}

LoadedPicture DecodeGif(GifFileType* gif) {
  LoadedPicture loaded;
  Picture& picture = loaded.picture;
  picture.width = gif->SWidth;
  picture.height = gif->SHeight;
  if (picture.width <= 0 || picture.height <= 0) return Failed(LoadFailure::kBroken);
  // The limit is checked before the buffer is sized from the file's own numbers.
  if (picture.width > kMaxPictureSide || picture.height > kMaxPictureSide)
    return Failed(LoadFailure::kTooLarge);
  picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 0);
  // The picture starts as opaque black, which remains wherever the image is transparent or does
  // not reach.
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) return Failed(LoadFailure::kBroken);
    if (record == IMAGE_DESC_RECORD_TYPE) {
      if (!ReadImage(gif, transparent, picture)) return Failed(LoadFailure::kBroken);
      // Later images, such as an animation's further frames, are not read.
      return loaded;
    }
    // The end record also lands here, so a file that ends before its first image is broken.
    if (record != EXTENSION_RECORD_TYPE || !ReadExtension(gif, transparent))
      return Failed(LoadFailure::kBroken);
  }
}

}  // namespace

LoadedPicture DecodeGifFile(const std::string& hostPath) {
  int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return Failed(errno == ENOENT || errno == ENOTDIR ? LoadFailure::kMissing : LoadFailure::kUnreadable);
  struct stat st {};
  // A directory can be opened for reading as well, so only a regular file goes on; until giflib
  // takes the descriptor it has to be closed here.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Failed(LoadFailure::kUnreadable);
  }
  // giflib owns the descriptor from here on, also when it refuses the file.
  GifHandle gif(DGifOpenFileHandle(fd, nullptr));
  if (!gif) return Failed(LoadFailure::kBroken);
  return DecodeGif(gif.get());
}

LoadedPicture LoadPicture(std::string_view dosPath) { return DecodeGifFile(dos::HostPath(dosPath)); }

}  // namespace picture_viewer
