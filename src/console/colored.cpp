/*
 * Sets the given colours, writes, and sets the normal colours again, so a colour chosen earlier
 * with SetForeground is lost and must be set anew before plain text.
 */
#include "console/colored.h"

#include "console/screen.h"

namespace console {
namespace {

void SetColors(int foreground, int background) {
  SetForeground(foreground);
  SetBackground(background);
}

}  // namespace

void WriteColored(int foreground, int background, std::string_view text) {
  SetColors(foreground, background);
  WriteText(text);
  SetColors(kNormalForeground, kNormalBackground);
}

void WriteLineColored(int foreground, int background, std::string_view text) {
  SetColors(foreground, background);
  WriteText(text);
  WriteLineBreak();
  SetColors(kNormalForeground, kNormalBackground);
}

}  // namespace console
