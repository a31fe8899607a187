/*
 * Describes the main menu as a constant table whose entries pair a key with a function, and leaves
 * the running of it to RunBoxMenu.
 */
#include "shell/main_menu.h"

#include "cp437/cp437.h"
#include "shell/box_menu.h"
#include "shell/exit_screens.h"
#include "shell/series_menus.h"
#include "viewer/viewer.h"

namespace shell {
namespace {

bool OpenSeriesA() {
  SeriesAMenu();
  return false;
}

bool OpenSeriesB() {
  SeriesBMenu();
  return false;
}

bool ShowHelp() {
  viewer::ShowDocument("VESKAR V" VESKAR_VERSION " - Hilfe", "DATEN\\HILFE.TXT");
  return false;
}

bool ShowCredits() {
  viewer::ShowDocument("VESKAR V" VESKAR_VERSION " - Credits", "DATEN\\CREDITS.TXT");
  return false;
}

// A function's result tells whether the menu is finished: submenus and documents return false to
// come back here, and ConfirmExit returns true only after J.
constexpr MenuEntry kMainEntries[] = {
    {17, 7, 21, "Kaden Vorlix", 0, 'K', OpenSeriesA}, {45, 7, 53, "Zemir", 0, 'Z', OpenSeriesB},
    {17, 11, 25, "Hilfe", 0, 'H', ShowHelp},          {45, 11, 52, "Credits", 0, 'C', ShowCredits},
    {31, 16, 39, "Ende", 0, 'E', ConfirmExit},
};

constexpr BoxMenu kMainMenu = {"V  E  S  K  A  R      V  1  .  0", 25, kMainEntries};

}  // namespace

void MainMenu() { RunBoxMenu(kMainMenu); }

}  // namespace shell
