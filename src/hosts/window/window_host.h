// The window host: the PC on the desktop in a window of its own (SDL2), with the VGA's text
// and graphics modes, the keyboard as BIOS words and the mouse as the driver's state.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/window/shown_picture.h"
#include "hosts/window/vga_screen.h"
#include "hosts/window/window_keys.h"
#include "hosts/window/window_scale.h"
#include "machine/host.h"

namespace hosts {

class WindowHost : public machine::Host {
 public:
  using BlinkClock = std::function<std::chrono::nanoseconds()>;

  WindowHost() = default;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  ~WindowHost() override;

  // Opens the window at a whole multiple of the screen, 0 for the largest that fits the
  // desktop. The clock (time since the start) decides the blink; without one it is the
  // system's. Returns an empty string, or a German line that says why no window opened.
  std::string Open(int scale = 0, BlinkClock clock = {});

  // The picture viewer the window shows FV.EXE's pictures with; without one FV.EXE is missing.
  void SetPictureViewer(PictureViewer viewer) { viewer_ = std::move(viewer); }

  bool KeyReady() override;
  std::uint16_t KeyWait() override;
  void MouseEvent() override;
  machine::ClockReading Clock() override;
  void ToneOn(int hertz) override;
  void ToneOff() override;
  void Pause(int milliseconds) override;
  int Exec(std::string_view dosPath, std::string_view commandLine) override;
  void Show() override { Present(); }
  void Progress() override;
  [[noreturn]] void End(int code, const std::string& report) override;

  // What the window shows, at the window's size.
  ScreenPixels WindowPixels();
  // Counted for the benchmark: frames drawn.
  std::uint64_t FramesDrawn() const { return frames_; }

 private:
  // What a frame showed: drawn again only when this changes.
  struct Look {
    enum class Mode { kText, kGraphics, kPicture } mode = Mode::kText;
    machine::TextScreen screen{};
    TextLook text;
    std::uint64_t frame = 0;
    std::uint64_t picture = 0;
    bool operator==(const Look&) const = default;
  };

  void Close();
  std::chrono::nanoseconds Now() const { return clock_(); }
  Look Wanted() const;
  void Present();
  void Draw(const ScreenPixels& pixels);
  WindowArea Area() const;
  void Poll();
  bool HasNews() const { return !keys_.empty() || feed_.News(mouse.State()); }
  int MillisecondsToWake(int timeoutMs) const;
  void ReadEventsOrHalt(int timeoutMs);
  void DispatchEvent(const SDL_Event& event);
  void Take(const std::vector<std::uint16_t>& words);
  void Point(int windowX, int windowY);
  int ShowPicture(std::string_view commandLine);
  void ShowReport(const std::string& report);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* textTexture_ = nullptr;
  SDL_Texture* graphicsTexture_ = nullptr;
  SDL_Texture* shownTexture_ = nullptr;
  std::uint32_t wakeEvent_ = 0;
  BlinkClock clock_;
  PictureViewer viewer_;
  WindowKeys keyboard_;
  std::deque<std::uint16_t> keys_;
  machine::MouseFeed feed_;
  bool mousePolled_ = false;
  bool idle_ = false;
  bool dirty_ = true;
  std::optional<Look> shown_;
  std::chrono::steady_clock::time_point lastPresent_;
  std::optional<ScreenPixels> picture_;  // what the picture viewer shows
  std::uint64_t pictureCount_ = 0;
  std::uint64_t frames_ = 0;
};

// Opens the window, runs the program in it and never returns: the program ends through Halt.
// Without a window it ends at once with the reason on stderr and exit code 1.
[[noreturn]] void RunInWindow(const std::function<void()>& program, PictureViewer viewer);

}  // namespace hosts
