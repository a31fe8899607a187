// veskar-window: VESKAR in a window of its own. veskar --window starts it in the data folder.
#include "hosts/window/window_host.h"
#include "machine/program_end.h"
#include "picture_viewer/window_pictures.h"
#include "shell/main_program.h"

int main() {
  machine::EndWhenHeapRunsOut();
  hosts::RunInWindow(shell::VeskarMain, picture_viewer::PictureForWindow);
}
