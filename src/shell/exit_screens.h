// The way out: the exit question with its tones, and the closing screen.
#pragma once

namespace shell {

// Asks on row 25; true after "J", false after "N".
bool ConfirmExit();

// Shows the closing box until a key or a left click, scrolls it away and ends with code 0.
[[noreturn]] void ShowClosingScreen();

}  // namespace shell
