// Code page 437: the character set of every text inside the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

// Unicode code point of each CP437 byte; the control range carries its glyph meaning (0x18 is ↑).
constexpr std::array<char32_t, 256> kTable = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193,
    0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026,
    0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033,
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040,
    0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D,
    0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A,
    0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC,
    0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF,
    0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C,
    0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584,
    0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398,
    0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The CP437 byte of a code point, or -1 when the code page lacks it. Below 0x80 a code point is
// its own byte, so control codes in literals keep their meaning.
constexpr int FromUnicode(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int i = 0; i < 256; ++i)
    if (kTable[i] == cp) return i;
  if (cp == 0x03B2) return 0xE1;  // β is typed for ß on some systems
  return -1;
}

// Reads UTF-8 a byte at a time, so a text may arrive in pieces. Take gives the code point when
// a sequence is complete, kMore while it goes on, kMalformed for a byte that cannot stand there.
struct Utf8Decoder {
  static constexpr long kMalformed = -1;
  static constexpr long kMore = -2;

  long codePoint = 0;
  long minimum = 0;
  int need = 0;

  constexpr long Take(unsigned char b) {
    if (need == 0) {
      if (b < 0x80) return b;
      need = b >= 0xF8 ? -1 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
      if (need < 0) {
        need = 0;
        return kMalformed;
      }
      codePoint = b & (0x3F >> need);
      minimum = need == 1 ? 0x80 : need == 2 ? 0x800 : 0x10000;
      return kMore;
    }
    if ((b & 0xC0) != 0x80) {
      need = 0;
      return kMalformed;
    }
    codePoint = (codePoint << 6) | (b & 0x3F);
    if (--need > 0) return kMore;
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return kMalformed;
    return codePoint;
  }
};

// The same answer as FromUnicode from a table made once, for much text at run time.
int FromUnicodeByTable(char32_t cp);

// Decodes one UTF-8 sequence at s[i]; advances i. Returns -1 for a malformed sequence.
constexpr long DecodeUtf8(std::string_view s, std::size_t& i) {
  Utf8Decoder decoder;
  while (i < s.size()) {
    long result = decoder.Take(static_cast<unsigned char>(s[i++]));
    if (result != Utf8Decoder::kMore) return result;
  }
  return Utf8Decoder::kMalformed;
}

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <std::size_t N>
struct Converted {
  char bytes[N]{};
  std::size_t size = 0;
};

template <Utf8Literal L>
consteval auto ConvertLiteral() {
  Converted<sizeof(L.text)> out;
  std::string_view s(L.text, sizeof(L.text) - 1);
  for (std::size_t i = 0; i < s.size();) {
    long cp = DecodeUtf8(s, i);
    int b = cp < 0 ? -1 : FromUnicode(static_cast<char32_t>(cp));
    if (b < 0) throw "character not in code page 437";  // a compile error, never run
    out.bytes[out.size++] = static_cast<char>(b);
  }
  return out;
}

template <Utf8Literal L>
inline constexpr auto kConverted = ConvertLiteral<L>();

template <Utf8Literal L>
inline constexpr std::string_view kConvertedText{kConverted<L>.bytes, kConverted<L>.size};

// UTF-8 text from the source as CP437 bytes, converted at compile time. Handed out by reference:
// clang 14 crashes when a note of its constant evaluator prints this call, as it does for a
// temporary bound to a parameter, std::string s("x"_cp). A temporary std::string("x"_cp) in a
// variable's initialiser still crashes it; build such a string with +=.
template <Utf8Literal L>
constexpr const std::string_view& operator""_cp() {
  return kConvertedText<L>;
}

// Appends the UTF-8 form of one CP437 byte.
void AppendUtf8(std::string& out, unsigned char byte);
std::string ToUtf8(std::string_view cp437Text);

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether a text given in pieces is UTF-8: valid throughout, with a non-ASCII character.
class Utf8Judge {
 public:
  void Take(std::string_view piece);
  bool Valid() const { return valid_; }  // so far
  bool IsUtf8() const { return valid_ && decoder_.need == 0 && nonAscii_; }

 private:
  Utf8Decoder decoder_;
  bool valid_ = true;
  bool nonAscii_ = false;
};

// The first characters of valid UTF-8 as CP437 (characters the code page lacks become '?').
std::string FromUtf8(std::string_view utf8, std::size_t limit = std::string_view::npos);

// A text that is valid UTF-8 and holds non-ASCII characters becomes CP437, without a leading
// byte order mark; every other text is returned unchanged, taken as CP437 already.
std::string FromUtf8IfUtf8(std::string_view bytes);

}  // namespace cp437

using cp437::operator""_cp;
