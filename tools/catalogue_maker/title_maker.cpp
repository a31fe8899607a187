/*
 * Makes German novel titles by drawing a pattern and filling its slots with words inflected to
 * fit. NewTitle calls DrawTitle until a draft has the right length, a pattern not used lately and
 * a wording not yet in the history. Each rejected draft also uses up random numbers, so the order
 * and number of draws are part of the result: changing either gives different titles from the same
 * seed.
 */
#include "catalogue_maker/title_maker.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace catalogue_maker {
namespace {

// Bounds the search, so that tables with too few combinations lead to an empty title and not to an
// endless loop.
constexpr int kAttempts = 1000000;
// A pattern comes back only after this many titles made from others.
constexpr std::size_t kRecentPatterns = 30;

enum class Case { Nominative, Genitive, Dative, Accusative };

Case CaseNamed(std::string_view name) {
  if (name == "nom") return Case::Nominative;
  if (name == "gen") return Case::Genitive;
  if (name == "dat") return Case::Dative;
  if (name == "acc") return Case::Accusative;
  throw std::logic_error("unbekannter Fall: " + std::string(name));
}

// Weak masculine nouns take the same articles and adjective endings as the others; only NounForm
// tells them apart.
bool IsMasculine(Gender g) { return g == Gender::Masculine || g == Gender::WeakMasculine; }

std::string_view Article(Case c, Gender g) {
  switch (c) {
    case Case::Nominative: return IsMasculine(g) ? "der" : g == Gender::Feminine ? "die" : "das";
    case Case::Genitive: return g == Gender::Feminine ? "der" : "des";
    case Case::Dative: return g == Gender::Feminine ? "der" : "dem";
    case Case::Accusative: return IsMasculine(g) ? "den" : g == Gender::Feminine ? "die" : "das";
  }
  return {};
}

// Weak masculine nouns have one form for all cases but the nominative: "der Planet", but "des",
// "dem" and "den Planeten". Other nouns change in the genitive only: "dem Turm", "des Turms".
std::string_view NounForm(const Noun& noun, Case c) {
  if (c == Case::Genitive) return noun.genitive;
  if (c != Case::Nominative && noun.gender == Gender::WeakMasculine) return noun.genitive;
  return noun.nominative;
}

// After the definite article.
std::string_view WeakEnding(Case c, Gender g) {
  if (c == Case::Nominative) return "e";
  if (c == Case::Accusative) return IsMasculine(g) ? "en" : "e";
  return "en";
}

// Without an article, in the nominative.
std::string_view StrongEnding(Gender g) { return IsMasculine(g) ? "er" : g == Gender::Feminine ? "e" : "es"; }

std::string_view PluralArticle(Case c) {
  return c == Case::Genitive ? "der" : c == Case::Dative ? "den" : "die";
}

// The dative plural adds an n unless the word ends in n or s: "Händler" becomes "Händlern", while
// "Tharonen" stays.
std::string PluralForm(std::string_view folk, Case c) {
  std::string form(folk);
  if (c == Case::Dative && !form.ends_with('n') && !form.ends_with('s')) form += 'n';
  return form;
}

// Articles and adjectives come out of the slots in lower case, so a title that begins with one
// needs this. In CP437 the umlauts lie outside a to z and are mapped one by one.
void Capitalize(std::string& title) {
  if (title.empty()) return;
  char& first = title[0];
  if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
  if (first == '\x84') first = '\x8E';  // ä
  if (first == '\x94') first = '\x99';  // ö
  if (first == '\x81') first = '\x9A';  // ü
}

// Serves a single title: usedNouns_ keeps its nouns apart and must start empty for the next one.
class Drawing {
 public:
  Drawing(const TitleWords& words, RandomSource& random) : words_(words), random_(random) {}

  // Slots are filled from left to right, which fixes the order of the draws. With "Turm/m/Turms"
  // the pattern "Das Tor {n.gen}" becomes "Das Tor des Turms". Each '{' in a pattern needs its
  // '}'.
  std::string Expand(std::string_view pattern) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      if (pattern[i] != '{') {
        out += pattern[i];
        continue;
      }
      std::size_t end = pattern.find('}', i);
      out += Slot(pattern.substr(i + 1, end - i - 1));
      i = end;
    }
    Capitalize(out);
    return out;
  }

  std::string_view Pattern(bool longForm) {
    if (longForm) return random_.Pick(words_.longPatterns);
    // A quarter of the titles drafted for a theme with its own patterns use one of those. For a
    // theme without them no number is drawn.
    bool fromTheme = !words_.theme.patterns.empty() && random_.Percent(25);
    return random_.Pick(fromTheme ? words_.theme.patterns : words_.common.patterns);
  }

 private:
  std::string Slot(std::string_view slot) {
    std::size_t dot = slot.find('.');
    std::string_view kind = slot.substr(0, dot);
    if (kind == "p") return std::string(Word(words_.theme.places, words_.common.places, 100));
    if (kind == "h")
      return Person(dot == std::string_view::npos ? Case::Nominative : CaseNamed(slot.substr(dot + 1)));
    if (kind == "c") return std::string(Word(words_.theme.codenames, words_.common.codenames, 50));
    if (kind == "f")
      return dot == std::string_view::npos ? std::string(Folk()) : Folk(CaseNamed(slot.substr(dot + 1)));
    if (kind == "N") return std::string(FreshNoun().nominative);
    if (kind == "s") return StrongPhrase();
    // The kinds below need a case. Without a dot, dot + 1 wraps to 0 and the whole slot is taken
    // as the case name, so "{n}" ends in the exception of CaseNamed.
    Case c = CaseNamed(slot.substr(dot + 1));
    if (kind == "n") return NounPhrase(c, false);
    if (kind == "a") return NounPhrase(c, true);
    if (kind == "af") return AdjectiveFolk(c);
    throw std::logic_error("unbekannte Lücke: " + std::string(slot));
  }

  // With themePercent at 100, the common words serve only when the theme has none. The chance is
  // rolled only if both lists have words.
  std::string_view Word(const std::vector<std::string_view>& theme,
                        const std::vector<std::string_view>& common, int themePercent) {
    if (theme.empty() && common.empty()) throw std::logic_error("kein Wort für eine Lücke");
    bool fromTheme = common.empty() || (!theme.empty() && random_.Percent(themePercent));
    return random_.Pick(fromTheme ? theme : common);
  }

  // A person written with the article, "der Roboter Brom", changes it after "für" and "auf".
  std::string Person(Case c) {
    std::string person(Word(words_.theme.persons, words_.common.persons, 50));
    if (c == Case::Accusative && person.starts_with("der ")) person.replace(0, 3, "den");
    return person;
  }

  std::string_view Adjective() { return Word(words_.theme.adjectives, words_.common.adjectives, 30); }
  std::string_view Folk() { return Word(words_.theme.folks, words_.common.folks, 100); }

  std::string Folk(Case c) { return std::string(PluralArticle(c)) + " " + PluralForm(Folk(), c); }

  // Keeps a noun from appearing twice in one title. The common list must not be empty, and there
  // must be at least as many distinct nouns to draw as the pattern has noun slots, or the loop
  // never ends.
  const Noun& FreshNoun() {
    for (;;) {
      // The chance comes first and is rolled even for a theme without nouns. Swapping the operands
      // would skip that draw and change the titles that follow.
      bool fromTheme = random_.Percent(50) && !words_.theme.nouns.empty();
      const Noun& noun = random_.Pick(fromTheme ? words_.theme.nouns : words_.common.nouns);
      if (std::find(usedNouns_.begin(), usedNouns_.end(), noun.nominative) != usedNouns_.end()) continue;
      usedNouns_.push_back(noun.nominative);
      return noun;
    }
  }

  // With "gläsern" and "Turm/m/Turms", {a.gen} gives "des gläsernen Turms". The noun is drawn
  // before the adjective because its gender decides the article and the ending.
  std::string NounPhrase(Case c, bool withAdjective) {
    const Noun& noun = FreshNoun();
    std::string out(Article(c, noun.gender));
    out += ' ';
    if (withAdjective) out += std::string(Adjective()) + std::string(WeakEnding(c, noun.gender)) + " ";
    return out + std::string(NounForm(noun, c));
  }

  // Without an article the adjective itself shows the gender: "gläserner Turm", "gläserne
  // Festung", "gläsernes Tor".
  std::string StrongPhrase() {
    const Noun& noun = FreshNoun();
    return std::string(Adjective()) + std::string(StrongEnding(noun.gender)) + " " +
           std::string(noun.nominative);
  }

  // The folk is drawn before the adjective, one statement each: the order of the operands of +
  // differs between compilers, and the catalogues must come out the same from every build.
  std::string AdjectiveFolk(Case c) {
    const std::string folk = PluralForm(Folk(), c);
    const std::string_view adjective = Adjective();
    return std::string(PluralArticle(c)) + " " + std::string(adjective) + "en " + folk;
  }

  const TitleWords& words_;
  RandomSource& random_;
  std::vector<std::string_view> usedNouns_;
};

}  // namespace

// The pattern is returned with the title so that NewTitle can hold it against the recent ones.
DrawnTitle DrawTitle(const TitleWords& words, RandomSource& random, bool longForm) {
  Drawing drawing(words, random);
  std::string_view pattern = drawing.Pattern(longForm);
  return {drawing.Expand(pattern), pattern};
}

std::string NewTitle(const TitleWords& words, RandomSource& random, TitleHistory& history, bool fullLength) {
  auto& recent = history.recentPatterns;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    DrawnTitle drawn = DrawTitle(words, random, fullLength);
    // A full-length title must fill the field to the last of its 50 bytes; the others may be
    // shorter.
    bool fits = fullLength ? drawn.title.size() == kTitleLength : drawn.title.size() <= kTitleLength;
    // Full-length titles may repeat a recent pattern. For the others, recent changes only on
    // success, so if it holds every pattern on offer, no further attempt can succeed.
    bool fresh = fullLength || std::find(recent.begin(), recent.end(), drawn.pattern) == recent.end();
    // insert stands last so that it runs only for a draft that passed the other checks; a rejected
    // draft would otherwise block its wording for good.
    if (!fits || !fresh || !history.used.insert(drawn.title).second) continue;
    recent.push_back(drawn.pattern);
    if (recent.size() > kRecentPatterns) recent.pop_front();
    return drawn.title;
  }
  // The caller must check for the empty string; MakeTitles turns it into an exception naming the
  // novel.
  return {};
}

}  // namespace catalogue_maker
