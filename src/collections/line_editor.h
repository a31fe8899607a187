// The one-line field editor and the two-field form for title and author.
#pragma once

#include <cstdint>
#include <string>

namespace collections {

inline constexpr int kTitleField = 50;
inline constexpr int kAuthorField = 30;

// The characters a field takes: not the control codes, the box-drawing and shade characters
// (176-223), 254 and 255.
bool Typeable(unsigned char ch);

// Whether the key just read ends a field of this length (50 title, 30 author). Sets formDone
// to 1 only when an author field ends with Return or Down.
bool FieldDone(unsigned char key, bool extended, int maxLength, std::uint8_t& formDone);

// Edits the text in place at (column, row) in the current colour until FieldDone says so.
void EditField(int column, int row, int maxLength, std::uint8_t& formDone, std::string& text);

// Title on the row above the cursor, author on the cursor row, both from column 9, until
// the author field is left with Return or Down.
void EditNovelForm(std::string& title, std::string& author);
// The form from these texts; what it ends with goes into RecordBuffer, and the foreground is
// the normal one again.
void EditIntoRecordBuffer(std::string title, std::string author);

}  // namespace collections
