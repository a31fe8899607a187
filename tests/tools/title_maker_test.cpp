// Novel titles: a person named with the article takes the case its slot asks for.
#include "catalogue_maker/title_maker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using catalogue_maker::LexiconText;

// The person and the pattern are the only ones in the lexicon and the theme adds no words, so the
// title depends on how the slot is filled and not on the seed.
std::string Drawn(const char* persons, const char* pattern) {
  const LexiconText common = {"", "", persons, "Tor/n/Tores", "", "", pattern};
  const LexiconText theme = {"", "", "", "", "", "", ""};
  const catalogue_maker::Lexicon commonWords = catalogue_maker::ParseLexicon(common);
  const catalogue_maker::Lexicon themeWords = catalogue_maker::ParseLexicon(theme);
  const std::vector<std::string_view> longPatterns;
  catalogue_maker::RandomSource random(7);
  return catalogue_maker::DrawTitle({commonWords, themeWords, longPatterns}, random, false).title;
}

TEST(TitleMaker, APersonWithTheArticleTakesTheCaseOfItsSlot) {
  // In the accusative "der" becomes "den", while "die" and a name without an article stay as they
  // are. The plain {h} keeps "der", written with a capital because it opens the title.
  const struct {
    const char* persons;
    const char* pattern;
    const char* title;
  } cases[] = {
      {"der Roboter Brom", "Jagd auf {h.acc}", "Jagd auf den Roboter Brom"},
      {"der Roboter Brom", "Ein Bote für {h.acc}", "Ein Bote für den Roboter Brom"},
      {"der Roboter Brom", "{h} allein", "Der Roboter Brom allein"},
      {"die Zeitlose", "Jagd auf {h.acc}", "Jagd auf die Zeitlose"},
      {"Nele Hartung", "Die Falle für {h.acc}", "Die Falle für Nele Hartung"},
  };
  for (const auto& c : cases) EXPECT_EQ(Drawn(c.persons, c.pattern), c.title) << c.pattern;
}

}  // namespace
