/*
 * Runs the menu of one collection from opening its file to closing it. CollectionMenu locks the
 * file, then counts, draws, reads a key and runs the chosen part until Esc. The title, the count's
 * wording and the offer of data entry depend on CollectionKind, which must be set beforehand.
 */
#include <algorithm>
#include <string>

#include "collections/browser.h"
#include "collections/collection_file.h"
#include "collections/data_entry.h"
#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "console/title_frame.h"
#include "platform/cp437.h"
#include "statistics/statistics_menu.h"

namespace collections {
namespace {

struct KindInfo {
  int titleColumn;
  std::string_view title;
  std::string_view unitWord;
  bool entry;  // data entry is offered
};

// Row 0 belongs to kind 1, so the order must follow the kind numbers.
constexpr KindInfo kKinds[] = {
    {18, "K a d e n   V o r l i x   H e f t r o m a n e", " Heftromane.", true},
    {15, "K a d e n   V o r l i x   T a s c h e n b ü c h e r"_cp, " Taschenbücher."_cp, true},
    {25, "Z e m i r   H e f t r o m a n e", " Heftromane.", false},
};
// Measured in CP437 bytes; the "ü" of the second title counts once.
static_assert(kKinds[0].title.size() == 45 && kKinds[1].title.size() == 51 && kKinds[2].title.size() == 31);

// The clamp lets a kind of 0 fall back to the first row instead of indexing before the table.
const KindInfo& Kind() { return kKinds[std::clamp<int>(CollectionKind, 1, 3) - 1]; }

// The lead brings its own blanks and "<", so the shorter lead before "Esc" keeps the dashes of all
// rows in column 9.
void WriteEntry(std::string_view lead, std::string_view key, std::string_view text) {
  console::WriteColored(10, 0, lead);
  console::WriteColored(13, 0, key);
  console::WriteColored(10, 0, ">");
  console::WriteText(text);
  console::WriteLineBreak();
}

void DrawMenu() {
  DrawCollectionHeader();
  console::WriteLineBreak();
  console::WriteLineBreak();
  // The file's own count, so a deletion beyond the novels the count can name shows too.
  console::WriteColored(12, 0, std::string(" Datei enthält "_cp) + std::to_string(CollectionFile.Size()));
  console::WriteLineColored(12, 0, Kind().unitWord);
  console::WriteLineBreak();
  if (Kind().entry) WriteEntry("  <", "E", "   -  Daten eingeben");
  WriteEntry("  <", "A", "   -  Daten ausgeben");
  WriteEntry("  <", "S", "   -  Autorenstatistik");
  WriteEntry(" <", "Esc", "  -  Ende");
}

unsigned char ReadChoice() {
  for (;;) {
    unsigned char key = console::UpCase(console::ReadMenuKey());
    // E is ignored where the menu does not offer it, so CollectionMenu can act on the key without
    // asking again.
    if (key == 'A' || key == 'S' || key == console::kEsc || (key == 'E' && Kind().entry)) return key;
  }
}

}  // namespace

void DrawCollectionHeader() {
  console::ClearScreen();
  console::ShowStatusLine();
  console::WriteTitleFrame(Kind().titleColumn, Kind().title);
}

bool HasCycles() { return CollectionKind != 2; }

void WriteKeyLine(std::string_view before, std::string_view key, std::string_view after) {
  console::WriteText(before);
  console::WriteColored(13, 0, key);
  console::WriteText(after);
  console::WriteLineBreak();
}

void ShowCollectionNotice(std::string_view line) {
  DrawCollectionHeader();
  console::WriteLineBreak();
  console::WriteLineBreak();
  console::WriteLineColored(12, 0, line);
  console::WriteLineBreak();
  console::WriteColored(14, 0, " Bitte eine Taste drücken..."_cp);
  console::ReadMenuKey();
}

// A second window on the same file would overwrite or cut off what the first one writes.
void CollectionMenu() {
  OpenCollection();
  // The lock is tried on the opened file. On failure the file is closed before the notice waits
  // for a key, so this window does not hold it meanwhile.
  if (!CollectionFile.TryLock()) {
    CollectionFile.Close();
    ShowCollectionNotice(" Die Datei wird gerade in einem anderen Fenster bearbeitet.");
    return;
  }
  for (;;) {
    // Counted anew each turn, because data entry and deletion change the file; the browser needs
    // the fresh number.
    RecordCount = RecordsInFile();
    DrawMenu();
    unsigned char key = ReadChoice();
    // Leaves the loop, not the function, so that the file is closed below.
    if (key == console::kEsc) break;
    if (key == 'E') EnterNovel();
    if (key == 'A') BrowseNovels();
    if (key == 'S') statistics::StatisticsMenu();
  }
  CollectionFile.Close();
}

}  // namespace collections
