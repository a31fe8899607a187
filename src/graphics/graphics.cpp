#include "graphics/graphics.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "dos/dos_files.h"
#include "graphics/bitmap_font.h"
#include "graphics/pie_slice.h"
#include "graphics/stroked_font.h"
#include "machine/graphics_frame.h"
#include "machine/host.h"

namespace graphics {

std::int16_t GraphicsDriver = kDetect;
std::int16_t GraphicsMode = 0;

namespace {

constexpr const char kTriplexFile[] = "ROWMANT.JHF";

// The picture fills a 4:3 screen. A radius counts in pixel widths; the height of a circle takes
// as many pixel heights as make the same length (as many, for the square pixels of 640x480).
constexpr double kPixelWidthPerHeight = (4.0 / machine::kFrameWidth) / (3.0 / machine::kFrameHeight);

struct Styles {
  std::uint8_t colour = 15;
  std::uint8_t fillColour = 15;
  int font = kBitmapFont;
  bool verticalText = false;
  int size = 1;
  int alongX = kLeftText;
  int alongY = kTopText;
};

Styles styles;
std::string fontFolder;
std::optional<graphics::StrokedFont> triplex;
bool triplexRead = false;

machine::GraphicsFrame& Frame() { return machine::CurrentHost().frame; }

const graphics::StrokedFont* Triplex() {
  if (!triplexRead) {
    triplexRead = true;
    triplex = graphics::StrokedFont::Load(dos::HostPath(fontFolder + kTriplexFile));
  }
  return triplex ? &*triplex : nullptr;
}

// Where the box of a given extent starts when its justification point is at.
int BoxStart(int at, int extent, int justification, int towardsStart) {
  if (justification == kCentreText) return at - extent / 2;
  return justification == towardsStart ? at : at - extent + 1;
}

}  // namespace

bool InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view driverPath) {
  if (driver == kDetect) {
    driver = kVgaDriver;
    mode = kVga640x480;
  }
  if (driver != kVgaDriver || mode != kVga640x480) return false;
  fontFolder = driverPath;
  if (!fontFolder.empty() && fontFolder.back() != '\\') fontFolder += '\\';
  triplexRead = false;
  styles = Styles{};
  machine::CurrentHost().graphicsMode = true;
  Frame().Clear();
  return true;
}

void CloseGraph() { machine::CurrentHost().graphicsMode = false; }

void ClearDevice() { Frame().Clear(); }

int GetMaxX() { return machine::kFrameWidth - 1; }
int GetMaxY() { return machine::kFrameHeight - 1; }

void SetColor(int colour) { styles.colour = static_cast<std::uint8_t>(colour & 0x0F); }

void SetFillStyle(int pattern, int colour) {
  styles.fillColour = pattern == kEmptyFill ? 0 : static_cast<std::uint8_t>(colour & 0x0F);
}

void PieSlice(int x, int y, int startAngle, int endAngle, int radius) {
  int height = static_cast<int>(std::lround(radius * kPixelWidthPerHeight));
  graphics::DrawPieSlice(Frame(), {x, y, startAngle, endAngle, radius, height}, styles.fillColour,
                         styles.colour);
}

void Bar(int left, int top, int right, int bottom) {
  Frame().FillRect(left, top, right, bottom, styles.fillColour);
}

void SetTextStyle(int font, int direction, int size) {
  styles.font = font;
  styles.verticalText = direction == kVertical;
  styles.size = std::clamp(size, 1, kMaxTextSize);
}

void SetTextJustify(int horizontal, int vertical) {
  styles.alongX = horizontal;
  styles.alongY = vertical;
}

void OutTextXY(int x, int y, std::string_view text) {
  const graphics::StrokedFont* stroked = styles.font == kTriplexFont ? Triplex() : nullptr;
  // The bitmap font standing in for the triplex one is drawn a size smaller: at the same size it
  // is wider, and a chart title would run into the "<Esc> - Weiter" beside it.
  int size = styles.font == kTriplexFont && !stroked ? std::max(1, styles.size - 1) : styles.size;
  int length = stroked ? stroked->Length(text, size) : graphics::BitmapTextLength(text, size);
  int height = stroked ? stroked->Height(size) : graphics::BitmapTextHeight(size);
  int width = styles.verticalText ? height : length;
  int depth = styles.verticalText ? length : height;
  graphics::TextPlot plot{&Frame(),
                          BoxStart(x, width, styles.alongX, kLeftText),
                          BoxStart(y, depth, styles.alongY, kTopText),
                          length,
                          styles.verticalText,
                          styles.colour};
  if (stroked)
    stroked->Draw(plot, text, size);
  else
    graphics::DrawBitmapText(plot, text, size);
  Frame().AddText({std::string(text), plot.left, plot.top, width, depth, styles.verticalText, styles.alongX,
                   styles.colour});
}

}  // namespace graphics
