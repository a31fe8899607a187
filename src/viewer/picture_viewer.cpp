/*
 * Hands the screen to another program and clears it afterwards, so that one message remains:
 * success passes at once, a failure stays until the space bar, and both leave the cursor off.
 */
#include "viewer/picture_viewer.h"

#include <string>

#include "console/keyboard.h"
#include "console/screen.h"
#include "machine/machine.h"

namespace viewer {

void RunPictureViewer(std::string_view program, std::string_view commandLine) {
  int error = machine::ExecProgram(program, commandLine);
  console::ClearScreen();
  if (error != 0) {
    console::WriteText("Fehler: DOS-Fehler #" + std::to_string(error));
    console::WriteLineBreak();
    while (console::ReadMenuKey() != ' ') {
    }
  } else {
    console::WriteText(" Exec erfolgreich.");
    console::WriteLineBreak();
  }
  console::CursorOff();
}

}  // namespace viewer
