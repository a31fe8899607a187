// The program's own installed files. They are found from where the program itself lies, so an
// installation works under any prefix, an unpacked package root included.
#pragma once

#include <filesystem>
#include <string_view>

#include "dos/dos_files.h"

namespace dos {

// The sample data (DATEN, BILDER, SYSTEM) a new data folder is made from.
std::filesystem::path InstalledSample();

// The picture viewer that stands in for a data folder without its own FV.EXE.
std::filesystem::path InstalledViewer();

// VESKAR in a window of its own, which veskar --window runs.
std::filesystem::path InstalledWindowProgram();

// As dos::PrepareExec, but a missing FV.EXE is the installed viewer when there is one.
ExecRequest PrepareProgram(std::string_view dosPath, std::string_view commandLine);

}  // namespace dos
