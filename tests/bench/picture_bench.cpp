// The opening picture as the viewer makes it for an 80x25 terminal of 256 colours without
// pixels: the GIF decoded, then drawn as character art on black.
#include <benchmark/benchmark.h>

#include <string>

#include "picture_viewer/gif_picture.h"
#include "picture_viewer/picture_layout.h"
#include "pictures/terminal_graphics.h"

namespace {

const std::string kOpeningPicture = std::string(VESKAR_SOURCE_DIR) + "/data/BILDER/VESKAR.GIF";

void BM_DecodeOpeningPicture(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(picture_viewer::DecodeGifFile(kOpeningPicture));
}

void BM_OpeningPictureAsArt(benchmark::State& state) {
  const picture_viewer::Picture picture = picture_viewer::DecodeGifFile(kOpeningPicture).picture;
  pictures::PictureTerminal terminal{pictures::PictureKind::CharacterArt, pictures::ArtColours::Indexed240};
  pictures::TerminalWindow window;
  pictures::CellArea area = picture_viewer::PlacePicture(pictures::CountedWindow(terminal.kind, window),
                                                         picture.width, picture.height, false);
  for (auto _ : state) benchmark::DoNotOptimize(pictures::PictureOnBlack(picture, area, window, terminal));
}

BENCHMARK(BM_DecodeOpeningPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningPictureAsArt)->Unit(benchmark::kMillisecond);

}  // namespace
