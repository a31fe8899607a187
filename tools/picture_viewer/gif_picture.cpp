/*
 * Loads a GIF from disk and turns its first image into an opaque RGBA picture the size of the
 * logical screen. LoadPicture maps the DOS path to a host path, DecodeGifFile opens and checks the
 * file, and DecodeGif walks the records in stream order until one image is drawn. A transparent
 * index met in an extension on the way is carried into ReadImage.
 */
#include "gif_picture.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "dos/dos_files.h"

namespace picture_viewer {
namespace {

struct CloseGif {
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, CloseGif>;

LoadedPicture Failed(LoadFailure failure) { return LoadedPicture{failure, {}}; }

// Interlaced images send every 8th row first, then fill in the rows between.
std::vector<int> RowOrder(int height, bool interlaced) {
  // For height 10 the interlaced order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
  std::vector<int> order;
  if (!interlaced) {
    for (int row = 0; row < height; ++row) order.push_back(row);
    return order;
  }
  const int starts[] = {0, 4, 2, 1};
  const int steps[] = {8, 8, 4, 2};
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
    if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent = control.TransparentColor;
  }
  // The remaining sub-blocks have to be read off, or the next record would be looked for in the
  // middle of this extension.
  while (block != nullptr)
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  return true;
}

// Draws the image just described onto the picture, clipped to the logical screen.
bool ReadImage(GifFileType* gif, int transparent, Picture& picture) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
  const GifImageDesc& image = gif->Image;
  const ColorMapObject* colours = image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap;
  if (colours == nullptr) return false;
  if (image.Width <= 0 || image.Height <= 0) return true;
  std::vector<GifPixelType> line(static_cast<std::size_t>(image.Width));
  for (int row : RowOrder(image.Height, image.Interlace)) {
    // A row is decoded even when it falls below the picture, because the compressed data can only
    // be read in sequence.
    if (DGifGetLine(gif, line.data(), image.Width) == GIF_ERROR) return false;
    int y = image.Top + row;
    if (y >= picture.height) continue;
    for (int column = 0; column < image.Width; ++column) {
      int x = image.Left + column;
      int index = line[static_cast<std::size_t>(column)];
      // Skipped pixels keep the opaque black that DecodeGif filled in. The colour count check
      // keeps a stray index from reading past the table.
      if (x >= picture.width || index == transparent || index >= colours->ColorCount) continue;
      // In a picture 320 wide, x 5 and y 2 give byte (2 * 320 + 5) * 4 = 2580.
      std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      pixel[0] = colours->Colors[index].Red;
      pixel[1] = colours->Colors[index].Green;
      pixel[2] = colours->Colors[index].Blue;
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
  if (picture.width > kMaxPictureSide || picture.height > kMaxPictureSide)
    return Failed(LoadFailure::kTooLarge);
  picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 0);
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  // This value is negative, so until an extension names an index no pixel counts as transparent.
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) return Failed(LoadFailure::kBroken);
    // The first image ends the walk, so later frames are not read. A file that ends before any
    // image is broken.
    if (record == IMAGE_DESC_RECORD_TYPE)
      return ReadImage(gif, transparent, picture) ? loaded : Failed(LoadFailure::kBroken);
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
  // A directory can be opened for reading too, so the type is checked here, while the descriptor
  // must still be closed by hand.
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
