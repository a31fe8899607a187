/*
 * Sets up console, printer, keyboard and mouse, shows the opening picture, then either halts with
 * an error or runs the menu and the closing screen.
 */
#include "shell/main_program.h"

#include "console/keyboard.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "cp437/cp437.h"
#include "dos/printer.h"
#include "graphics/graphics.h"
#include "machine/program_end.h"
#include "shell/exit_screens.h"
#include "shell/main_menu.h"
#include "viewer/picture_viewer.h"

namespace shell {

void VeskarMain() {
  console::InitConsole();
  dos::OpenPrinter();
  console::ResetKeyboard();
  console::MouseInit();
  // The opening picture comes before the mouse test, so it shows even without a mouse.
  viewer::RunPictureViewer("FV.EXE", "BILDER\\VESKAR.GIF");
  console::SetBackground(console::kBlack);
  console::SetForeground(console::kLightGray);
  graphics::GraphicsDriver = graphics::kDetect;
  // Without a mouse the process ends in this branch with exit code 1, so the menu is never
  // reached.
  if (!console::MousePresent()) {
    console::ClearScreen();
    console::WriteText("Fehler: Dieses Programm benötigt eine Maus."_cp);
    console::WriteLineBreak();
    console::WriteLineBreak();
    console::CursorOn();
    machine::Halt(1);
  }
  // Hidden for the menus; both ways out turn the cursor on again before they halt.
  console::CursorOff();
  MainMenu();
  ShowClosingScreen();
}

}  // namespace shell
