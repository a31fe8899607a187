/*
 * Reads a number key by key and, as a separate step, fits it to the open file.
 */
#include "catalogue/read_number.h"

#include "catalogue/collection_file.h"
#include "console/keyboard.h"
#include "console/screen.h"

namespace collections {

void ReadNumber(std::int32_t& value) {
  value = 0;
  console::CursorOn();
  for (;;) {
    unsigned char key = console::ReadMenuKey();
    if (key == console::kReturn) break;
    if (key >= '0' && key <= '9') {
      console::WriteText(std::string_view(reinterpret_cast<const char*>(&key), 1));
      value = value * 10 + (key - '0');
      // Stopping at six digits keeps value far from overflow; leading zeros do not count.
      if (value >= 100000) break;
    } else if (key == console::kBackspace && value != 0) {
      console::MoveCursor(console::CursorColumn() - 1, console::CursorRow());
      console::WriteText(" ");
      console::MoveCursor(console::CursorColumn() - 1, console::CursorRow());
      value /= 10;
    }
  }
  if (value < 1) console::WriteText("1");
  console::CursorOff();
}

std::int32_t ClampToFile(std::int32_t number) {
  // The upper limit goes first: with an empty file 5 becomes 0, then 1.
  if (number > RecordCount) number = RecordCount;
  if (number < 1) number = 1;
  return number;
}

}  // namespace collections
