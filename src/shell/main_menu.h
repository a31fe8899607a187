// The main menu: the two series, help, credits and the way out.
#pragma once

namespace shell {

// Returns when the exit has been confirmed.
void MainMenu();

}  // namespace shell
