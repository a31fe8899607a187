/*
 * Checks the conversions between UTF-8 and code page 437: literals with the _cp suffix, single
 * bytes there and back, whole documents, and the table lookup against the search it must agree
 * with.
 */
#include "platform/cp437.h"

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

TEST(Cp437, EveryByteSurvivesTheRoundTripThroughUtf8) {
  for (int b = 1; b < 256; ++b) {
    std::string utf8 = cp437::ToUtf8(std::string(1, static_cast<char>(b)));
    std::size_t i = 0;
    // A negative result would mean a failed decoding, so it is ruled out before the cast to
    // char32_t.
    long cp = cp437::DecodeUtf8(utf8, i);
    ASSERT_GE(cp, 0) << b;
    EXPECT_EQ(cp437::FromUnicode(static_cast<char32_t>(cp)), b < 0x80 ? b : b) << b;
  }
}

TEST(Cp437, Utf8DocumentsAreConvertedAndOthersKept) {
  // Some literals are split before an e, which would otherwise be read as another hex digit of the
  // escape.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Gr\xC3\xBC\xC3\x9F" "e", "Gr\x81\xE1" "e"},      // UTF-8 ü ß
      {"\xEF\xBB\xBFK\xC3\xA4se", "K\x84se"},            // byte order mark dropped
      {"Gr\x81\xE1" "e", "Gr\x81\xE1" "e"},              // already CP437: not valid UTF-8
      {"plain ASCII", "plain ASCII"},
      {"\xE2\x82\xAC 5", "? 5"},                         // the euro sign is not in CP437
  };
  for (const Case& c : cases) EXPECT_EQ(cp437::FromUtf8IfUtf8(c.in), c.out) << c.in;
}

TEST(Cp437, TheTableAnswersAsTheSearch) {
  for (char32_t cp = 0; cp < 0x30000; ++cp)
    ASSERT_EQ(cp437::FromUnicodeByTable(cp), cp437::FromUnicode(cp)) << static_cast<long>(cp);
}

}  // namespace
