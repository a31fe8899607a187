// veskar-csv on the largest catalogue the count allows, 32,767 series A novels, warm in the
// page cache: the export to a table, the import of that table (with its sync to the disk),
// and for comparison the plain reading of every record. Goal: export and import under 100 ms.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "catalogue/collection_file.h"
#include "csv/csv_command.h"
#include "dos/record_file.h"
#include "hosts/script/script_host.h"
#include "support/fixtures.h"

namespace {

constexpr const char* kCatalogue = "KV-HEFTE.DAT";

std::string LargeCatalogue() {
  std::string bytes;
  for (long i = 1; i <= collections::kMaxRecords; ++i) {
    collections::NovelRecord record;
    record.SetTitle("Die Sterne über Welt Nummer " + std::to_string(i) + ", \"Größe\" und Monde");
    record.SetAuthor("Autorin Nummer " + std::to_string(i % 40));
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  return bytes;
}

void Run(benchmark::State& state, const std::function<bool()>& body) {
  bool done = false;
  hosts::ScriptResult result = hosts::RunScript(hosts::Script(), [&] { done = body(); });
  if (result.exitCode != 0 || !done) state.SkipWithError(("failed: " + result.report).c_str());
}

void ReadEveryRecord(benchmark::State& state) {
  testing_support::WorkDir dir;
  dir.Write(kCatalogue, LargeCatalogue());
  for (auto _ : state)
    Run(state, [] {
      using namespace collections;
      CollectionFile.Open(kCatalogue, sizeof(NovelRecord), dos::Access::ReadOnly);
      RecordCount = RecordsInFile();
      for (long i = 0; i < RecordCount; ++i) ReadNovel(i);
      CollectionFile.Close();
      return RecordCount == kMaxRecords;
    });
}
BENCHMARK(ReadEveryRecord)->Unit(benchmark::kMillisecond);

void ExportToTable(benchmark::State& state) {
  testing_support::WorkDir dir;
  dir.Write(kCatalogue, LargeCatalogue());
  for (auto _ : state)
    Run(state, [] { return csv::ExportCatalogue({}, kCatalogue).size() > 100u * collections::kMaxRecords; });
}
BENCHMARK(ExportToTable)->Unit(benchmark::kMillisecond);

void ImportFromTable(benchmark::State& state) {
  testing_support::WorkDir dir;
  std::string catalogue = LargeCatalogue();
  dir.Write(kCatalogue, catalogue);
  Run(state, [&] {
    dir.Write("table.csv", csv::ExportCatalogue({}, kCatalogue));
    return true;
  });
  for (auto _ : state)
    Run(state, [] { return csv::ImportCatalogue("table.csv", kCatalogue) == collections::kMaxRecords; });
  if (dir.Read(kCatalogue) != catalogue) state.SkipWithError("the catalogue changed");
}
BENCHMARK(ImportFromTable)->Unit(benchmark::kMillisecond);

}  // namespace
