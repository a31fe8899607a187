// A search that finds nothing in the largest collection the count allows, with the file warm
// in the page cache. Goals: under 15 ms, and at most three times the plain read of the file.
#include <benchmark/benchmark.h>

#include <string>

#include "catalogue/collection_file.h"
#include "collections/browser.h"
#include "collections/search.h"
#include "hosts/script/script_host.h"
#include "plain_read.h"
#include "support/collection_files.h"
#include "support/fixtures.h"

namespace {

std::string LargeCollection() {
  std::string bytes;
  for (long i = 1; i <= collections::kMaxRecords; ++i) {
    collections::NovelRecord record;
    record.SetTitle("Die Sterne von Welt Nummer " + std::to_string(i) + " und ihre Monde");
    record.SetAuthor("Autorin Nummer " + std::to_string(i % 40));
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  return bytes;
}

// New terms that occur nowhere, from novel 1, then Space on the message.
void SearchFindingNothing(benchmark::State& state) {
  testing_support::WorkDir dir;
  dir.Write(testing_support::kFileOfKind[1], LargeCollection());
  hosts::Script script;
  script.Key("Return").Text("qqq").Key("Return").Text("xyz").Key("Return").Key("Return").Key("Space");
  for (auto _ : state) {
    hosts::ScriptResult result = hosts::RunScript(script, [] {
      testing_support::OpenAsCollectionMenuDoes(1);
      collections::CurrentIndex = 0;
      collections::ResetSearch();
      collections::SearchNovels();
      collections::CollectionFile.Close();
    });
    if (result.exitCode != 0 || collections::CurrentIndex != 0)
      state.SkipWithError("the search did not end as expected");
  }
}
BENCHMARK(SearchFindingNothing)->Unit(benchmark::kMillisecond);

void SearchFilePlainRead(benchmark::State& state) {
  testing_support::WorkDir dir;
  dir.Write(testing_support::kFileOfKind[1], LargeCollection());
  bench::PlainReadLoop(state, dir.Path() + "/" + testing_support::kFileOfKind[1]);
}
BENCHMARK(SearchFilePlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
