// The two charts of a statistics run with 25 authors, each drawn whole as the user waits for
// it (texts included), side by side in one run.
// Goal: the pie chart takes less than 15 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "graphics/graphics.h"
#include "hosts/script/script_host.h"
#include "statistics/author_tally.h"
#include "statistics/statistics_charts.h"
#include "statistics/statistics_range.h"
#include "support/fixtures.h"
#include "support/frames.h"

namespace {

constexpr int kAuthors = 25;
constexpr int kRounds = 60;

// Counts 40, 38, ... 2 and a few of one novel, so slices of every width from 1 degree up.
void FillTally() {
  statistics::Tally.clear();
  int total = 0;
  for (int i = 0; i < kAuthors; ++i) {
    int count = i < 20 ? 40 - 2 * i : 1;
    statistics::Tally.push_back({"Autorin Nummer " + std::to_string(i + 1), count});
    total += count;
  }
  statistics::CurrentRange = {1, total};
}

void InGraphicsMode(benchmark::State& state, void (*chart)()) {
  testing_support::WorkDir dir;
  dir.Write("SYSTEM/ROWMANT.JHF", testing_support::TriplexFontBytes());
  FillTally();
  hosts::Script script;
  for (int i = 0; i < kRounds + 1; ++i) script.Key("Esc");
  hosts::ScriptResult result = hosts::RunScript(script, [&] {
    graphics::InitGraph(graphics::GraphicsDriver, graphics::GraphicsMode, "SYSTEM\\");
    statistics::DrawPieChart();  // the shares the bars read
    for (auto _ : state) chart();
    graphics::CloseGraph();
  });
  if (result.exitCode != 0) state.SkipWithError("the chart could not be drawn");
}

void PieChart25Authors(benchmark::State& state) { InGraphicsMode(state, statistics::DrawPieChart); }
BENCHMARK(PieChart25Authors)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

void BarChart25Authors(benchmark::State& state) { InGraphicsMode(state, statistics::DrawBarChart); }
BENCHMARK(BarChart25Authors)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

}  // namespace
