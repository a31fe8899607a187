// The window's keys as the BIOS words of a PC keyboard: SDL's scan codes name the key's place
// (the PC's scan code), the desktop's layout the character it types (SDL's text input), and the
// PC repeats a held key at its own rate.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace hosts {

class WindowKeys {
 public:
  using Time = std::chrono::nanoseconds;

  // The words a key press, a typed text or a release gives, in order.
  std::vector<std::uint16_t> KeyDown(const SDL_KeyboardEvent& key, Time now);
  std::vector<std::uint16_t> Text(const char* utf8, Time now);
  void KeyUp(const SDL_KeyboardEvent& key);
  // Focus went elsewhere: no key is held any more.
  void ReleaseAll();

  // When the held key repeats next; nothing when none is held.
  std::optional<Time> NextRepeat() const;
  // The held key's word once for each repeat due by now.
  std::vector<std::uint16_t> Repeats(Time now);

 private:
  void Hold(SDL_Scancode scancode, std::uint16_t word, Time now);

  std::optional<std::uint8_t> pendingScan_;  // a character key waits for its text
  SDL_Scancode pendingKey_ = SDL_SCANCODE_UNKNOWN;
  bool swallowText_ = false;  // the key's word is given; its text would type it twice
  SDL_Scancode held_ = SDL_SCANCODE_UNKNOWN;
  std::uint16_t heldWord_ = 0;
  Time nextRepeat_{};
};

}  // namespace hosts
