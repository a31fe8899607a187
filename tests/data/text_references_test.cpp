// The biographies and cycle summaries name novels as "Roman 96, »Der Kern des Lebens«": number
// and title must be what the catalogue holds. "Zemir-Roman" names a series B novel and
// "Taschenbuch" a paperback; a plain "Roman", "Band" or "Nr." is of the text's own series.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "cycles/cycle_tables.h"
#include "data/data_files.h"

namespace {

namespace fs = std::filesystem;
using data_files::Record;

struct Reference {
  char catalogue;  // 'A', 'T' or 'B'
  int novel;
  std::string title;
};

// The text with every run of blanks and line ends as one blank, so a title may wrap.
std::string Flowing(const std::string& text) {
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\r' || c == '\n';
    if (!blank)
      out += c;
    else if (!out.empty() && out.back() != ' ')
      out += ' ';
  }
  return out;
}

// The number and its word right before a quote at `open`, or none.
bool NumberBefore(const std::string& text, std::size_t open, char ownSeries, Reference& ref) {
  std::size_t end = open;
  if (end > 0 && text[end - 1] == ' ') --end;
  if (end > 0 && text[end - 1] == ',') --end;
  std::size_t start = end;
  while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
  if (start == end || start == 0 || text[start - 1] != ' ') return false;
  std::string before = text.substr(0, start - 1);
  const std::pair<const char*, char> words[] = {{"Zemir-Roman", 'B'},
                                                {"Taschenbuch", 'T'},
                                                {"Roman", ownSeries},
                                                {"Band", ownSeries},
                                                {"Nr.", ownSeries}};
  for (auto [word, catalogue] : words) {
    std::string w = word;
    if (before.ends_with(w) && (before.size() == w.size() || before[before.size() - w.size() - 1] == ' ')) {
      ref.catalogue = catalogue;
      ref.novel = std::stoi(text.substr(start, end - start));
      return true;
    }
  }
  return false;
}

std::vector<Reference> References(const fs::path& path, char ownSeries) {
  const std::string open("»"_cp), close("«"_cp);
  std::string text = Flowing(data_files::Read(path));
  std::vector<Reference> refs;
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    std::size_t end = text.find(close, at);
    Reference ref;
    if (end == std::string::npos || !NumberBefore(text, at, ownSeries, ref)) continue;
    ref.title = text.substr(at + open.size(), end - at - open.size());
    refs.push_back(ref);
  }
  return refs;
}

const std::vector<Record>& Catalogue(char letter) {
  static const std::vector<Record> seriesA = data_files::Records("KV-HEFTE.DAT");
  static const std::vector<Record> paperbacks = data_files::Records("KV-ROMAN.DAT");
  static const std::vector<Record> seriesB = data_files::Records("ZE-HEFTE.DAT");
  return letter == 'A' ? seriesA : letter == 'T' ? paperbacks : seriesB;
}

void ExpectCatalogueTitles(const fs::path& path, const std::vector<Reference>& refs) {
  for (const Reference& ref : refs) {
    const auto& records = Catalogue(ref.catalogue);
    ASSERT_GE(ref.novel, 1) << path;
    ASSERT_LE(ref.novel, static_cast<int>(records.size()))
        << path << ": " << ref.catalogue << " " << ref.novel;
    EXPECT_EQ(cp437::ToUtf8(ref.title), cp437::ToUtf8(records[ref.novel - 1].title))
        << path << ": " << ref.catalogue << " " << ref.novel;
  }
}

TEST(TextReferences, BiographiesNameNovelsByTheirCatalogueTitles) {
  int named = 0;
  for (const auto& entry : fs::directory_iterator(data_files::kDataDir / "AUTOREN")) {
    auto refs = References(entry.path(), 'A');
    ExpectCatalogueTitles(entry.path(), refs);
    named += static_cast<int>(refs.size());
  }
  EXPECT_GT(named, 31) << "the biographies name hardly any novel";
}

// Each summary names at least two novels of its own cycle; the running cycle reaches to the
// last record.
void ExpectSummary(const cycles::CycleInfo& cycle, const std::string& name, char series) {
  fs::path path = data_files::kDataDir / "ZYKLEN" / name;
  auto refs = References(path, series);
  ExpectCatalogueTitles(path, refs);
  int last = cycle.open ? static_cast<int>(Catalogue(series).size()) : cycle.last;
  int inCycle = 0;
  for (const Reference& ref : refs)
    inCycle += ref.catalogue == series && cycle.first <= ref.novel && ref.novel <= last;
  EXPECT_GE(inCycle, 2) << path;
}

TEST(TextReferences, SummariesNameNovelsOfTheirCycleByTheirCatalogueTitles) {
  for (const auto& cycle : cycles::SeriesACycles) {
    char name[16];
    std::snprintf(name, sizeof name, "ZYKLUS%02d.TXT", cycle.number);
    ExpectSummary(cycle, name, 'A');
  }
  for (const auto& cycle : cycles::SeriesBCycles)
    ExpectSummary(cycle, std::string("ZYKLUS_") + cycle.key + ".TXT", 'B');
}

}  // namespace
