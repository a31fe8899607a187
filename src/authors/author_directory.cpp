/*
 * Lets the user pick an author by key and shows that author's documents. DrawDirectory paints the
 * whole table in two columns, AuthorForKey turns a key into a table row, and ShowAuthor builds the
 * file paths from the row's stem. The list is painted again after each author, and Esc is the way
 * out.
 */
#include "authors/author_directory.h"

#include <string>

#include "authors/author_table.h"
#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "console/title_frame.h"
#include "viewer/picture_viewer.h"
#include "viewer/viewer.h"

namespace authors {
namespace {

constexpr int kKeyColor = console::kLightRed;
constexpr int kTextColor = console::kLightGreen;
constexpr int kLeftColumnRows = 16;

void WriteEntry(std::string_view key, std::string_view text) {
  console::WriteText("<");
  console::WriteColored(kKeyColor, console::kBlack, key);
  console::WriteText(">");
  console::WriteColored(kTextColor, console::kBlack, text);
}

void DrawDirectory() {
  console::ClearScreen();
  console::WriteTitleFrame(34, "A u t o r e n");
  console::ShowStatusLine();
  console::WriteLineBreak();
  console::WriteLineBreak();
  for (int i = 0; i < kAuthorCount; ++i) {
    bool left = i < kLeftColumnRows;
    // Entry 15 closes the left column in row 21; entry 16 opens the right one at column 45, row 6.
    console::MoveCursor(left ? 13 : 45, 6 + (left ? i : i - kLeftColumnRows));
    WriteEntry(std::string_view(&AuthorTable[i].key, 1), AuthorTable[i].displayText);
  }
  // The last entry, number 30, stands in row 20, so three breaks lead to row 23.
  for (int i = 0; i < 3; ++i) console::WriteLineBreak();
  console::MoveCursor(36, console::CursorRow());
  WriteEntry("Esc", " Ende");
}

const AuthorInfo* AuthorForKey(unsigned char key) {
  for (const AuthorInfo& author : AuthorTable)
    if (static_cast<unsigned char>(author.key) == console::UpCase(key)) return &author;
  return nullptr;
}

void ShowAuthor(const AuthorInfo& author) {
  std::string stem(author.stem);
  viewer::ShowDocument("VESKAR V" VESKAR_VERSION " - Autoren", "DATEN\\AUTOREN\\" + stem + ".TXT");
  if (author.photo) viewer::RunPictureViewer("FV.EXE", "-m 101 BILDER\\AUTOREN\\" + stem + ".GIF");
}

}  // namespace

void AuthorDirectory() {
  for (;;) {
    DrawDirectory();
    const AuthorInfo* chosen = nullptr;
    unsigned char key = 0;
    // Keys that belong to no author are read and dropped without a redraw. Esc is in no row, so it
    // leaves chosen null.
    while (chosen == nullptr && key != console::kEsc) {
      key = console::ReadMenuKey();
      chosen = AuthorForKey(key);
    }
    if (chosen == nullptr) return;
    ShowAuthor(*chosen);
  }
}

}  // namespace authors
