/*
 * Turns a frame into one sixel string. Both entry points first build a table naming the frame
 * column and row behind each picture pixel, which is all that differs between a plain scaling and
 * a stretch by cell rows. The encoder then cuts the picture into bands of six rows, splits each
 * band into one bit row per colour, and writes the colours over each other band by band.
 */
#include "pictures/frame_sixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pictures {
namespace {

constexpr int kBand = 6;  // rows of one sixel
// A counted run such as !4~ takes at least three characters, so it is shorter than the plain
// sixels only from four on.
constexpr int kShortestRun = 4;

// Sixel colours are percentages; the nearest to each VGA value.
std::string ColourDefinition(int number, int colour) {
  const machine::Rgb& rgb = machine::kVgaPalette[static_cast<std::size_t>(colour)];
  auto percent = [](std::uint8_t value) { return std::to_string(std::lround(value * 100.0 / 255.0)); };
  return "#" + std::to_string(number) + ";2;" + percent(rgb.r) + ";" + percent(rgb.g) + ";" + percent(rgb.b);
}

void AppendRun(std::string& out, char sixel, int count) {
  if (count >= kShortestRun)
    out += "!" + std::to_string(count) + sixel;
  else
    out.append(static_cast<std::size_t>(count), sixel);
}

// One colour's sixels of a band, runs counted, the empty end left off.
void AppendColourRow(std::string& out, const std::vector<std::uint8_t>& bits) {
  std::size_t end = bits.size();
  while (end > 0 && bits[end - 1] == 0) --end;
  for (std::size_t x = 0; x < end;) {
    std::size_t run = x;
    while (run < end && bits[run] == bits[x]) ++run;
    // A sixel is '?' plus its six bits, the lowest bit on top: rows 0 and 2 set give 5, written
    // 'D'.
    AppendRun(out, static_cast<char>('?' + bits[x]), static_cast<int>(run - x));
    x = run;
  }
}

// The sixel rows of one band: per colour, its bits in each column.
using Band = std::array<std::vector<std::uint8_t>, 16>;

// Which frame pixel each picture pixel shows.
struct Sampling {
  std::vector<int> fromX, fromY;
  machine::Layer layer = machine::Layer::Text;
};

Band BandAt(const machine::GraphicsFrame& frame, const Sampling& sampling, int top) {
  Band band;
  for (auto& bits : band) bits.assign(sampling.fromX.size(), 0);
  for (int dy = 0; dy < kBand; ++dy) {
    std::size_t row = static_cast<std::size_t>(top) + static_cast<std::size_t>(dy);
    // The last band may be short: at height 350 the band from 348 has two rows, and its other bits
    // stay 0.
    if (row >= sampling.fromY.size()) break;
    int y = sampling.fromY[row];
    // Each pixel sets its bit under one colour only, so the colours of a band can be drawn over
    // each other in any order.
    for (std::size_t x = 0; x < sampling.fromX.size(); ++x)
      band[frame.At(sampling.fromX[x], y, sampling.layer)][x] |= static_cast<std::uint8_t>(1 << dy);
  }
  return band;
}

std::vector<int> Nearest(int size, int frameSize) {
  std::vector<int> from(static_cast<std::size_t>(size));
  // Rounds down, so the last index stays below frameSize: 320 from 640 takes 0, 2, 4 and so on to
  // 638.
  for (int i = 0; i < size; ++i) from[static_cast<std::size_t>(i)] = i * frameSize / size;
  return from;
}

bool Empty(const std::vector<std::uint8_t>& bits) {
  for (std::uint8_t sixel : bits)
    if (sixel != 0) return false;
  return true;
}

std::string Encoded(const machine::GraphicsFrame& frame, const Sampling& sampling) {
  int width = static_cast<int>(sampling.fromX.size()), height = static_cast<int>(sampling.fromY.size());
  std::vector<Band> bands;
  std::array<int, 16> uses{};  // bands each colour is in
  for (int top = 0; top < height; top += kBand) {
    bands.push_back(BandAt(frame, sampling, top));
    for (int colour = 1; colour < 16; ++colour) uses[colour] += Empty(bands.back()[colour]) ? 0 : 1;
  }
  // The colours used most get the registers of one digit.
  std::array<int, 16> order{}, registerOf{};
  for (int i = 0; i < 16; ++i) order[i] = i;
  // Sorting starts after entry 0, since black is never drawn and needs no register; equal counts
  // keep their colour order.
  std::stable_sort(order.begin() + 1, order.end(), [&](int a, int b) { return uses[a] > uses[b]; });
  for (int i = 1; i < 16; ++i) registerOf[order[i]] = i - 1;
  // Pixels left 0 keep the background; the raster attributes say square pixels and the size.
  std::string out = "\033P0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (int colour = 1; colour < 16; ++colour)
    if (uses[colour] > 0) out += ColourDefinition(registerOf[colour], colour);
  for (std::size_t b = 0; b < bands.size(); ++b) {
    // Moves down one band. It is written for a band without colours too, or everything below would
    // move up.
    if (b > 0) out += '-';
    bool first = true;
    for (int colour = 1; colour < 16; ++colour) {
      if (Empty(bands[b][colour])) continue;
      // '$' goes back to the left edge of the same band, so that the next colour fills the pixels
      // left open.
      out += (first ? "#" : "$#") + std::to_string(registerOf[colour]);
      AppendColourRow(out, bands[b][colour]);
      first = false;
    }
  }
  return out + "\033\\";
}

}  // namespace

std::string FrameSixels(const machine::GraphicsFrame& frame, int width, int height) {
  return Encoded(frame, {Nearest(width, machine::kFrameWidth), Nearest(height, machine::kFrameHeight),
                         machine::Layer::Text});
}

std::string ArtSixels(const machine::GraphicsFrame& frame, int width, const std::vector<int>& rowTops,
                      int cellHeight) {
  // Each cell row is stretched by itself: tops 0 and 10 with cells of 20 pixels show each frame
  // row twice, and never reach row 10.
  std::vector<int> fromY;
  for (std::size_t row = 0; row + 1 < rowTops.size(); ++row)
    for (int y = 0; y < cellHeight; ++y)
      fromY.push_back(rowTops[row] + y * (rowTops[row + 1] - rowTops[row]) / cellHeight);
  return Encoded(frame, {Nearest(width, machine::kFrameWidth), fromY, machine::Layer::Art});
}

}  // namespace pictures
