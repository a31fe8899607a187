// Pictures inside tmux: what tmux says of the pane and of its client's terminal, and the wrapping
// that has tmux pass a picture on to that terminal.
#pragma once

#include <string>
#include <string_view>

namespace pictures {

struct TmuxPane {
  bool passthrough = false;  // allow-passthrough is on for the pane
  std::string clientTerm;    // TERM of the terminal the client runs in
  std::string clientFeatures;
  int top = 0;  // the pane's first row and column on that terminal, from 0
  int left = 0;
};

// The format asked for, and the line tmux answers with for it.
extern const char kTmuxPaneFormat[];
TmuxPane ReadTmuxPane(std::string_view answer);

// Asks the tmux server of this environment about the current pane; all off when it cannot.
TmuxPane AskTmux();

// The sequence inside tmux's passthrough string, its escapes doubled.
std::string ForTmux(std::string_view sequence);

}  // namespace pictures
