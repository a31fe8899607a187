/*
 * Turns a graphics frame into the bytes that show it on a terminal, using Chafa. The environment
 * decides between Kitty images, sixels and character art, and the window's size decides how large
 * the canvas may be. FramePicture joins these steps and centres the result; it returns the bytes
 * and leaves writing them to the caller. The kind is detected afresh on each call, so
 * PictureRemoval matches an earlier picture only when given the same environment.
 */
#include "platform/terminal_graphics.h"

#include <chafa.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Most terminal fonts; used when the terminal does not give its cell size.
constexpr int kUsualCellWidth = 8;
constexpr int kUsualCellHeight = 16;

// The cursor and attributes are saved around the picture, so whoever draws text afterwards
// finds them where it left them.
constexpr const char kSaveAndClear[] = "\0337\033[0m\033[H\033[2J";
constexpr const char kRestore[] = "\033[0m\0338";
// Kitty's delete action without further keys removes all images visible on the screen.
constexpr const char kDeleteKittyImages[] = "\033_Ga=d\033\\";

// The comparison includes the equals sign, so TMUX_PANE alone does not count. A null environment
// gives false.
bool InsideTmux(char** environment) {
  for (char** entry = environment; entry != nullptr && *entry != nullptr; ++entry)
    if (std::strncmp(*entry, "TMUX=", 5) == 0) return true;
  return false;
}

// Owns one reference to Chafa's terminal description. Copying is forbidden because two destructors
// would release the same reference.
struct Terminal {
  explicit Terminal(char** environment)
      : info(chafa_term_db_detect(chafa_term_db_get_default(), environment)) {}
  ~Terminal() { chafa_term_info_unref(info); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  bool Has(ChafaTermSeq seq) const { return chafa_term_info_have_seq(info, seq); }
  ChafaTermInfo* info;
};

// The order matters: tmux rules out pixel pictures whatever Chafa detects, and a terminal with
// both protocols gets Kitty.
PictureKind KindOf(const Terminal& terminal, char** environment) {
  if (InsideTmux(environment)) return PictureKind::CharacterArt;
  if (terminal.Has(CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) return PictureKind::Kitty;
  if (terminal.Has(CHAFA_TERM_SEQ_BEGIN_SIXELS)) return PictureKind::Sixels;
  return PictureKind::CharacterArt;
}

// Pixel pictures take true colour regardless of the text colours; character art falls back from
// direct colour to 256 and then to 16.
ChafaCanvasMode ColoursOf(const Terminal& terminal, PictureKind kind) {
  if (kind != PictureKind::CharacterArt || terminal.Has(CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT))
    return CHAFA_CANVAS_MODE_TRUECOLOR;
  if (terminal.Has(CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) return CHAFA_CANVAS_MODE_INDEXED_240;
  return CHAFA_CANVAS_MODE_INDEXED_16;
}

ChafaPixelMode PixelModeOf(PictureKind kind) {
  switch (kind) {
    case PictureKind::Kitty: return CHAFA_PIXEL_MODE_KITTY;
    case PictureKind::Sixels: return CHAFA_PIXEL_MODE_SIXELS;
    default: return CHAFA_PIXEL_MODE_SYMBOLS;
  }
}

// The canvas in cells: the frame's shape, as large as fits. A picture of pixels keeps off the
// last row, where a terminal may scroll the screen after it.
void FitCanvas(const TerminalWindow& window, PictureKind kind, int cellWidth, int cellHeight, int& columns,
               int& rows) {
  columns = std::max(window.columns, 1);
  rows = std::max(kind == PictureKind::CharacterArt ? window.rows : window.rows - 1, 1);
  // Columns and rows go in as limits and come out as the fitted size. The ratio is cell width to
  // height, 0.5 for 8 by 16. TRUE lets a small frame grow, FALSE forbids distorting it.
  chafa_calc_canvas_geometry(kFrameWidth, kFrameHeight, &columns, &rows,
                             static_cast<float>(cellWidth) / static_cast<float>(cellHeight), TRUE, FALSE);
}

std::string CursorTo(int row, int column) {
  return "\033[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Chafa ends each row of character art with a line feed; the terminal runs without a carriage
// return on it, so each row is placed on its own.
std::string Placed(const std::string& printed, int top, int left) {
  // With top 3 and left 5, two rows "ab" and "cd" become a move to 3;5, "ab", a move to 4;5, "cd".
  // The text after the last line feed, even when empty, still gets its move before the loop
  // returns.
  std::string placed;
  std::size_t start = 0;
  for (int row = top;; ++row) {
    std::size_t end = printed.find('\n', start);
    placed += CursorTo(row, left) + printed.substr(start, end == std::string::npos ? end : end - start);
    if (end == std::string::npos) return placed;
    start = end + 1;
  }
}

std::string Print(const GraphicsFrame& frame, const Terminal& terminal, ChafaCanvasConfig* config) {
  ChafaCanvas* canvas = chafa_canvas_new(config);
  std::vector<std::uint8_t> rgb = frame.RgbPixels();
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), kFrameWidth, kFrameHeight,
                               kFrameWidth * 3);
  GString* printed = chafa_canvas_print(canvas, terminal.info);
  // Copied by length before g_string_free, which releases the characters along with the GString.
  std::string bytes(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
  return bytes;
}

}  // namespace

TerminalWindow MeasureTerminal() {
  TerminalWindow window;
  struct winsize size {};
  // Without a terminal, or with a size of zero, the window keeps its default values. The zero test
  // also guards the divisions below.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return window;
  window.columns = size.ws_col;
  window.rows = size.ws_row;
  // Whole pixels per cell: 1283 pixels over 160 columns give 8. A terminal that reports no pixel
  // size gives 0, which FramePicture takes as unknown.
  window.cellWidth = size.ws_xpixel / size.ws_col;
  window.cellHeight = size.ws_ypixel / size.ws_row;
  return window;
}

PictureKind DetectPictureKind(char** environment) { return KindOf(Terminal(environment), environment); }

std::string FramePicture(const GraphicsFrame& frame, const TerminalWindow& window, char** environment) {
  Terminal terminal(environment);
  PictureKind kind = KindOf(terminal, environment);
  // Both measures must be known; otherwise the usual pair replaces them together, so the ratio
  // never mixes a measured side with an assumed one.
  bool known = window.cellWidth > 0 && window.cellHeight > 0;
  int cellWidth = known ? window.cellWidth : kUsualCellWidth;
  int cellHeight = known ? window.cellHeight : kUsualCellHeight;
  int columns = 0, rows = 0;
  FitCanvas(window, kind, cellWidth, cellHeight, columns, rows);

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_cell_geometry(config, cellWidth, cellHeight);
  chafa_canvas_config_set_pixel_mode(config, PixelModeOf(kind));
  chafa_canvas_config_set_canvas_mode(config, ColoursOf(terminal, kind));
  // Chafa's preprocessing would alter the frame's colours to suit small palettes.
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  std::string printed = Print(frame, terminal, config);
  chafa_canvas_config_unref(config);

  // Half the free space goes before the picture, and terminal positions count from 1: 60 columns
  // in a window of 80 start at column 11.
  int top = 1 + (window.rows - rows) / 2, left = 1 + (window.columns - columns) / 2;
  top = std::max(top, 1);
  left = std::max(left, 1);
  // A pixel picture is a single block and needs one cursor move, whereas character art needs one
  // for each row.
  std::string placed =
      kind == PictureKind::CharacterArt ? Placed(printed, top, left) : CursorTo(top, left) + printed;
  return kSaveAndClear + placed + kRestore;
}

// Kinds other than Kitty get an empty string, so the caller can write the result without checking
// the kind.
std::string PictureRemoval(char** environment) {
  return DetectPictureKind(environment) == PictureKind::Kitty ? kDeleteKittyImages : "";
}

}  // namespace platform
