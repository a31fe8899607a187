/*
 * Builds a top bar, a padded title field and a bottom bar of 80 characters each, counting on the
 * wrap after column 80 to start the next row.
 */
#include "console/title_frame.h"

#include "console/colored.h"
#include "cp437/cp437.h"

namespace console {

std::string Repeat(std::string_view ch, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += ch;
  return text;
}

void WriteTitleFrame(int titleColumn, std::string_view title) {
  // The border takes column 1, so titleColumn 9 needs 7 blanks; a value below 2 would turn into a
  // huge unsigned count.
  std::string field = std::string(static_cast<std::size_t>(titleColumn - 2), ' ') + std::string(title);
  // Pads a short title and cuts a long one, so the right border stays in column 80.
  field.resize(78, ' ');
  std::string bar = Repeat("═"_cp, 78);
  WriteColored(kLightCyan, kBlue, std::string("╔"_cp) + bar + std::string("╗"_cp));
  WriteColored(kLightCyan, kBlue, std::string("║"_cp) + field + std::string("║"_cp));
  WriteColored(kLightCyan, kBlue, std::string("╚"_cp) + bar + std::string("╝"_cp));
}

}  // namespace console
