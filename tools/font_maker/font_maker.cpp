// Turns an 8x8 PSF1 console font with a Unicode table (read from standard input) into the C++
// table of the program's bitmap font, one glyph per CP437 byte, written to standard output.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "drawn_glyphs.h"
#include "platform/cp437.h"

namespace {

constexpr unsigned char kMagic0 = 0x36, kMagic1 = 0x04;
constexpr unsigned char kMode512 = 0x01, kModeHasTable = 0x02;
constexpr int kHeight = 8;

struct Font {
  std::vector<std::string> glyphs;          // kHeight bytes each, top row first
  std::map<char32_t, std::size_t> byPoint;  // first glyph that shows a code point
};

bool Fail(const char* why) {
  std::fprintf(stderr, "font_maker: %s\n", why);
  return false;
}

std::uint16_t Word(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Table entries: code points of a glyph, 0xFFFE before sequences (skipped), 0xFFFF to end it.
void ReadTable(const std::string& bytes, std::size_t at, Font& font) {
  std::size_t glyph = 0;
  bool inSequence = false;
  for (; at + 1 < bytes.size() && glyph < font.glyphs.size(); at += 2) {
    std::uint16_t word = Word(bytes, at);
    if (word == 0xFFFF) {
      ++glyph;
      inSequence = false;
    } else if (word == 0xFFFE) {
      inSequence = true;
    } else if (!inSequence) {
      font.byPoint.emplace(word, glyph);
    }
  }
}

bool ReadFont(const std::string& bytes, Font& font) {
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != kMagic0 ||
      static_cast<unsigned char>(bytes[1]) != kMagic1)
    return Fail("not a PSF1 font");
  auto mode = static_cast<unsigned char>(bytes[2]);
  if (bytes[3] != kHeight) return Fail("the font is not 8 pixels high");
  if (!(mode & kModeHasTable)) return Fail("the font has no Unicode table");
  std::size_t count = (mode & kMode512) ? 512 : 256;
  if (bytes.size() < 4 + count * kHeight) return Fail("the font is cut short");
  for (std::size_t i = 0; i < count; ++i) font.glyphs.push_back(bytes.substr(4 + i * kHeight, kHeight));
  ReadTable(bytes, 4 + count * kHeight, font);
  return true;
}

std::string Hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

std::string FromPicture(const std::string& picture) {
  std::string rows(kHeight, '\0');
  for (std::size_t i = 0; i < picture.size(); ++i)
    if (picture[i] == '#') rows[i / 8] = static_cast<char>(rows[i / 8] | (0x80 >> (i % 8)));
  return rows;
}

// One table row: the glyph's eight bytes and, as a comment, the byte and its character. A glyph
// drawn here stands in for the font's; a character neither has is left blank and named.
std::string TableRow(const Font& font, int byte, std::string& missing) {
  char32_t point = cp437::kTable[byte];
  auto found = point == 0 ? font.byPoint.end() : font.byPoint.find(point);
  auto drawn = font_maker::DrawnGlyphs().find(static_cast<unsigned char>(byte));
  std::string rows = found == font.byPoint.end() ? std::string(kHeight, '\0') : font.glyphs[found->second];
  if (drawn != font_maker::DrawnGlyphs().end())
    rows = FromPicture(drawn->second);
  else if (point != 0 && found == font.byPoint.end())
    cp437::AppendUtf8(missing, static_cast<unsigned char>(byte));
  std::string line = "    {";
  for (int r = 0; r < kHeight; ++r) line += (r ? ", " : "") + Hex(static_cast<unsigned char>(rows[r]));
  line += "},  // " + Hex(static_cast<unsigned char>(byte));
  if (byte >= 0x20) {
    cp437::AppendUtf8(line += " '", static_cast<unsigned char>(byte));
    line += '\'';
  }
  return line + "\n";
}

void WriteTable(const Font& font) {
  std::string missing, table, drawn;
  for (int byte = 0; byte < 256; ++byte) table += TableRow(font, byte, missing);
  for (const auto& [byte, picture] : font_maker::DrawnGlyphs()) cp437::AppendUtf8(drawn, byte);
  std::printf(
      "// Made by tools/font_maker from the 8x8 VGA font Uni2-VGA8 of Debian's console-setup-linux:\n"
      "// (DEBIAN_FRONTEND=noninteractive apt-get install console-setup-linux), then\n"
      "//   zcat /usr/share/consolefonts/Uni2-VGA8.psf.gz | font_maker > bitmap_font_glyphs.cpp\n"
      "// Its copyright file says: \"All console fonts are public domain by nature.\"\n"
      "// Drawn in tools/font_maker/drawn_glyphs.cpp, where the font has none or another character:\n"
      "//   %s\n"
      "// Not in the font, so left blank: %s\n"
      "#include \"platform/bitmap_font.h\"\n\nnamespace platform {\n\n"
      "const std::array<BitmapGlyph, 256> kBitmapGlyphs = {{\n%s}};\n\n}  // namespace platform\n",
      drawn.c_str(), missing.empty() ? "none" : missing.c_str(), table.c_str());
}

}  // namespace

int main() {
  std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  Font font;
  if (!ReadFont(bytes, font)) return 1;
  WriteTable(font);
  return 0;
}
