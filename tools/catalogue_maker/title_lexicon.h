// The words novel titles are made of, and the patterns that join them.
#pragma once

#include <string_view>
#include <vector>

namespace catalogue_maker {

enum class Gender { Masculine, WeakMasculine, Feminine, Neuter };

struct Noun {
  std::string_view nominative;
  std::string_view genitive;  // for feminine nouns the nominative
  Gender gender;
};

// One set of words as written in the tables: CP437 lists "a|b|c". A noun is written
// "Turm/m/Turms", "Planet/w/Planeten" (weak masculine), "Festung/f" or "Tor/n/Tores".
// A folk is a plural ("Tharonen"); an adjective is its stem ("gläsern").
// A pattern holds slots: {p} place, {h} person ({h.acc} in the accusative), {c} code name, {N} bare noun,
// {n.nom} article and noun, {a.gen} article, adjective and noun, {s} adjective and noun
// without article, {f.dat} article and folk, {af.acc} article, adjective and folk.
struct LexiconText {
  std::string_view places;
  std::string_view folks;
  std::string_view persons;
  std::string_view nouns;
  std::string_view adjectives;
  std::string_view codenames;
  std::string_view patterns;
};

struct Lexicon {
  std::vector<std::string_view> places, folks, persons, adjectives, codenames, patterns;
  std::vector<Noun> nouns;
};

Lexicon ParseLexicon(const LexiconText& text);
// A list "a|b|c" as its items.
std::vector<std::string_view> SplitList(std::string_view list);

// Words every title of a series may use, then one theme per cycle in cycle order.
// The long patterns make the titles that fill the whole field.
extern const LexiconText kSeriesACommon;
extern const std::string_view kSeriesALongPatterns;
extern const LexiconText kSeriesAThemes[26];
extern const LexiconText kSeriesBCommon;
extern const std::string_view kSeriesBLongPatterns;
extern const LexiconText kSeriesBThemes[9];

}  // namespace catalogue_maker
