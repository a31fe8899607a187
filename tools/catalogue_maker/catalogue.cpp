/*
 * Builds the three catalogues one after another, series A, paperbacks, series B, and turns a
 * catalogue into the bytes of its record file. For each one, MakeTitles fixes or draws the titles
 * first, then AssignAuthors supplies the author fields, and both lists are joined by index. One
 * TitleHistory passes through all three runs, so a title used in one catalogue is not drawn again
 * in a later one. It must already hold the pinned titles and cycle names when the first title is
 * drawn.
 */
#include "catalogue_maker/catalogue.h"

#include <span>
#include <stdexcept>

#include "catalogue_maker/author_plan.h"
#include "catalogue_maker/title_maker.h"
#include "cycles/cycle_tables.h"

namespace catalogue_maker {
namespace {

// Each catalogue has its own seeds for titles and authors, so a change to one leaves the rest.
constexpr std::uint64_t kSeriesATitleSeed = 0x4B56484546544531ull;
constexpr std::uint64_t kSeriesAAuthorSeed = 0x4B5641555448524Full;
constexpr std::uint64_t kPaperbackTitleSeed = 0x4B56524F4D414E31ull;
constexpr std::uint64_t kPaperbackAuthorSeed = 0x4B5652415554484Full;
constexpr std::uint64_t kSeriesBTitleSeed = 0x5A4548454654453Full;
constexpr std::uint64_t kSeriesBAuthorSeed = 0x5A45415554484F52ull;

// The chance is rolled only for novels that are neither pinned nor open a cycle.
constexpr int kFullLengthPercent = 1;

// The cycle a novel belongs to; novels past the table belong to the running cycle.
int CycleIndex(std::span<const cycles::CycleInfo> table, int novel) {
  // The table must be sorted by its last novel, because the first entry that reaches the novel
  // wins.
  for (std::size_t i = 0; i < table.size(); ++i)
    if (novel <= table[i].last) return static_cast<int>(i);
  // For an empty table this would be -1, so MakeTitles checks for an empty plan.cycles before it
  // chooses the table.
  return static_cast<int>(table.size()) - 1;
}

// Holds references and views only, so the word tables and cycle tables must outlive the plan.
struct TitlePlan {
  char letter;
  int count;
  std::uint64_t seed;
  const LexiconText& common;
  std::string_view longPatterns;
  std::span<const LexiconText> themes;
  std::span<const cycles::CycleInfo> cycles;  // empty: themes follow the series A cycles by time
};

// Returns one title per novel, index 0 for novel 1. Pinned novels and cycle openers take nothing
// from the random source, so adding or removing a pin shifts the draws of the later novels in the
// same catalogue.
std::vector<std::string> MakeTitles(const TitlePlan& plan, const PinnedTitles& pinned,
                                    TitleHistory& history) {
  const Lexicon common = ParseLexicon(plan.common);
  const std::vector<std::string_view> longPatterns = SplitList(plan.longPatterns);
  // Parsed once and indexed by cycle, so the themes must stand in the order of the cycle table and
  // cover each of its entries.
  std::vector<Lexicon> themes;
  for (const LexiconText& theme : plan.themes) themes.push_back(ParseLexicon(theme));
  RandomSource random(plan.seed);
  std::vector<std::string> titles;
  for (int novel = 1; novel <= plan.count; ++novel) {
    auto pin = pinned.find({plan.letter, novel});
    // Without cycles of its own, a catalogue is stretched over the length of series A. Paperback
    // 200 of 400 gives 200 * 1815 / 400 = 907 and takes the theme of the cycle holding novel 907;
    // paperback 400 lands on 1815.
    int cycle = plan.cycles.empty() ? CycleIndex(cycles::SeriesACycles, novel * kSeriesANovels / plan.count)
                                    : CycleIndex(plan.cycles, novel);
    bool opensCycle = !plan.cycles.empty() && plan.cycles[cycle].first == novel;
    // A novel cannot carry both names. The pin comes from a list text, so this is a fault of the
    // input and not of the word tables.
    if (pin != pinned.end() && opensCycle)
      throw std::runtime_error(std::string("Roman ") + plan.letter + " " + std::to_string(novel) +
                               " eröffnet einen Zyklus und trägt dessen Namen");
    if (pin != pinned.end()) {
      titles.push_back(pin->second);
    } else if (opensCycle) {
      titles.emplace_back(plan.cycles[cycle].name);
    } else {
      bool fullLength = random.Percent(kFullLengthPercent);
      titles.push_back(NewTitle({common, themes[cycle], longPatterns}, random, history, fullLength));
      // NewTitle returns an empty string when its attempts are used up, which means the words and
      // patterns are too few for this novel.
      if (titles.back().empty())
        throw std::logic_error(std::string("kein neuer Titel für Roman ") + plan.letter +
                               std::to_string(novel));
    }
  }
  return titles;
}

// Titles and authors draw from separate sources, so a different number of draws for the titles
// leaves the author draws alone.
std::vector<Novel> MakeCatalogue(const TitlePlan& titles, const AuthorPlan& authors, std::uint64_t authorSeed,
                                 const PinnedTitles& pinned, TitleHistory& history) {
  std::vector<std::string> names = MakeTitles(titles, pinned, history);
  RandomSource random(authorSeed);
  std::vector<std::string> fields = AssignAuthors(authors, titles.cycles, titles.count, random);
  std::vector<Novel> novels;
  for (int i = 0; i < titles.count; ++i) novels.push_back({names[i], fields[i]});
  return novels;
}

// Writes one length byte, the text and zeros up to the field size, so field + 1 bytes in all.
// "Abc" in the title field gives the byte 3, three letters and 47 zeros. Title and author together
// make 51 + 31 = 82 bytes, which is kRecordSize.
void AppendString(std::string& record, const std::string& text, std::size_t field) {
  if (text.size() > field) throw std::logic_error("zu lang für das Feld: " + text);
  record += static_cast<char>(text.size());
  record += text;
  record.append(field - text.size(), '\0');
}

}  // namespace

// Letters other than 'A' and 'T' give series B, so callers check the letter beforehand. The result
// refers into catalogues and lives no longer than it does.
const std::vector<Novel>& CatalogueNamed(const Catalogues& catalogues, char letter) {
  if (letter == 'A') return catalogues.seriesA;
  if (letter == 'T') return catalogues.paperbacks;
  return catalogues.seriesB;
}

Catalogues MakeCatalogues(const PinnedTitles& pinned) {
  TitleHistory history;
  // Reserved before anything is drawn; otherwise an early novel could be given a title that is
  // pinned to a later one or that names a cycle.
  for (const auto& [where, title] : pinned) history.used.insert(title);
  for (const auto& cycle : cycles::SeriesACycles) history.used.emplace(cycle.name);
  for (const auto& cycle : cycles::SeriesBCycles) history.used.emplace(cycle.name);
  Catalogues catalogues;
  catalogues.seriesA = MakeCatalogue({'A', kSeriesANovels, kSeriesATitleSeed, kSeriesACommon,
                                      kSeriesALongPatterns, kSeriesAThemes, cycles::SeriesACycles},
                                     SeriesAAuthors(), kSeriesAAuthorSeed, pinned, history);
  catalogues.paperbacks = MakeCatalogue(
      {'T', kPaperbacks, kPaperbackTitleSeed, kSeriesACommon, kSeriesALongPatterns, kSeriesAThemes, {}},
      PaperbackAuthors(), kPaperbackAuthorSeed, pinned, history);
  catalogues.seriesB = MakeCatalogue({'B', kSeriesBNovels, kSeriesBTitleSeed, kSeriesBCommon,
                                      kSeriesBLongPatterns, kSeriesBThemes, cycles::SeriesBCycles},
                                     SeriesBAuthors(), kSeriesBAuthorSeed, pinned, history);
  return catalogues;
}

// Records have a fixed size and no header, so novel n starts at byte (n - 1) * 82; the 1815 novels
// of series A make 148830 bytes.
std::string RecordFile(const std::vector<Novel>& novels) {
  std::string bytes;
  for (const Novel& novel : novels) {
    AppendString(bytes, novel.title, kTitleLength);
    AppendString(bytes, novel.author, kAuthorLength);
  }
  return bytes;
}

}  // namespace catalogue_maker
