/*
 * Cuts the word tables into lists that titles can be drawn from. The items are views into the
 * table text, not copies, so that text must outlive the Lexicon.
 */
#include "catalogue_maker/title_lexicon.h"

#include <stdexcept>
#include <string>

namespace catalogue_maker {
namespace {

// An empty list has no items, which lets the title maker see that a theme lacks a kind of word.
// Two separators in a row do give an empty item.
std::vector<std::string_view> Split(std::string_view list, char separator) {
  std::vector<std::string_view> items;
  if (list.empty()) return items;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = list.find(separator, start);
    // For the last item end is npos, and substr cuts the oversized length down to the rest.
    items.push_back(list.substr(start, end - start));
    if (end == std::string_view::npos) return items;
    start = end + 1;
  }
}

// "Turm/m/Turms" gives three parts. Feminine nouns have two and reuse the nominative as genitive,
// so NounForm needs no special case for them.
Noun ParseNoun(std::string_view text) {
  auto parts = Split(text, '/');
  if (parts.size() == 2 && parts[1] == "f") return {parts[0], parts[0], Gender::Feminine};
  if (parts.size() == 3 && parts[1] == "m") return {parts[0], parts[2], Gender::Masculine};
  if (parts.size() == 3 && parts[1] == "w") return {parts[0], parts[2], Gender::WeakMasculine};
  if (parts.size() == 3 && parts[1] == "n") return {parts[0], parts[2], Gender::Neuter};
  throw std::logic_error("Substantiv ohne Geschlecht: " + std::string(text));
}

}  // namespace

std::vector<std::string_view> SplitList(std::string_view list) { return Split(list, '|'); }

Lexicon ParseLexicon(const LexiconText& text) {
  Lexicon lexicon;
  lexicon.places = Split(text.places, '|');
  lexicon.folks = Split(text.folks, '|');
  lexicon.persons = Split(text.persons, '|');
  lexicon.adjectives = Split(text.adjectives, '|');
  lexicon.codenames = Split(text.codenames, '|');
  lexicon.patterns = Split(text.patterns, '|');
  for (std::string_view noun : Split(text.nouns, '|')) lexicon.nouns.push_back(ParseNoun(noun));
  return lexicon;
}

}  // namespace catalogue_maker
