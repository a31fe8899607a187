// Turns PSF1 console fonts with a Unicode table into the C++ table of one of the program's
// bitmap fonts, one glyph per CP437 byte, written to standard output:
//   font_maker FONT.psf [MORE.psf...]
// Each byte takes its glyph from the first font that shows its character; for the charts' font
// a glyph drawn in drawn_glyphs.cpp comes first. The fonts must all be 8 (the charts' font) or
// all 16 (the window's text mode) pixels high.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "drawn_glyphs.h"

namespace {

constexpr unsigned char kMagic0 = 0x36, kMagic1 = 0x04;
constexpr unsigned char kMode512 = 0x01, kModeHasTable = 0x02;

struct Font {
  std::string name;
  int height = 0;
  std::vector<std::string> glyphs;          // height bytes each, top row first
  std::map<char32_t, std::size_t> byPoint;  // first glyph that shows a code point
};

// Where each font height goes in the program.
struct Target {
  int height;
  const char* header;
  const char* space;  // the namespace of the table's library
  const char* type;
  const char* table;
  // The 16-line fonts draw these CP437 characters under a code point of the same shape; the
  // 8-line fonts draw an arrow there.
  bool sameShape;
  // The 8-line font lacks some characters and shows others as another one: drawn glyphs stand in.
  bool drawn;
};
constexpr Target kTargets[] = {
    {8, "graphics/bitmap_font.h", "graphics", "BitmapGlyph", "kBitmapGlyphs", false, true},
    {16, "hosts/window/text_font.h", "hosts", "TextGlyph", "kTextGlyphs", true, false},
};

const std::map<char32_t, char32_t> kSameShape = {{U'►', U'▶'}, {U'◄', U'◀'}};

bool Fail(const std::string& why) {
  std::fprintf(stderr, "font_maker: %s\n", why.c_str());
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
    return Fail(font.name + " is not a PSF1 font");
  auto mode = static_cast<unsigned char>(bytes[2]);
  font.height = static_cast<unsigned char>(bytes[3]);
  if (!(mode & kModeHasTable)) return Fail(font.name + " has no Unicode table");
  std::size_t count = (mode & kMode512) ? 512 : 256;
  auto height = static_cast<std::size_t>(font.height);
  if (bytes.size() < 4 + count * height) return Fail(font.name + " is cut short");
  for (std::size_t i = 0; i < count; ++i) font.glyphs.push_back(bytes.substr(4 + i * height, height));
  ReadTable(bytes, 4 + count * height, font);
  return true;
}

std::string Hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

const std::string* GlyphFor(const std::vector<Font>& fonts, char32_t point, bool sameShape) {
  char32_t alike = sameShape && kSameShape.contains(point) ? kSameShape.at(point) : point;
  for (char32_t shown : {point, alike})
    for (const Font& font : fonts)
      if (auto found = font.byPoint.find(shown); found != font.byPoint.end())
        return &font.glyphs[found->second];
  return nullptr;
}

std::string FromPicture(const std::string& picture) {
  std::string rows(picture.size() / 8, '\0');
  for (std::size_t i = 0; i < picture.size(); ++i)
    if (picture[i] == '#') rows[i / 8] = static_cast<char>(rows[i / 8] | (0x80 >> (i % 8)));
  return rows;
}

// One table row: the glyph's bytes and, as a comment, the byte and its character.
std::string TableRow(const std::vector<Font>& fonts, const Target& target, int byte, std::string& missing) {
  int height = fonts.front().height;
  char32_t point = cp437::kTable[byte];
  const std::string* glyph = point == 0 ? nullptr : GlyphFor(fonts, point, target.sameShape);
  std::string rows = glyph != nullptr ? *glyph : std::string(static_cast<std::size_t>(height), '\0');
  auto drawn = font_maker::DrawnGlyphs().find(static_cast<unsigned char>(byte));
  if (target.drawn && drawn != font_maker::DrawnGlyphs().end())
    rows = FromPicture(drawn->second);
  else if (point != 0 && glyph == nullptr)
    cp437::AppendUtf8(missing, static_cast<unsigned char>(byte));
  std::string line = "    {";
  for (int r = 0; r < height; ++r) line += (r ? ", " : "") + Hex(static_cast<unsigned char>(rows[r]));
  line += "},  // " + Hex(static_cast<unsigned char>(byte));
  if (byte >= 0x20) {
    cp437::AppendUtf8(line += " '", static_cast<unsigned char>(byte));
    line += '\'';
  }
  return line + "\n";
}

void WriteTable(const std::vector<Font>& fonts, const Target& target) {
  std::string missing, table, names, files, drawn;
  for (int byte = 0; byte < 256; ++byte) table += TableRow(fonts, target, byte, missing);
  for (const Font& font : fonts) {
    names += (names.empty() ? "" : ", then ") + font.name;
    files += " " + font.name + ".psf";
  }
  if (target.drawn) {
    drawn =
        "// Drawn in tools/font_maker/drawn_glyphs.cpp, where the font has none or another character:\n//   ";
    for (const auto& [byte, picture] : font_maker::DrawnGlyphs()) cp437::AppendUtf8(drawn, byte);
    drawn += "\n";
  }
  std::printf(
      "// Made by tools/font_maker from the VGA console fonts %s of Debian's console-setup-linux\n"
      "// (DEBIAN_FRONTEND=noninteractive apt-get install console-setup-linux), unpacked from\n"
      "// /usr/share/consolefonts/ with gunzip -k into one folder and there:\n"
      "//   font_maker%s\n"
      "// Its copyright file says: \"All console fonts are public domain by nature.\"\n"
      "%s"
      "// Not in the fonts, so left blank: %s\n"
      "#include \"%s\"\n\nnamespace %s {\n\n"
      "const std::array<%s, 256> %s = {{\n%s}};\n\n}  // namespace %s\n",
      names.c_str(), files.c_str(), drawn.c_str(), missing.empty() ? "none" : missing.c_str(), target.header,
      target.space, target.type, target.table, table.c_str(), target.space);
}

std::string FontName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  return name.substr(0, name.find(".psf"));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Font> fonts;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in.is_open()) {
      Fail(std::string("cannot read ") + argv[i]);
      return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Font font;
    font.name = FontName(argv[i]);
    if (!ReadFont(bytes, font)) return 1;
    fonts.push_back(font);
  }
  if (fonts.empty()) {
    Fail("usage: font_maker FONT.psf [MORE.psf...]");
    return 1;
  }
  for (const Target& target : kTargets) {
    bool same = true;
    for (const Font& font : fonts) same = same && font.height == target.height;
    if (same) {
      WriteTable(fonts, target);
      return 0;
    }
  }
  Fail("the fonts must all be 8 or all 16 pixels high");
  return 1;
}
