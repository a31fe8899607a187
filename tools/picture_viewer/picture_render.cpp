/*
 * Turns an RGBA picture into one string of terminal bytes with libchafa. RenderPicture sets up a
 * configuration from the placement, cell size and output, draws the pixels on a canvas made from
 * it, and prints that for the detected terminal. Character art is then split and positioned row by
 * row, while kitty and sixel data follow a single cursor move.
 */
#include "picture_render.h"

#include <chafa.h>

#include <memory>

namespace picture_viewer {
namespace {

// One deleter serves all the library's handles: the pointer type selects the overload, so each
// object gets its own release call.
struct ChafaUnref {
  void operator()(ChafaCanvasConfig* config) const { chafa_canvas_config_unref(config); }
  void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
  void operator()(ChafaSymbolMap* symbols) const { chafa_symbol_map_unref(symbols); }
  void operator()(ChafaTermInfo* info) const { chafa_term_info_unref(info); }
  // TRUE frees the character data along with the GString, so the text must be copied out before
  // the handle goes.
  void operator()(GString* text) const { g_string_free(text, TRUE); }
};
template <typename T>
using ChafaPtr = std::unique_ptr<T, ChafaUnref>;

ChafaPixelMode PixelMode(Output output) {
  switch (output) {
    case Output::kKitty: return CHAFA_PIXEL_MODE_KITTY;
    case Output::kSixel: return CHAFA_PIXEL_MODE_SIXELS;
    default: return CHAFA_PIXEL_MODE_SYMBOLS;
  }
}

ChafaCanvasMode CanvasMode(Output output) {
  switch (output) {
    case Output::kArt240: return CHAFA_CANVAS_MODE_INDEXED_240;
    case Output::kArt16: return CHAFA_CANVAS_MODE_INDEXED_16;
    case Output::kArtPlain: return CHAFA_CANVAS_MODE_FGBG;
    // Kitty and sixel graphics take true colour as well as direct-colour art.
    default: return CHAFA_CANVAS_MODE_TRUECOLOR;
  }
}

// Block and line characters that every terminal font has, one cell wide.
ChafaPtr<ChafaSymbolMap> ArtSymbols() {
  ChafaPtr<ChafaSymbolMap> symbols(chafa_symbol_map_new());
  chafa_symbol_map_add_by_tags(symbols.get(),
                               static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                                            CHAFA_SYMBOL_TAG_SPACE));
  // Removal comes after the addition, since the tags added above can also cover wide or badly
  // rendered symbols.
  chafa_symbol_map_remove_by_tags(symbols.get(),
                                  static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_BAD));
  return symbols;
}

// The escape sequence takes the row before the column, both counted from 1 as in Placement.
std::string MoveTo(int column, int row) {
  return "\033[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Art comes as rows split by line feeds; each row is put in place, so none wraps or scrolls.
std::string PlaceRows(const std::string& art, const Placement& place) {
  std::string placed;
  std::size_t start = 0;
  // With "ab\ncd" at column 3, row 2, "ab" goes to row 2 and "cd" to row 3; start is then 6, past
  // the size of 5, and the loop ends.
  for (int row = place.row; start <= art.size(); ++row) {
    std::size_t end = art.find('\n', start);
    if (end == std::string::npos) end = art.size();
    placed += MoveTo(place.column, row) + art.substr(start, end - start);
    start = end + 1;
  }
  return placed;
}

}  // namespace

std::string RenderPicture(const Picture& picture, const Placement& place, const Window& window, Output output,
                          char** environment) {
  ChafaPtr<ChafaCanvasConfig> config(chafa_canvas_config_new());
  chafa_canvas_config_set_geometry(config.get(), place.columns, place.rows);
  // An unknown cell size is 0 and is not passed on, which leaves libchafa its default cell shape.
  if (window.cellWidth > 0 && window.cellHeight > 0)
    chafa_canvas_config_set_cell_geometry(config.get(), window.cellWidth, window.cellHeight);
  chafa_canvas_config_set_pixel_mode(config.get(), PixelMode(output));
  chafa_canvas_config_set_canvas_mode(config.get(), CanvasMode(output));
  ChafaPtr<ChafaSymbolMap> symbols = ArtSymbols();
  chafa_canvas_config_set_symbol_map(config.get(), symbols.get());

  ChafaPtr<ChafaCanvas> canvas(chafa_canvas_new(config.get()));
  // The last argument is the bytes in one row: the pixels lie without padding, four bytes each.
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, picture.rgba.data(),
                               picture.width, picture.height, picture.width * 4);
  ChafaPtr<ChafaTermInfo> info(chafa_term_db_detect(chafa_term_db_get_default(), environment));
  ChafaPtr<GString> printed(chafa_canvas_print(canvas.get(), info.get()));
  // The length is given explicitly, so the copy does not depend on a terminating zero.
  std::string bytes(printed->str, printed->len);
  if (PixelMode(output) == CHAFA_PIXEL_MODE_SYMBOLS) return PlaceRows(bytes, place) + "\033[0m";
  return MoveTo(place.column, place.row) + bytes;
}

}  // namespace picture_viewer
