// The mouse driver's own state, as both hosts keep it: position, buttons, pointer counter.
#pragma once

#include <cstdint>
#include <optional>

#include "machine/machine.h"

namespace machine {

struct MouseState {
  std::uint16_t buttons = 0;
  int x = 0;
  int y = 0;
  bool operator==(const MouseState&) const = default;
};

class MouseDriver {
 public:
  explicit MouseDriver(bool installed = true) : installed_(installed) {}
  MouseRegisters Call(std::uint16_t function);
  void Set(const MouseState& state) { state_ = state; }
  const MouseState& State() const { return state_; }
  bool Installed() const { return installed_; }
  // The driver counts show and hide requests; the pointer shows at a count of 0.
  bool PointerShown() const { return installed_ && showCount_ >= 0; }
  // Counts the resets, so a host can tell that the position it keeps was set anew.
  unsigned Resets() const { return resets_; }

 private:
  bool installed_;
  int showCount_ = -1;
  unsigned resets_ = 0;
  MouseState state_;
};

// The driver's state as the device's reports move it. The driver is a state, not a history: a
// press that comes while a menu polls is still seen by that poll even when the release came
// with it; one that comes while nobody polls is no click for anyone.
class MouseFeed {
 public:
  void MoveTo(int x, int y);
  void Press(std::uint16_t button, bool polled);
  void Release(std::uint16_t button);
  // Another program had the device: its buttons are up and no press is pending.
  void Forget();
  // After a reset of the driver the pointer stands where the reset put it, in the middle, until
  // the device moves.
  void FollowReset(const MouseDriver& driver);
  // What the next status request sees.
  MouseState Take();
  bool News(const MouseState& driver) const { return latched_ || current_ != driver; }

 private:
  MouseState current_;
  std::optional<MouseState> latched_;
  unsigned resetsFollowed_ = 0;
};

}  // namespace machine
