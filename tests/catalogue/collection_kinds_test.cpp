#include "catalogue/collection_kinds.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using collections::Kind;

// A file is known by the last part of its path, in any case of a-z; nothing else counts.
TEST(CollectionKinds, KindOfFile) {
  struct Case {
    std::string_view path;
    Kind kind;
  } cases[] = {
      {"DATEN\\KV-HEFTE.DAT", Kind::SeriesANovels},
      {"kv-heften.dat", Kind::None},
      {"/home/sammler/daten/kv-roman.dat", Kind::SeriesAPaperbacks},
      {"Ze-Hefte.Dat", Kind::SeriesBNovels},
      {"ZE-HEFTE.DAT/", Kind::None},
      {"KV-HEFTE.DAT\\ZE-HEFTE.DAT", Kind::SeriesBNovels},
      {"", Kind::None},
  };
  for (const Case& c : cases) EXPECT_EQ(collections::KindOfFile(c.path), c.kind) << c.path;
}

}  // namespace
