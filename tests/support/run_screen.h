// Runs one screen of the program as the program reaches it.
#pragma once

#include <functional>

#include "hosts/script/script_host.h"

namespace testing_support {

// The console set up, the keyboard clear and the mouse module reset, as after start-up, so no
// state of an earlier test reaches the screen.
hosts::ScriptResult RunScreen(const hosts::Script& script, const std::function<void()>& screen);

}  // namespace testing_support
