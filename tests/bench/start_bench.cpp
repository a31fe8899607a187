// From the program's start to its main menu on a terminal, through the opening picture, with
// Space typed as soon as the picture stands; and from that Space alone to the menu.
// Goal: start to main menu under 40 ms. VESKAR_START_PROGRAM and VESKAR_START_VIEWER name other
// builds of the program and the viewer to compare with.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/pty_terminal.h"
#include "support/fixtures.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the viewer sends first, and what ends its character art.
constexpr char kViewerScreen[] = "\033[?1049h\033[?25l\033[H\033[2J";
constexpr char kPictureEnd[] = "\033[0m\033[0m";

std::string Chosen(const char* variable, const char* built) {
  const char* named = std::getenv(variable);
  return named != nullptr && *named != '\0' ? named : built;
}

void StartToMainMenu(benchmark::State& state, bool fromStart) {
  testing_support::WorkDir dir;
  dir.Write("DATEN/CREDITS.TXT", "Dank\r\n");  // what makes the folder a data folder
  dir.CopySample("BILDER/VESKAR.GIF", "BILDER/VESKAR.GIF");
  std::filesystem::copy_file(Chosen("VESKAR_START_VIEWER", FV_PROGRAM), dir.Path() + "/FV.EXE");
  std::string program = Chosen("VESKAR_START_PROGRAM", VESKAR_BINARY);
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    e2e::PtyTerminal term(program, dir.Path());
    bool shown = term.WaitFor([&] {
      std::size_t viewer = term.output.find(kViewerScreen);
      return viewer != std::string::npos && term.output.find(kPictureEnd, viewer) != std::string::npos;
    });
    Clock::time_point space = Clock::now();
    term.Send(" ");
    bool menu = term.WaitForText(2, "V  E  S  K  A  R");
    Clock::time_point end = Clock::now();
    if (!shown || !menu) {
      state.SkipWithError("no picture or no main menu");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - (fromStart ? start : space)).count());
  }
}

void BM_StartToMainMenu(benchmark::State& state) { StartToMainMenu(state, true); }
void BM_SpaceToMainMenu(benchmark::State& state) { StartToMainMenu(state, false); }

BENCHMARK(BM_StartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SpaceToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
