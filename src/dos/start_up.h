// What is settled before the program takes the terminal: that there is one, and the folder the
// program works in as its DOS drive.
#pragma once

#include <string>

namespace dos {

// Standard input and standard output are both a terminal.
bool HasTerminal();

// A desktop to open a window on: DISPLAY or WAYLAND_DISPLAY is set.
bool HasDisplay();

// Replaces this program with the installed window program, which runs VESKAR in the current
// folder. Returns only when that fails, with a German line that says why.
std::string RunWindowProgram();

// Chooses the data folder and makes it the current directory: the folder named (when not
// empty); else the current folder when it is a VESKAR data folder (its DATEN holds a catalogue
// or CREDITS.TXT, names matched as DOS paths are); else VESKAR_HOME; else the user's data
// folder (XDG_DATA_HOME/veskar or ~/.local/share/veskar). The last two are made from the
// installed sample when they do not exist yet, with one line on stderr; an existing folder is
// never changed, and one that is not a VESKAR data folder is refused. Returns an empty string,
// or a German line that says why no folder could be used.
std::string EnterDataFolder(const std::string& named);

}  // namespace dos
