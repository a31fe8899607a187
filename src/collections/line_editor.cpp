/*
 * Keys go through one loop per field: each is read, applied to the text, drawn, and then tested
 * for the end of the field. The field's length also tells which field it is, since only the author
 * field can complete the form or lead back up. The form alternates between title and author until
 * then, and RecordBuffer is changed only after it has ended.
 */
#include "collections/line_editor.h"

#include "catalogue/collection_file.h"
#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"

namespace collections {
namespace {

using console::kBackspace;
using console::kScanDel;
using console::kScanDown;
using console::kScanEnd;
using console::kScanHome;
using console::kScanLeft;
using console::kScanRight;
using console::kScanUp;

// pos is 1-based, from 1 to length + 1.
void MoveByKey(unsigned char scan, std::size_t& pos, std::string& text) {
  if (scan == kScanRight && pos <= text.size()) ++pos;
  if (scan == kScanLeft && pos > 1) --pos;
  if (scan == kScanHome) pos = 1;
  if (scan == kScanEnd) pos = text.size() + 1;
  if (scan == kScanDel && pos <= text.size()) text.erase(pos - 1, 1);
}

// Inserts at the cursor, or deletes the character before it. With "abc" and pos 3, Backspace makes
// pos 2 and erases index 1, leaving "ac". Once maxLength is reached, typed characters are dropped.
void EditByChar(unsigned char ch, int maxLength, std::size_t& pos, std::string& text) {
  if (ch == kBackspace && pos > 1) {
    --pos;
    text.erase(pos - 1, 1);
  } else if (Typeable(ch) && text.size() < static_cast<std::size_t>(maxLength)) {
    text.insert(pos - 1, 1, static_cast<char>(ch));
    ++pos;
  }
}

void Redraw(int column, int row, const std::string& text, std::size_t pos) {
  console::CursorOff();
  console::MoveCursor(column, row);
  // The row is cleared first because a deletion leaves the text shorter than what stands there.
  console::ClearToRowEnd();
  console::WriteText(text);
  console::MoveCursor(column + static_cast<int>(pos) - 1, row);
  console::CursorOn();
}

}  // namespace

bool Typeable(unsigned char ch) { return (ch >= 32 && ch <= 175) || (ch >= 224 && ch <= 253); }

bool FieldDone(unsigned char key, bool extended, int maxLength, std::uint8_t& formDone) {
  formDone = 0;
  bool forward = key == console::kReturn && !extended;
  bool down = key == kScanDown && extended;
  bool up = key == kScanUp && extended;
  if (maxLength == kAuthorField && (forward || down)) formDone = 1;
  // Up leaves only the author field, and with formDone 0, which sends the form back to the title.
  return forward || down || (maxLength == kAuthorField && up);
}

void EditField(int column, int row, int maxLength, std::uint8_t& formDone, std::string& text) {
  std::size_t pos = 1;
  console::MoveCursor(column, row);
  console::WriteText(text);
  console::MoveCursor(column, row);
  for (;;) {
    unsigned char key = console::ReadKeyByte();
    bool extended = key == 0;
    if (extended) {
      key = console::ReadKeyByte();
      MoveByKey(key, pos, text);
    } else {
      EditByChar(key, maxLength, pos, text);
    }
    Redraw(column, row, text, pos);
    if (FieldDone(key, extended, maxLength, formDone)) return;
  }
}

void EditNovelForm(std::string& title, std::string& author) {
  std::uint8_t formDone = 0;
  while (formDone != 1) {
    // The cursor stands on the author row here, on entry and after Up, so the title is one row
    // higher.
    console::MoveCursor(9, console::CursorRow() - 1);
    console::SetForeground(console::kWhite);
    EditField(9, console::CursorRow(), kTitleField, formDone, title);
    console::WriteLineBreak();
    console::WriteColored(console::kYellow, console::kBlack, " Autor: ");
    // WriteColored has just reset the foreground to the normal one.
    console::SetForeground(console::kWhite);
    EditField(9, console::CursorRow(), kAuthorField, formDone, author);
  }
}

void EditIntoRecordBuffer(std::string title, std::string author) {
  EditNovelForm(title, author);
  console::SetForeground(console::kNormalForeground);
  RecordBuffer.SetTitle(title);
  RecordBuffer.SetAuthor(author);
}

}  // namespace collections
