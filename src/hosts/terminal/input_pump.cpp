/*
 * Waits for terminal input and sorts decoded events into keys and mouse state. ReadInput only
 * brings bytes to the decoder; the events reach QueueEvent separately, which queues keys and
 * passes mouse reports to FollowMouseReport. A mouse report never enters the key queue.
 */
#include "hosts/terminal/input_pump.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <variant>

#include "hosts/speaker.h"
#include "hosts/terminal_signals.h"
#include "machine/bios_keys.h"
#include "machine/machine.h"
#include "terminal/terminal_keys.h"

namespace hosts {
namespace {

constexpr std::uint16_t kCtrlZWord = 0x2C1A;

std::uint16_t ButtonBit(int button) {
  static constexpr std::uint16_t kBits[] = {1, 4, 2};  // left, middle, right as the driver counts
  // A negative button stands for all three: 1 + 2 + 4 = 7.
  return button < 0 ? 7 : kBits[button];
}

}  // namespace

int ReadInput(int input, int timeoutMs, int extra, bool& extraReady) {
  // The shortest wait wins and -1 sets no limit: a timeout of -1 with 30 ms left becomes 30.
  for (int left : {input < 0 ? -1 : terminal::MillisecondsToSequenceEnd(), SpeakerMillisecondsToQuiet()})
    if (left >= 0 && (timeoutMs < 0 || left < timeoutMs)) timeoutMs = left;
  struct pollfd fds[3] = {{SignalWakeDescriptor(), POLLIN, 0}, {extra, POLLIN, 0}, {input, POLLIN, 0}};
  for (int n = poll(fds, 3, timeoutMs); n > 0; n = poll(fds, 3, 0)) {
    if (fds[0].revents) ClearSignalWake();
    if (fds[1].revents) {
      extraReady = true;
      // poll skips a negative descriptor, so extra, which is not read here, can't keep the loop
      // turning.
      fds[1].fd = -1;
    }
    if (fds[2].revents && !terminal::ReadTerminalInput(STDIN_FILENO)) return SIGHUP;
    if (fds[2].revents == 0) break;
  }
  SpeakerCloseWhenQuiet();
  return 0;
}

bool InputQueue::QueueEvent(const terminal::TerminalEvent& event, bool tooSmall) {
  if (const auto* report = std::get_if<terminal::MouseReport>(&event)) {
    if (!tooSmall) FollowMouseReport(*report);
    return false;
  }
  std::uint16_t word = std::get<std::uint16_t>(event);
  // Tested before Ctrl-Z, so a window too small drops that key too.
  if (tooSmall && word != machine::kCtrlBreakWord) return false;
  if (word == kCtrlZWord) return true;
  keys.push_back(word);
  return false;
}

void InputQueue::FollowMouseReport(const terminal::MouseReport& report) {
  // Reports count cells from 1, the feed takes 8 units a cell from 0: column 100 is held to 79 and
  // gives 632.
  feed.MoveTo(std::min(report.column - 1, machine::kColumns - 1) * 8,
              std::min(report.row - 1, machine::kRows - 1) * 8);
  std::uint16_t bit = ButtonBit(report.button);
  if (report.action == terminal::MouseReport::Action::Press)
    feed.Press(bit, mousePolled);
  else if (report.action == terminal::MouseReport::Action::Release)
    feed.Release(bit);
}

}  // namespace hosts
