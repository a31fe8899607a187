/*
 * Turns a canvas into a GIF with one image through giflib. WriteGif opens the file and closes it
 * again, also after a failure; WriteImage sends the screen description with the palette, then the
 * image description, then the rows from top to bottom, the order giflib expects.
 */
#include "gif_writer.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

namespace picture_maker {
namespace {

// Smallest bit count, at least 1, whose power of two holds the colours: 5 colours give 3 bits, 17
// give 5.
int BitsFor(std::size_t colours) {
  int bits = 1;
  while ((std::size_t{1} << bits) < colours) ++bits;
  return bits;
}

bool WriteImage(GifFileType* gif, const Canvas& canvas) {
  int bits = BitsFor(canvas.Palette().size());
  // A GIF colour table has a power of two entries, so the spare ones stay black.
  std::vector<GifColorType> colours(std::size_t{1} << bits, GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < canvas.Palette().size(); ++i)
    colours[i] = {canvas.Palette()[i].r, canvas.Palette()[i].g, canvas.Palette()[i].b};
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  if (map == nullptr) return false;
  bool written = EGifPutScreenDesc(gif, canvas.Width(), canvas.Height(), bits, 0, map) == GIF_OK &&
                 EGifPutImageDesc(gif, 0, 0, canvas.Width(), canvas.Height(), false, nullptr) == GIF_OK;
  GifFreeMapObject(map);
  std::vector<GifPixelType> line(static_cast<std::size_t>(canvas.Width()));
  for (int y = 0; written && y < canvas.Height(); ++y) {
    const std::uint8_t* row = &canvas.Pixels()[static_cast<std::size_t>(y) * canvas.Width()];
    line.assign(row, row + canvas.Width());
    written = EGifPutLine(gif, line.data(), canvas.Width()) == GIF_OK;
  }
  return written;
}

}  // namespace

bool WriteGif(const std::string& path, const Canvas& canvas) {
  // Opened here rather than by giflib, which would make the file readable by its owner only.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  int error = 0;
  GifFileType* gif = EGifOpenFileHandle(fd, &error);
  if (gif == nullptr) {
    close(fd);
    return false;
  }
  bool written = WriteImage(gif, canvas);
  // The close stands first so that it also runs after a failed write.
  return EGifCloseFile(gif, &error) == GIF_OK && written;
}

}  // namespace picture_maker
