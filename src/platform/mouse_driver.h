// The mouse driver's own state, as both hosts keep it: position, buttons, pointer counter.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace platform {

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

}  // namespace platform
