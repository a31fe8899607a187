// veskar-window: VESKAR in a window of its own. veskar --window starts it in the data folder.
#include "picture_viewer/window_pictures.h"
#include "platform/program_end.h"
#include "platform/window/window_host.h"
#include "shell/main_program.h"

int main() {
  platform::EndWhenHeapRunsOut();
  platform::RunInWindow(shell::VeskarMain, picture_viewer::PictureForWindow);
}
