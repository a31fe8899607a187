/*
 * Draws the pieces that the screens of a collection have in common. Title and column come from
 * CurrentKind at the time of the call, so CollectionKind must be set before a header or notice is
 * drawn.
 */
#include "catalogue/collection_screen.h"

#include "catalogue/collection_kinds.h"
#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "console/title_frame.h"
#include "cp437/cp437.h"

namespace collections {

void DrawCollectionHeader() {
  // Clearing comes first, as it would wipe the status line and frame.
  console::ClearScreen();
  console::ShowStatusLine();
  console::WriteTitleFrame(CurrentKind().titleColumn, CurrentKind().title);
}

void ShowCollectionNotice(std::string_view line) {
  DrawCollectionHeader();
  console::WriteLineBreak();
  console::WriteLineBreak();
  console::WriteLineColored(console::kLightRed, console::kBlack, line);
  console::WriteLineBreak();
  console::WriteColored(console::kYellow, console::kBlack, " Bitte eine Taste drücken..."_cp);
  // The key is dropped and does not reach the next screen.
  console::ReadMenuKey();
}

void WriteKeyLine(std::string_view before, std::string_view key, std::string_view after) {
  console::WriteText(before);
  console::WriteColored(console::kLightMagenta, console::kBlack, key);
  console::WriteText(after);
  console::WriteLineBreak();
}

}  // namespace collections
