/*
 * Brings console, keyboard, mouse module and cursor to a known state inside the scripted run, then
 * calls the screen and returns the script's result.
 */
#include "support/run_screen.h"

#include "console/keyboard.h"
#include "console/mouse.h"
#include "console/screen.h"

namespace testing_support {

hosts::ScriptResult RunScreen(const hosts::Script& script, const std::function<void()>& screen) {
  return hosts::RunScript(script, [&screen] {
    console::InitConsole();
    console::ResetKeyboard();
    console::MouseInit();
    console::CursorOff();
    screen();
  });
}

}  // namespace testing_support
