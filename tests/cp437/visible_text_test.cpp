/*
 * Checks that VisibleText keeps printable UTF-8 as it is, spells control and invisible characters
 * as <U+XXXX>, and shows each byte that is not valid UTF-8 as <0xXX>.
 */
#include "cp437/visible_text.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* text;
  const char* shown;
};

TEST(VisibleText, ShowsWhatATerminalWouldObeyOrHide) {
  const Case cases[] = {
      {"KV-HEFTE.DAT", "KV-HEFTE.DAT"},
      {"Größe „Stern“ ╔═╗ €", "Größe „Stern“ ╔═╗ €"},
      {"\033[?1049h\033]0;HACKED\007", "<U+001B>[?1049h<U+001B>]0;HACKED<U+0007>"},
      {"a\tb\r\nc\x7F", "a<U+0009>b<U+000D><U+000A>c<U+007F>"},
      {"\xC2\x9B"
       "31m",
       "<U+009B>31m"},
      {"\xEF\xBB\xBFNr", "<U+FEFF>Nr"},
      {"abc\xE2\x80\xAE"
       "txt.exe",
       "abc<U+202E>txt.exe"},
      {"zero\xE2\x80\x8Bwidth", "zero<U+200B>width"},
      {"M\xFCller", "M<0xFC>ller"},
      {"\xC3"
       "A",
       "<0xC3>A"},
      {"\xE2\x82", "<0xE2><0x82>"},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437::VisibleText(c.text), c.shown) << c.shown;
  // Needs an explicit length, since a plain C string, as in the cases above, would end at the NUL.
  EXPECT_EQ(cp437::VisibleText(std::string_view("a\0b", 3)), "a<U+0000>b");
}

}  // namespace
