/*
 * Answers the mouse interrupt's functions from a stored state, and gathers the device's reports in
 * a feed beside it. The feed's Take yields the state for the next request; in the other direction
 * FollowReset copies the driver's position after a reset.
 */
#include "machine/mouse_driver.h"

namespace machine {

MouseRegisters MouseDriver::Call(std::uint16_t function) {
  MouseRegisters r;
  r.ax = function;
  if (!installed_) {
    r.ax = 0;
    return r;
  }
  switch (function) {
    case 0:  // the reset hides the pointer and puts it in the middle of the screen
      showCount_ = -1;
      state_.x = 320;
      state_.y = 100;
      ++resets_;
      r.ax = 0xFFFF;
      r.bx = 3;
      break;
    case 1:
      // Shows stop at 0 and cannot be saved up, while hides add up: after two hides from 0 the
      // count is -2 and takes two shows.
      if (showCount_ < 0) ++showCount_;
      break;
    case 2: --showCount_; break;
    case 3:
      r.bx = state_.buttons;
      r.cx = static_cast<std::uint16_t>(state_.x);
      r.dx = static_cast<std::uint16_t>(state_.y);
      break;
    default: break;
  }
  return r;
}

void MouseFeed::MoveTo(int x, int y) {
  current_.x = x;
  current_.y = y;
}

void MouseFeed::Press(std::uint16_t button, bool polled) {
  current_.buttons |= button;
  // The whole state is kept, position included, so a release or move before the next Take does not
  // alter the click.
  if (polled) latched_ = current_;
}

void MouseFeed::Release(std::uint16_t button) { current_.buttons &= static_cast<std::uint16_t>(~button); }

void MouseFeed::Forget() {
  latched_.reset();
  current_.buttons = 0;
}

void MouseFeed::FollowReset(const MouseDriver& driver) {
  if (driver.Resets() == resetsFollowed_) return;
  resetsFollowed_ = driver.Resets();
  MoveTo(driver.State().x, driver.State().y);
}

MouseState MouseFeed::Take() {
  MouseState seen = latched_ ? *latched_ : current_;
  latched_.reset();
  return seen;
}

}  // namespace machine
