#include "graphics/stroked_font.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "dos/dos_files.h"

namespace graphics {
namespace {

// The glyphs' coordinates reach from -16 (above the capitals) to 16 (below the descenders).
constexpr int kTop = -16;
constexpr int kBody = 32;
// Size 1 is a third of a pixel per unit: a body of 11 pixels, capitals 7 pixels high.
constexpr double kScalePerSize = 1.0 / 3.0;

int Coordinate(char ch) { return ch - 'R'; }

// The count of coordinate pairs of a glyph line, or 0 when the line is not one.
int PairCount(std::string_view line) {
  if (line.size() < 10) return 0;
  std::string_view field = line.substr(5, 3);
  field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
  int pairs = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), pairs);
  if (error != std::errc() || end != field.data() + field.size()) return 0;
  return line.size() >= 8 + 2 * static_cast<std::size_t>(pairs) ? pairs : 0;
}

}  // namespace

// Only a regular file: a FIFO in its place would hold the chart for ever.
std::optional<StrokedFont> StrokedFont::Load(const std::string& hostPath) {
  std::string text;
  int error = 0;
  if (!dos::ReadRegularFile(hostPath, text, error)) return std::nullopt;
  return Parse(text);
}

// A line: five columns of glyph number, three of the count of coordinate pairs (the edges
// included), then the pairs; " R" lifts the pen.
std::optional<StrokedFont> StrokedFont::Parse(std::string_view text) {
  StrokedFont font;
  std::size_t next = 0, lineStart = 0;
  while (lineStart < text.size() && next < font.glyphs_.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    int pairs = PairCount(line);
    if (pairs < 1) return std::nullopt;
    Glyph& glyph = font.glyphs_[next++];
    glyph.left = Coordinate(line[8]);
    glyph.right = Coordinate(line[9]);
    glyph.strokes.emplace_back();
    for (int i = 1; i < pairs; ++i) {
      char x = line[8 + 2 * i], y = line[9 + 2 * i];
      if (x == ' ' && y == 'R')
        glyph.strokes.emplace_back();
      else
        glyph.strokes.back().emplace_back(Coordinate(x), Coordinate(y));
    }
  }
  if (next == 0) return std::nullopt;
  font.count_ = next;
  return font;
}

const StrokedFont::Glyph& StrokedFont::GlyphOf(char ch) const {
  std::size_t index = static_cast<unsigned char>(ch) - static_cast<std::size_t>(kFirst);
  return static_cast<unsigned char>(ch) >= kFirst && index < count_ ? glyphs_[index] : glyphs_[0];
}

int StrokedFont::Length(std::string_view text, int size) const {
  int units = 0;
  for (char ch : text) units += GlyphOf(ch).right - GlyphOf(ch).left;
  return static_cast<int>(std::lround(units * size * kScalePerSize));
}

int StrokedFont::Height(int size) const {
  return static_cast<int>(std::lround(kBody * size * kScalePerSize));
}

void StrokedFont::Draw(const TextPlot& plot, std::string_view text, int size) const {
  double scale = size * kScalePerSize;
  double across = (Height(size) - 1) / static_cast<double>(kBody);
  int pen = 0;
  for (char ch : text) {
    const Glyph& glyph = GlyphOf(ch);
    for (const auto& stroke : glyph.strokes)
      for (std::size_t i = 0; i < stroke.size(); ++i) {
        const auto& [x0, y0] = stroke[i];
        const auto& [x1, y1] = stroke[i + 1 < stroke.size() ? i + 1 : i];
        plot.Line((pen + x0 - glyph.left) * scale, (y0 - kTop) * across, (pen + x1 - glyph.left) * scale,
                  (y1 - kTop) * across);
      }
    pen += glyph.right - glyph.left;
  }
}

}  // namespace graphics
