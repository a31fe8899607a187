// From a key to the frame that shows it, in the window at twice the size: the key pushed as an
// SDL event, read as its BIOS word, the character written to the screen and the frame drawn
// (text mode to pixels, the texture, the software renderer). SDL's dummy video driver stands
// for the desktop, so the X server's own share is not in it.
// Goal: well below the 14 ms of one refresh of the VGA's 70 Hz.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "hosts/window/window_host.h"

namespace {

void KeyToFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  hosts::WindowHost host;
  if (!host.Open(2).empty()) {
    state.SkipWithError("no window");
    return;
  }
  host.Show();
  std::uint64_t framesBefore = host.FramesDrawn();
  int column = 0;
  for (auto _ : state) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    key.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "a", sizeof text.text.text);
    SDL_PushEvent(&text);
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    std::uint16_t word = host.KeyWait();
    host.screen[static_cast<std::size_t>(10 * machine::kColumns + column)].ch =
        static_cast<std::uint8_t>(word);
    column = (column + 1) % machine::kColumns;
    host.cursorColumn = column + 1;
    host.Show();
  }
  state.counters["frames per key"] =
      static_cast<double>(host.FramesDrawn() - framesBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(KeyToFrame)->Unit(benchmark::kMillisecond);

}  // namespace
