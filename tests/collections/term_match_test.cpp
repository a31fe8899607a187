/*
 * Tests the search for a term inside a title field of limited length, which folds the case of the
 * field but expects the term in capitals. Fixed cases cover the ends of the field, and a random
 * test compares the result with a simple search in the upper-cased text.
 */
#include "collections/term_match.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "catalogue/collection_file.h"

namespace {

using collections::kTitleSize;
using collections::SearchTerm;

// The field in storage of the title's size, followed by what the file's buffer may hold there.
struct Field {
  // The whole storage gets a known character first, so a search that ran past the length would
  // find something there. Text longer than a title is cut.
  explicit Field(std::string_view text, char behind = 'x') {
    storage.fill(behind);
    text.copy(storage.data(), std::min(text.size(), kTitleSize));
    length = std::min(text.size(), kTitleSize);
  }
  bool Holds(std::string_view term) const { return SearchTerm(term).In<kTitleSize>(storage.data(), length); }
  std::array<char, SearchTerm::kReach<kTitleSize>> storage{};
  std::size_t length = 0;
};

std::string Upper(std::string text) {
  // The cast to unsigned char keeps bytes from 0x80 up from turning negative where char is signed.
  for (char& ch : text) ch = static_cast<char>(console::UpCase(static_cast<unsigned char>(ch)));
  return text;
}

TEST(SearchTerm, FindsTheTermInAnyCaseOnlyInsideTheField) {
  // "ab" with "ABX" is a trap: the storage goes on with x, so only the length prevents a match. A
  // z in the 50th byte is still found, alone or as the end of "AZ".
  struct Case {
    std::string field, term;
    bool holds;
  } cases[] = {
      {"Die Sterne von Welt Nummer 7", "STERNE", true},
      {"Die Sterne von Welt Nummer 7", "", true},
      {"", "", true},
      {"", "A", false},
      {"Die Sterne", "STERNEN", false},
      {"abc", "ABC", true},
      {"ab", "ABX", false},
      {"Welt", "T", true},
      {"Welt", "Q", false},
      {std::string(49, 'a') + "z", "Z", true},
      {std::string(49, 'a') + "z", "AZ", true},
      {std::string(50, 'a') + "z", "Z", false},      // the 51st byte is cut off
      {"M\x84rchen \x8E", "M\x84RCHEN \x8E", true},  // umlauts stay as they are
      {"M\x84rchen", "M\x8ERCHEN", false},
      {"ein Zwei drei", "ZWEI DREI", true},
      {"aXbXc", "XC", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Field(c.field).Holds(c.term), c.holds) << c.field << " / " << c.term;
}

TEST(SearchTerm, BytesBehindTheFieldNeverMatch) {
  Field field("Roman", 'Q');
  // Only "Rom" counts now. "MAN" starts inside the field but ends outside it, while "ROM" ends
  // exactly at its edge.
  field.length = 3;
  EXPECT_FALSE(field.Holds("Q"));
  EXPECT_FALSE(field.Holds("MAN"));
  EXPECT_TRUE(field.Holds("ROM"));
}

// Against the plain reading: the field upper-cased, then searched.
TEST(SearchTerm, AgreesWithUpperCasingTheFieldForRandomFieldsAndTerms) {
  // The fixed seed repeats the same rounds in each run, and the small alphabet makes chance
  // matches frequent.
  std::mt19937 random(19);
  const std::string alphabet = "abcABC xyz\x84\x8E";
  auto pick = [&](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 20000; ++round) {
    std::string text = pick(random() % (kTitleSize + 1));
    std::string term = Upper(pick(1 + random() % 4));
    // About a quarter of the terms are cut from the text itself, so that longer matches occur as
    // well. With 10 characters and from = 7 the piece has 1 to 3.
    if (random() % 4 == 0 && !text.empty()) {
      std::size_t from = random() % text.size();
      term = Upper(text.substr(from, 1 + random() % (text.size() - from)));
    }
    // The filler comes from the same alphabet, so it could complete a term that starts at the end
    // of the field.
    Field field(text, alphabet[random() % alphabet.size()]);
    bool expected = Upper(text).find(term) != std::string::npos;
    ASSERT_EQ(field.Holds(term), expected) << text << " / " << term;
  }
}

}  // namespace
