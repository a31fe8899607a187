#include "cp437/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, LiteralsBecomeCodePageBytes) {
  EXPECT_EQ("ä"_cp, "\x84");
  EXPECT_EQ("ß"_cp, "\xE1");
  EXPECT_EQ("╔═╗"_cp, "\xC9\xCD\xBB");
  EXPECT_EQ("↑ + ↓"_cp, "\x18 + \x19");
  EXPECT_EQ("▄■▀"_cp, "\xDC\xFE\xDF");
  EXPECT_EQ("Größe"_cp.size(), 5u);
}

// The glyph of each byte from 0x01 on, written out apart from the code page table; 0xFF is the
// no-break space.
constexpr std::u32string_view kGlyphs =
    U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼"         // 0x01
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"        // 0x10
    U" !\"#$%&'()*+,-./"       // 0x20
    U"0123456789:;<=>?"        // 0x30
    U"@ABCDEFGHIJKLMNO"        // 0x40
    U"PQRSTUVWXYZ[\\]^_"       // 0x50
    U"`abcdefghijklmno"        // 0x60
    U"pqrstuvwxyz{|}~⌂"        // 0x70
    U"ÇüéâäàåçêëèïîìÄÅ"        // 0x80
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"        // 0x90
    U"áíóúñÑªº¿⌐¬½¼¡«»"        // 0xA0
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"        // 0xB0
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"        // 0xC0
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"        // 0xD0
    U"αßΓπΣσµτΦΘΩδ∞φε∩"        // 0xE0
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";  // 0xF0

TEST(Cp437, EveryByteIsItsGlyphInUtf8AndComesBack) {
  ASSERT_EQ(kGlyphs.size(), 255u);
  for (int b = 1; b < 256; ++b) {
    const char32_t glyph = kGlyphs[b - 1];
    std::string utf8 = cp437::ToUtf8(std::string(1, static_cast<char>(b)));
    std::size_t i = 0;
    EXPECT_EQ(cp437::DecodeUtf8(utf8, i), static_cast<long>(glyph)) << "byte " << b;
    EXPECT_EQ(i, utf8.size()) << "byte " << b;
    EXPECT_EQ(cp437::FromUnicode(glyph), b) << "byte " << b;
  }
  EXPECT_EQ(cp437::ToUtf8(std::string(1, '\0')), " ") << "NUL shows as a blank";
}

TEST(Cp437, Utf8DocumentsAreConvertedAndOthersKept) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       "Gr\x81\xE1"
       "e"},                                   // UTF-8 ü ß
      {"\xEF\xBB\xBFK\xC3\xA4se", "K\x84se"},  // byte order mark dropped
      {"Gr\x81\xE1"
       "e",
       "Gr\x81\xE1"
       "e"},  // already CP437: not valid UTF-8
      {"plain ASCII", "plain ASCII"},
      {"\xE2\x82\xAC 5", "? 5"},  // the euro sign is not in CP437
  };
  for (const Case& c : cases) EXPECT_EQ(cp437::FromUtf8IfUtf8(c.in), c.out) << c.in;
}

TEST(Cp437, TheTableAnswersAsTheSearch) {
  for (char32_t cp = 0; cp < 0x30000; ++cp)
    ASSERT_EQ(cp437::FromUnicodeByTable(cp), cp437::FromUnicode(cp)) << static_cast<long>(cp);
}

}  // namespace
