#include "pictures/terminal_graphics.h"

#include <chafa.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <new>
#include <string_view>
#include <vector>

#include "cp437/cp437.h"
#include "graphics/bitmap_font.h"
#include "machine/environment_value.h"
#include "pictures/frame_cells.h"
#include "pictures/frame_sixels.h"
#include "pictures/kitty_image.h"
#include "pictures/tmux_pane.h"
#include "terminal/terminal_input.h"
#include "terminal/terminal_query.h"

extern char** environ;

namespace pictures {
namespace {

// Character art counts a cell as one of a VGA text screen.
constexpr int kArtCellWidth = 8;
constexpr int kArtCellHeight = 16;
// How hard libchafa looks for each cell's symbol: a low one keeps the opening picture within a
// few milliseconds on the one thread, and the charts' flat colours lose nothing by it.
constexpr float kArtWorkFactor = 0.1F;

// The host's cursor and attributes are saved around a frame, so that ncurses finds them where it
// left them. (A picture viewer hides the cursor: some terminals save that with the cursor.)
constexpr char kSave[] = "\0337";
constexpr char kReset[] = "\033[0m";
constexpr char kClear[] = "\033[H\033[2J";
constexpr char kRestore[] = "\0338";
constexpr char kDeleteKittyImages[] = "\033_Ga=d\033\\";

bool InMultiplexer(char** environment) {
  std::string_view term = machine::EnvironmentValue(environment, "TERM");
  return !machine::EnvironmentValue(environment, "TMUX").empty() || term.starts_with("tmux") ||
         term.starts_with("screen");
}

// GLib ends a failed allocation of its own (in libchafa too) with a trap or an abort; it ends
// the program as one of ours does, through the new handler, with the terminal given back.
GLogWriterOutput WriteLibraryLog(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  if ((level & G_LOG_LEVEL_ERROR) != 0)
    if (std::new_handler handler = std::get_new_handler()) handler();
  return g_log_writer_default(level, fields, count, data);
}

// libchafa's thread pool stays off: a pool that cannot start a thread waits for good, and one
// picture converts fast enough on the program's own thread.
void UseLibrariesSafely() {
  static bool done = false;
  if (done) return;
  done = true;
  chafa_set_n_threads(1);
  g_log_set_writer_func(WriteLibraryLog, nullptr, nullptr);
}

struct TermInfo {
  explicit TermInfo(char** environment)
      : info((UseLibrariesSafely(), chafa_term_db_detect(chafa_term_db_get_default(), environment))) {}
  ~TermInfo() { chafa_term_info_unref(info); }
  TermInfo(const TermInfo&) = delete;
  TermInfo& operator=(const TermInfo&) = delete;
  bool Has(ChafaTermSeq seq) const { return chafa_term_info_have_seq(info, seq); }
  ChafaTermInfo* info;
};

ArtColours ColoursOf(const TermInfo& term) {
  if (term.Has(CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) return ArtColours::Direct;
  if (term.Has(CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) return ArtColours::Indexed240;
  if (term.Has(CHAFA_TERM_SEQ_SET_COLOR_FGBG_16)) return ArtColours::Indexed16;
  return ArtColours::None;
}

PictureKind KindOf(const TermInfo& term) {
  if (term.Has(CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) return PictureKind::Kitty;
  if (term.Has(CHAFA_TERM_SEQ_BEGIN_SIXELS)) return PictureKind::Sixels;
  return PictureKind::CharacterArt;
}

int Number(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// "kitty", "sixel" or "art", then for tmux ",tmux,<top>,<left>"; false for anything else.
bool ReadKept(std::string_view kept, PictureTerminal& terminal) {
  std::vector<std::string_view> fields;
  for (std::size_t end = 0; !kept.empty(); kept.remove_prefix(std::min(end + 1, kept.size()))) {
    end = kept.find(',');
    fields.push_back(kept.substr(0, end));
    if (end == std::string_view::npos) break;
  }
  if (fields.size() != 1 && !(fields.size() == 4 && fields[1] == "tmux")) return false;
  if (fields[0] == "kitty")
    terminal.kind = PictureKind::Kitty;
  else if (fields[0] == "sixel")
    terminal.kind = PictureKind::Sixels;
  else if (fields[0] != "art")
    return false;
  terminal.throughTmux = fields.size() == 4;
  if (terminal.throughTmux) terminal.paneTop = Number(fields[2]), terminal.paneLeft = Number(fields[3]);
  return true;
}

// "<width>x<height>" as the terminal reported its cell.
void ReadCell(std::string_view kept, TerminalWindow& window) {
  std::size_t x = kept.find('x');
  if (x == std::string_view::npos) return;
  int width = Number(kept.substr(0, x)), height = Number(kept.substr(x + 1));
  if (terminal::PlausibleCell(width, height)) window.cellWidth = width, window.cellHeight = height;
}

const char* KindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::Kitty: return "kitty";
    case PictureKind::Sixels: return "sixel";
    default: return "art";
  }
}

// Graphics pass tmux only where the pane lets them and the client's terminal shows them.
std::string TmuxAnswer(const TmuxPane& pane) {
  if (!pane.passthrough) return "art";
  std::string term = "TERM=" + pane.clientTerm;
  char* environment[] = {term.data(), nullptr};
  PictureKind kind = KindOf(TermInfo(environment));
  if (kind == PictureKind::CharacterArt && pane.clientFeatures.find("sixel") != std::string::npos)
    kind = PictureKind::Sixels;
  if (kind == PictureKind::CharacterArt) return "art";
  return std::string(KindName(kind)) + ",tmux," + std::to_string(pane.top) + "," + std::to_string(pane.left);
}

std::string CursorTo(int row, int column) {
  return "\033[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Graphics for tmux's client go there whole, with the cursor placed on the client's terminal:
// tmux would move it only after the picture.
std::string Passed(const PictureTerminal& terminal, const CellArea& area, const std::string& sequence) {
  if (!terminal.throughTmux) return CursorTo(area.row, area.column) + sequence;
  return ForTmux(CursorTo(area.row + terminal.paneTop, area.column + terminal.paneLeft) + sequence);
}

// Chafa ends each row of character art with a line feed; the terminal runs without a carriage
// return on it, so each row is placed on its own and none wraps or scrolls.
std::string PlaceRows(const std::string& art, const CellArea& area) {
  std::string placed;
  std::size_t start = 0;
  for (int row = area.row; start <= art.size(); ++row) {
    std::size_t end = art.find('\n', start);
    if (end == std::string::npos) end = art.size();
    placed += CursorTo(row, area.column) + art.substr(start, end - start);
    start = end + 1;
  }
  return placed;
}

ChafaCanvasMode CanvasMode(PictureKind kind, ArtColours colours) {
  if (kind != PictureKind::CharacterArt) return CHAFA_CANVAS_MODE_TRUECOLOR;
  switch (colours) {
    case ArtColours::Direct: return CHAFA_CANVAS_MODE_TRUECOLOR;
    case ArtColours::Indexed240: return CHAFA_CANVAS_MODE_INDEXED_240;
    case ArtColours::Indexed16: return CHAFA_CANVAS_MODE_INDEXED_16;
    default: return CHAFA_CANVAS_MODE_FGBG;
  }
}

// Block and line characters that every terminal font has, one cell wide.
ChafaSymbolMap* ArtSymbols() {
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(symbols,
                               static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                                            CHAFA_SYMBOL_TAG_SPACE));
  chafa_symbol_map_remove_by_tags(symbols,
                                  static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_BAD));
  return symbols;
}

// The PNG of a kitty picture needs no alpha: the viewer's pictures are opaque.
RgbPicture WithoutAlpha(const RgbaPicture& picture) {
  RgbPicture rgb{picture.width, picture.height, std::vector<std::uint8_t>(picture.rgba.size() / 4 * 3)};
  for (std::size_t from = 0, to = 0; to + 2 < rgb.rgb.size(); from += 4, to += 3)
    std::copy_n(picture.rgba.begin() + static_cast<std::ptrdiff_t>(from), 3,
                rgb.rgb.begin() + static_cast<std::ptrdiff_t>(to));
  return rgb;
}

std::string KittyPicture(const RgbPicture& picture, const CellArea& area, const PictureTerminal& terminal) {
  std::vector<std::string> pieces = KittyPictureSequences(EncodePng(picture), area.columns, area.rows);
  std::string bytes = Passed(terminal, area, pieces.front());
  for (std::size_t i = 1; i < pieces.size(); ++i)
    bytes += terminal.throughTmux ? ForTmux(pieces[i]) : pieces[i];
  return bytes;
}

// Character art and sixels through libchafa, which prints with the sequences every terminal of
// that kind knows. It scales opaque RGBA in two thirds of the time of packed RGB.
std::string Printed(const RgbaPicture& picture, const CellArea& area, const TerminalWindow& counted,
                    PictureKind kind, ArtColours colours) {
  UseLibrariesSafely();
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, area.columns, area.rows);
  chafa_canvas_config_set_cell_geometry(config, counted.cellWidth, counted.cellHeight);
  chafa_canvas_config_set_pixel_mode(
      config, kind == PictureKind::Sixels ? CHAFA_PIXEL_MODE_SIXELS : CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_canvas_mode(config, CanvasMode(kind, colours));
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  chafa_canvas_config_set_work_factor(config, kArtWorkFactor);
  ChafaSymbolMap* symbols = ArtSymbols();
  chafa_canvas_config_set_symbol_map(config, symbols);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, picture.rgba.data(), picture.width,
                               picture.height, picture.width * 4);
  ChafaTermInfo* info = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  GString* printed = chafa_canvas_print(canvas, info);
  std::string bytes(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_term_info_unref(info);
  chafa_canvas_unref(canvas);
  chafa_symbol_map_unref(symbols);
  chafa_canvas_config_unref(config);
  return bytes;
}

// The frame's shape, as large as fits. A picture of pixels keeps off the last row, where a
// terminal may scroll the screen after it.
CellArea FitFrame(const TerminalWindow& counted, PictureKind kind) {
  int columns = std::max(counted.columns, 1);
  int rows = std::max(kind == PictureKind::CharacterArt ? counted.rows : counted.rows - 1, 1);
  chafa_calc_canvas_geometry(machine::kFrameWidth, machine::kFrameHeight, &columns, &rows,
                             static_cast<float>(counted.cellWidth) / static_cast<float>(counted.cellHeight),
                             TRUE, FALSE);
  CellArea area{1 + std::max(0, (counted.columns - columns) / 2), 1 + std::max(0, (counted.rows - rows) / 2),
                columns, rows};
  return area;
}

// The black of the graphics screen, also where the terminal's own background is another.
const char* Black(const PictureTerminal& terminal) {
  return terminal.colours == ArtColours::Direct ? "\033[48;2;0;0;0m" : "\033[40m";
}

// Character art of a frame with its texts in cells: a grid of 8 pixels a column, as wide as the
// window allows, and of 48 rows (10 pixels, the step of a chart's legend) where the window has
// them; with the frame's shape kept where there is room for more.
CellArea TextGrid(const TerminalWindow& window) {
  constexpr int kTextRows = 48, kTextColumns = machine::kFrameWidth / graphics::kBitmapCell;
  int rows = std::min(window.rows, std::max(kTextRows, window.columns * 3 / 8));
  int columns = std::min(window.columns, std::max(kTextColumns, rows * 8 / 3));
  return {1 + (window.columns - columns) / 2, 1 + (window.rows - rows) / 2, columns, rows};
}

// The art stretched so that each cell row shows the frame rows the layout gave it.
RgbaPicture ArtInRows(const machine::GraphicsFrame& frame, const std::vector<int>& rowTops) {
  std::vector<std::uint8_t> art = frame.RgbPixels(machine::Layer::Art);
  int rows = static_cast<int>(rowTops.size()) - 1;
  RgbaPicture picture{machine::kFrameWidth, rows * kArtCellHeight, {}};
  picture.rgba.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
  auto to = picture.rgba.begin();
  for (int y = 0; y < picture.height; ++y) {
    auto row = static_cast<std::size_t>(y / kArtCellHeight);
    int from = rowTops[row] + (y % kArtCellHeight) * (rowTops[row + 1] - rowTops[row]) / kArtCellHeight;
    auto pixel = art.begin() + static_cast<std::ptrdiff_t>(from) * machine::kFrameWidth * 3;
    for (int x = 0; x < machine::kFrameWidth; ++x, pixel += 3, to += 4) {
      std::copy_n(pixel, 3, to);
      to[3] = 255;
    }
  }
  return picture;
}

// The colour of a text on the black of the graphics screen, as the text screen draws it.
std::string TextColour(std::uint8_t colour, bool vgaRgb) {
  if (vgaRgb) {
    const machine::Rgb& rgb = machine::kVgaPalette[colour & 0x0F];
    return "\033[38;2;" + std::to_string(rgb.r) + ";" + std::to_string(rgb.g) + ";" + std::to_string(rgb.b) +
           ";48;2;0;0;0m";
  }
  static constexpr int kAnsiOfVga[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int ansi = kAnsiOfVga[colour & 7];
  return "\033[" + std::to_string(colour & 8 ? 90 + ansi : 30 + ansi) + ";40m";
}

// A terminal without colours draws the texts in its own.
std::string CellTexts(const std::vector<CellText>& texts, const CellArea& area,
                      const PictureTerminal& terminal, bool vgaRgb) {
  std::string bytes;
  for (const CellText& text : texts) {
    if (terminal.colours != ArtColours::None) bytes += TextColour(text.colour, vgaRgb);
    int length = static_cast<int>(text.text.size());
    for (int i = 0; i < length; ++i) {
      // Vertical texts read upwards, as the graphics screen draws them.
      int row = text.row + (text.vertical ? length - 1 - i : 0),
          column = text.column + (text.vertical ? 0 : i);
      if (i == 0 || text.vertical) bytes += CursorTo(area.row + row, area.column + column);
      cp437::AppendUtf8(bytes, static_cast<unsigned char>(text.text[static_cast<std::size_t>(i)]));
    }
  }
  return bytes + "\033[0m";
}

std::string Removal(const PictureTerminal& terminal) {
  if (terminal.kind != PictureKind::Kitty) return "";
  return terminal.throughTmux ? ForTmux(kDeleteKittyImages) : kDeleteKittyImages;
}

// The whole window black, then what is drawn on it. Drawn again after a resize, it replaces
// the kitty picture before it.
std::string OnBlack(const PictureTerminal& terminal, const std::string& drawn) {
  return kReset + std::string(Black(terminal)) + kClear + Removal(terminal) + drawn + kReset;
}

// The frame's own colours, as large as the area's pixels take it with its shape kept, but never
// larger than the frame itself: every pixel as sharp as drawn, and a few kilobytes. Centred.
// Where it comes out smaller, its letters would lose rows of their pixels: the art goes alone
// and the texts stand in cells over it, as on a terminal without pictures.
std::string SixelFrame(const machine::GraphicsFrame& frame, CellArea area, const TerminalWindow& window,
                       const PictureTerminal& terminal, bool vgaRgb) {
  int width = std::min(area.columns * window.cellWidth, machine::kFrameWidth);
  int height = std::min(area.rows * window.cellHeight, machine::kFrameHeight);
  if (width * machine::kFrameHeight > height * machine::kFrameWidth)
    width = height * machine::kFrameWidth / machine::kFrameHeight;
  else
    height = width * machine::kFrameHeight / machine::kFrameWidth;
  width = std::max(width, 1), height = std::max(height, 1);
  area.columns = (width + window.cellWidth - 1) / window.cellWidth;
  area.rows = (height + window.cellHeight - 1) / window.cellHeight;
  area.column = 1 + std::max(0, (window.columns - area.columns) / 2);
  area.row = 1 + std::max(0, (window.rows - 1 - area.rows) / 2);
  if (width == machine::kFrameWidth) return Passed(terminal, area, FrameSixels(frame, width, height));
  FrameCells cells = LayOutFrameCells(frame.Texts(), area.columns, area.rows);
  std::string art = ArtSixels(frame, area.columns * window.cellWidth, cells.rowTops, window.cellHeight);
  return Passed(terminal, area, art) + CellTexts(cells.texts, area, terminal, vgaRgb);
}

std::string FrameAsCells(const machine::GraphicsFrame& frame, const TerminalWindow& window,
                         const PictureTerminal& terminal, bool vgaRgb) {
  CellArea area = TextGrid(window);
  FrameCells cells = LayOutFrameCells(frame.Texts(), area.columns, area.rows);
  return OnBlack(terminal, DrawPicture(ArtInRows(frame, cells.rowTops), area, window, terminal) +
                               CellTexts(cells.texts, area, terminal, vgaRgb));
}

}  // namespace

std::optional<TerminalWindow> MeasureTerminal() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 && ioctl(STDIN_FILENO, TIOCGWINSZ, &size) != 0)
    return std::nullopt;
  if (size.ws_col == 0 || size.ws_row == 0) return std::nullopt;
  TerminalWindow window{size.ws_col, size.ws_row, 0, 0};
  if (size.ws_xpixel >= size.ws_col && size.ws_ypixel >= size.ws_row) {
    window.cellWidth = size.ws_xpixel / size.ws_col;
    window.cellHeight = size.ws_ypixel / size.ws_row;
  } else {
    ReadCell(machine::EnvironmentValue(environ, kCellVariable), window);
  }
  return window;
}

PictureTerminal PictureTerminalOf(char** environment) {
  TermInfo term(environment);
  PictureTerminal terminal;
  terminal.colours = ColoursOf(term);
  if (ReadKept(machine::EnvironmentValue(environment, kPicturesVariable), terminal)) return terminal;
  if (!InMultiplexer(environment)) terminal.kind = KindOf(term);
  return terminal;
}

std::string LearnPictureTerminal(terminal::KeyboardModes* keyboard) {
  bool unknown = PictureTerminalOf(environ).kind == PictureKind::CharacterArt &&
                 machine::EnvironmentValue(environ, kPicturesVariable).empty();
  if (unknown && InMultiplexer(environ)) {
    setenv(kPicturesVariable,
           machine::EnvironmentValue(environ, "TMUX").empty() ? "art" : TmuxAnswer(AskTmux()).c_str(), 1);
    return "";
  }
  // The Linux console shows neither, and would print the kitty query as text.
  std::string_view term = machine::EnvironmentValue(environ, "TERM");
  if ((!unknown && keyboard == nullptr) || InMultiplexer(environ) || !isatty(STDIN_FILENO) ||
      !isatty(STDOUT_FILENO) || term == "linux")
    return "";
  TerminalWindow window = MeasureTerminal().value_or(TerminalWindow{});
  terminal::TerminalQuestions questions{unknown, window.cellWidth == 0, keyboard != nullptr,
                                        !term.starts_with("rxvt")};
  terminal::TerminalReplies replies =
      AskTerminal(STDIN_FILENO, STDOUT_FILENO, questions, window.columns, window.rows);
  if (unknown) setenv(kPicturesVariable, replies.kitty ? "kitty" : replies.sixels ? "sixel" : "art", 1);
  if (questions.cellSize && replies.cellWidth > 0 && replies.cellHeight > 0)
    setenv(kCellVariable,
           (std::to_string(replies.cellWidth) + "x" + std::to_string(replies.cellHeight)).c_str(), 1);
  if (keyboard != nullptr) *keyboard = {replies.numLockMode, replies.metaEscapeMode};
  if (replies.attributes == 0) terminal::ExpectTerminalReplies();
  return replies.bytes;
}

PictureKind KindIn(const PictureTerminal& terminal, const TerminalWindow& window) {
  return window.cellWidth > 0 && window.cellHeight > 0 ? terminal.kind : PictureKind::CharacterArt;
}

TerminalWindow CountedWindow(PictureKind kind, const TerminalWindow& window) {
  TerminalWindow counted = window;
  if (kind == PictureKind::CharacterArt)
    counted.cellWidth = kArtCellWidth, counted.cellHeight = kArtCellHeight;
  return counted;
}

std::string DrawPicture(const RgbaPicture& picture, const CellArea& area, const TerminalWindow& window,
                        const PictureTerminal& terminal) {
  PictureKind kind = KindIn(terminal, window);
  if (kind == PictureKind::Kitty) return KittyPicture(WithoutAlpha(picture), area, terminal);
  std::string printed = Printed(picture, area, CountedWindow(kind, window), kind, terminal.colours);
  if (kind == PictureKind::Sixels) return Passed(terminal, area, printed);
  return PlaceRows(printed, area) + "\033[0m";
}

std::string PictureOnBlack(const RgbaPicture& picture, const CellArea& area, const TerminalWindow& window,
                           const PictureTerminal& terminal) {
  return OnBlack(terminal, DrawPicture(picture, area, window, terminal));
}

std::string FramePicture(const machine::GraphicsFrame& frame, const TerminalWindow& window,
                         char** environment, bool vgaRgb) {
  PictureTerminal terminal = PictureTerminalOf(environment);
  PictureKind kind = KindIn(terminal, window);
  std::string bytes;
  CellArea area = FitFrame(CountedWindow(kind, window), kind);
  if (kind == PictureKind::CharacterArt)
    bytes = FrameAsCells(frame, window, terminal, vgaRgb);
  else if (kind == PictureKind::Sixels)
    bytes = OnBlack(terminal, SixelFrame(frame, area, window, terminal, vgaRgb));
  else
    bytes = OnBlack(terminal, KittyPicture({machine::kFrameWidth, machine::kFrameHeight, frame.RgbPixels()},
                                           area, terminal));
  return kSave + bytes + kRestore;
}

std::string PictureRemoval(char** environment) { return Removal(PictureTerminalOf(environment)); }

}  // namespace pictures
