/*
 * Draws a text screen, a graphics frame or an RGBA picture into a new buffer of 32-bit pixels, and
 * works out from elapsed time when blinking things are lit. Palette colours go through VgaColour;
 * a picture brings its own. The blink timing counts whole display refreshes, so its phases depend
 * on the time passed in alone. Drawing reads no clock: DrawTextMode learns the blink state from
 * the TextLook it is given.
 */
#include "hosts/window/vga_screen.h"

#include <algorithm>

#include "hosts/window/text_font.h"

namespace hosts {
namespace {

// Refreshes per second as a fraction: 25,175,000 / (800 * 449).
constexpr std::int64_t kDotsPerSecond = 25'175'000;
constexpr std::int64_t kDotsPerRefresh = 800 * 449;
constexpr std::int64_t kCursorRefreshes = 8;
constexpr std::int64_t kCharacterRefreshes = 16;

// The cursor of the BIOS's text mode: scan lines 13 and 14 of the 16.
constexpr int kCursorTop = 13;
constexpr int kCursorBottom = 14;

// Rounds down to whole refreshes, about 70.09 a second. The product needs 128 bits: in 64 it would
// overflow after some six minutes of nanoseconds.
std::int64_t RefreshesAt(std::chrono::nanoseconds t) {
  return static_cast<std::int64_t>((static_cast<__int128>(t.count()) * kDotsPerSecond) /
                                   (static_cast<__int128>(kDotsPerRefresh) * 1'000'000'000));
}

// The first moment at which the refresh count reaches `refresh`.
std::chrono::nanoseconds RefreshStart(std::int64_t refresh) {
  __int128 dots = static_cast<__int128>(refresh) * kDotsPerRefresh * 1'000'000'000;
  // Rounded up, so that RefreshesAt of the result is already `refresh`; rounded down, it could
  // still give the one before.
  return std::chrono::nanoseconds(static_cast<std::int64_t>((dots + kDotsPerSecond - 1) / kDotsPerSecond));
}

void DrawCell(ScreenPixels& pixels, int column, int row, machine::Cell cell, const TextLook& look) {
  std::uint32_t background = VgaColour((cell.attr >> 4) & 0x07);
  std::uint32_t foreground = VgaColour(cell.attr & 0x0F);
  // Bit 7 of the attribute means blinking, not a bright background, which is why the background
  // above takes three bits only.
  bool hidden = (cell.attr & 0x80) != 0 && !look.blinkLit;
  const TextGlyph& glyph = kTextGlyphs[cell.ch];
  bool ninth = NinthColumnRepeats(cell.ch);
  // The look counts the cursor's place from 1, the loops count cells from 0.
  bool cursor = look.cursorShown && look.cursorColumn == column + 1 && look.cursorRow == row + 1;
  for (int line = 0; line < kGlyphHeight; ++line) {
    std::uint32_t* out = &pixels.rgb[PixelIndex(column * kCellWidth, row * kGlyphHeight + line, kTextWidth)];
    bool cursorLine = cursor && line >= kCursorTop && line <= kCursorBottom;
    unsigned bits = glyph[static_cast<std::size_t>(line)];
    for (int x = 0; x < kCellWidth; ++x) {
      bool lit = x < kGlyphWidth ? (bits & (0x80u >> x)) != 0 : ninth && (bits & 1u) != 0;
      // The cursor is drawn in the foreground colour over all nine columns, even while the
      // blinking character under it is hidden.
      out[x] = cursorLine || (lit && !hidden) ? foreground : background;
    }
  }
}

}  // namespace

// The result is 00RRGGBBh: 170, 0, 0 gives AA0000h. Only the low four bits of the index count.
std::uint32_t VgaColour(int index) {
  const machine::Rgb& c = machine::kVgaPalette[static_cast<std::size_t>(index & 0x0F)];
  return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

ScreenPixels DrawTextMode(const machine::TextScreen& screen, const TextLook& look) {
  ScreenPixels pixels{kTextWidth, kTextHeight, std::vector<std::uint32_t>(kTextWidth * kTextHeight)};
  for (int row = 0; row < machine::kRows; ++row)
    for (int column = 0; column < machine::kColumns; ++column) {
      // A copy, so the pointer's inversion never reaches the screen itself. It turns 07h into 70h
      // and leaves the blink and intensity bits alone.
      machine::Cell cell =
          screen[PixelIndex(column, row, machine::kColumns)];  // cells stand row by row as pixels do
      // A text-mode mouse driver shows its pointer by inverting the cell's colours.
      if (column == look.pointerColumn && row == look.pointerRow) cell.attr ^= 0x77;
      DrawCell(pixels, column, row, cell, look);
    }
  return pixels;
}

ScreenPixels DrawFrame(const machine::GraphicsFrame& frame) {
  ScreenPixels pixels{machine::kFrameWidth, machine::kFrameHeight,
                      std::vector<std::uint32_t>(machine::kFrameWidth * machine::kFrameHeight)};
  // Writes one element for each frame pixel without growing the buffer, so the frame must not hold
  // more than the buffer's size.
  std::transform(frame.Pixels().begin(), frame.Pixels().end(), pixels.rgb.begin(),
                 [](std::uint8_t colour) { return VgaColour(colour); });
  return pixels;
}

// Shrinks a picture that is too large, never enlarges one, and centres it on black. rgba must hold
// width * height * 4 bytes; the alpha byte is not used.
ScreenPixels DrawPicture(int width, int height, const std::vector<std::uint8_t>& rgba) {
  ScreenPixels pixels{machine::kFrameWidth, machine::kFrameHeight,
                      std::vector<std::uint32_t>(machine::kFrameWidth * machine::kFrameHeight)};
  if (width <= 0 || height <= 0) return pixels;
  // Shown pixels per picture pixel, as a fraction shown/picture that is at most 1.
  std::int64_t shown = 1, picture = 1;
  // Compares the aspect ratios by cross-multiplying, without fractions. For a picture relatively
  // wider than the frame the width is the limit, otherwise the height; the other side then fits
  // too.
  if (static_cast<std::int64_t>(width) * machine::kFrameHeight >
      static_cast<std::int64_t>(height) * machine::kFrameWidth) {
    if (width > machine::kFrameWidth) shown = machine::kFrameWidth, picture = width;
  } else if (height > machine::kFrameHeight) {
    shown = machine::kFrameHeight, picture = height;
  }
  int outWidth = static_cast<int>(width * shown / picture);
  int outHeight = static_cast<int>(height * shown / picture);
  int left = (machine::kFrameWidth - outWidth) / 2;
  int top = (machine::kFrameHeight - outHeight) / 2;
  for (int y = 0; y < outHeight; ++y)
    for (int x = 0; x < outWidth; ++x) {
      // Takes the nearest picture pixel towards the top left: at a scale of 1/2, shown column 3
      // reads picture column 6.
      std::size_t from = (static_cast<std::size_t>(y * picture / shown) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x * picture / shown)) *
                         4;
      pixels.rgb[PixelIndex(left + x, top + y, machine::kFrameWidth)] =
          static_cast<std::uint32_t>(rgba[from]) << 16 | static_cast<std::uint32_t>(rgba[from + 1]) << 8 |
          rgba[from + 2];
    }
  return pixels;
}

BlinkPhases BlinkAt(std::chrono::nanoseconds sinceStart) {
  std::int64_t refreshes = RefreshesAt(sinceStart);
  // Even periods are lit, so both start lit. At refresh 20 the cursor is lit (20 / 8 = 2) and the
  // characters are dark (20 / 16 = 1).
  return {(refreshes / kCursorRefreshes) % 2 == 0, (refreshes / kCharacterRefreshes) % 2 == 0};
}

std::chrono::nanoseconds UntilBlinkChange(std::chrono::nanoseconds sinceStart, bool characters) {
  std::int64_t period = characters ? kCharacterRefreshes : kCursorRefreshes;
  // The next multiple of the period strictly after the current refresh, so the wait is never zero:
  // from refresh 20 it is 24 for the cursor, 32 for characters.
  std::int64_t next = (RefreshesAt(sinceStart) / period + 1) * period;
  return RefreshStart(next) - sinceStart;
}

bool AnyBlinkingCell(const machine::TextScreen& screen) {
  return std::any_of(screen.begin(), screen.end(),
                     [](const machine::Cell& cell) { return (cell.attr & 0x80) != 0; });
}

}  // namespace hosts
