// Counting the authors of the largest collection the count allows, against a plain read loop of
// the same file in 64 KiB pieces and a sequential read of its records, all with the file warm in
// the page cache. Goals: the counting takes less than three times the plain read loop, and less
// than twice the record read.
#include <benchmark/benchmark.h>

#include <string>

#include "catalogue/collection_file.h"
#include "hosts/script/script_host.h"
#include "plain_read.h"
#include "statistics/author_counting.h"
#include "statistics/author_tally.h"
#include "statistics/statistics_range.h"
#include "support/collection_files.h"
#include "support/fixtures.h"

namespace {

constexpr int kNames = 34;

// 34 authors in a shuffled turn, so no two neighbours share a name; the paperbacks have no
// joint novels, so the table holds exactly these 34.
std::string LargeCollection() {
  std::string bytes;
  for (long i = 1; i <= collections::kMaxRecords; ++i) {
    collections::NovelRecord record;
    record.SetTitle("Die Sterne von Welt Nummer " + std::to_string(i));
    record.SetAuthor("Autorin mit der Nummer " + std::to_string(i * 7 % kNames));
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  return bytes;
}

void InLargeCollection(benchmark::State& state, void (*body)(benchmark::State&)) {
  testing_support::WorkDir dir;
  dir.Write(testing_support::kFileOfKind[2], LargeCollection());
  hosts::ScriptResult result = hosts::RunScript(hosts::Script(), [&] {
    testing_support::OpenAsCollectionMenuDoes(2);
    body(state);
    collections::CollectionFile.Close();
  });
  if (result.exitCode != 0) state.SkipWithError("the collection could not be read");
  state.SetItemsProcessed(state.iterations() * collections::kMaxRecords);
}

void PlainSequentialRead(benchmark::State& state) {
  InLargeCollection(state, [](benchmark::State& s) {
    collections::NovelRecord record;
    for (auto _ : s) {
      collections::CollectionFile.Seek(0);
      for (long i = 0; i < collections::RecordCount; ++i) {
        collections::CollectionFile.Read(&record);
        benchmark::DoNotOptimize(record);
      }
    }
  });
}
BENCHMARK(PlainSequentialRead)->Unit(benchmark::kMillisecond);

void CountFilePlainRead(benchmark::State& state) {
  testing_support::WorkDir dir;
  dir.Write(testing_support::kFileOfKind[2], LargeCollection());
  bench::PlainReadLoop(state, dir.Path() + "/" + testing_support::kFileOfKind[2]);
}
BENCHMARK(CountFilePlainRead)->Unit(benchmark::kMillisecond);

void CountWholeFile(benchmark::State& state) {
  InLargeCollection(state, [](benchmark::State& s) {
    for (auto _ : s) {
      statistics::CurrentRange = {1, collections::RecordCount};
      statistics::CollectAuthorNames();
      statistics::TallyAuthors();
      statistics::SortTally();
      benchmark::DoNotOptimize(statistics::Tally.data());
    }
    if (statistics::Tally.size() != static_cast<std::size_t>(kNames)) s.SkipWithError("unexpected table");
  });
}
BENCHMARK(CountWholeFile)->Unit(benchmark::kMillisecond);

}  // namespace
