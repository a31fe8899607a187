#include "support/run_screen.h"

#include "console/keyboard.h"
#include "console/mouse.h"
#include "console/screen.h"

namespace testing_support {

platform::ScriptResult RunScreen(const platform::Script& script, const std::function<void()>& screen) {
  return platform::RunScript(script, [&screen] {
    console::InitConsole();
    console::ResetKeyboard();
    console::MouseInit();
    console::CursorOff();
    screen();
  });
}

}  // namespace testing_support
