/*
 * Looks up what the current collection offers in a constant table, and finds the kind that belongs
 * to a path. CurrentKind reads CollectionKind at each call, so a new kind takes effect at once.
 */
#include "catalogue/collection_kinds.h"

#include "catalogue/collection_file.h"
#include "console/keyboard.h"
#include "cp437/cp437.h"

namespace collections {
namespace {

using cycles::CycleSeries;

// By the kind's number.
constexpr KindInfo kKinds[] = {
    {"", 0, "", "", false, false, false, std::nullopt},
    {"DATEN\\KV-HEFTE.DAT", 18, "K a d e n   V o r l i x   H e f t r o m a n e", " Heftromane.", true, true,
     true, CycleSeries::A},
    {"DATEN\\KV-ROMAN.DAT", 15, "K a d e n   V o r l i x   T a s c h e n b ü c h e r"_cp,
     " Taschenbücher."_cp, true, true, false, std::nullopt},
    {"DATEN\\ZE-HEFTE.DAT", 25, "Z e m i r   H e f t r o m a n e", " Heftromane.", false, false, false,
     CycleSeries::B},
};
// The sizes count CP437 bytes, where "ü" is one; left in UTF-8 the second title would have 52.
static_assert(kKinds[1].title.size() == 45 && kKinds[2].title.size() == 51 && kKinds[3].title.size() == 31);

// The enum value is the index, so the rows must keep the order of Kind.
const KindInfo& InfoOf(Kind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

std::string_view LastPart(std::string_view path) {
  std::size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return console::UpCased(a) == console::UpCased(b);
}

}  // namespace

const KindInfo& CurrentKind() { return InfoOf(CollectionKind); }

Kind KindOfFile(std::string_view path) {
  // Folders play no part: "c:/daten/kv-roman.dat" gives SeriesAPaperbacks.
  for (Kind kind : {Kind::SeriesANovels, Kind::SeriesAPaperbacks, Kind::SeriesBNovels})
    if (SameIgnoringCase(LastPart(path), LastPart(InfoOf(kind).fileName))) return kind;
  return Kind::None;
}

}  // namespace collections
