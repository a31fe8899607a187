/*
 * Runs the menu of one collection file while holding a lock on it. CollectionMenu opens and locks
 * the file, then repeats counting the records, drawing the menu and carrying out one choice until
 * Esc, and closes the file on the way out. The entry, browsing and statistics screens run inside
 * that loop, while the file is open and locked.
 */
#include "shell/collection_menu.h"

#include <string>

#include "catalogue/collection_file.h"
#include "catalogue/collection_screen.h"
#include "collections/browser.h"
#include "collections/data_entry.h"
#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "cp437/cp437.h"
#include "statistics/statistics_menu.h"

namespace shell {
namespace {

using collections::CurrentKind;

// Only the key is highlighted, which is why the line comes in pieces: the first entry reads "  <E>
// -  Daten eingeben". Lead and text are padded so that the dashes line up, also for the longer
// Esc.
void WriteEntry(std::string_view lead, std::string_view key, std::string_view text) {
  console::WriteColored(console::kLightGreen, console::kBlack, lead);
  console::WriteColored(console::kLightMagenta, console::kBlack, key);
  console::WriteColored(console::kLightGreen, console::kBlack, ">");
  console::WriteText(text);
  console::WriteLineBreak();
}

void DrawMenu() {
  collections::DrawCollectionHeader();
  console::WriteLineBreak();
  console::WriteLineBreak();
  // The file's own count, so a deletion beyond the novels the count can name shows too.
  console::WriteColored(
      console::kLightRed, console::kBlack,
      std::string(" Datei enthält "_cp) + std::to_string(collections::CollectionFile.Size()));
  console::WriteLineColored(console::kLightRed, console::kBlack, CurrentKind().unitWord);
  console::WriteLineBreak();
  if (CurrentKind().entry) WriteEntry("  <", "E", "   -  Daten eingeben");
  WriteEntry("  <", "A", "   -  Daten ausgeben");
  WriteEntry("  <", "S", "   -  Autorenstatistik");
  WriteEntry(" <", "Esc", "  -  Ende");
}

unsigned char ReadChoice() {
  for (;;) {
    unsigned char key = console::UpCase(console::ReadMenuKey());
    // E is accepted under the same condition under which DrawMenu shows it; other keys are
    // ignored.
    if (key == 'A' || key == 'S' || key == console::kEsc || (key == 'E' && CurrentKind().entry)) return key;
  }
}

}  // namespace

// A second window on the same file would overwrite or cut off what the first one writes.
void CollectionMenu() {
  using namespace collections;
  OpenCollection();
  if (!CollectionFile.TryLock()) {
    // The file is already open at this point, so this early way out has to close it as well.
    CollectionFile.Close();
    ShowCollectionNotice(" Die Datei wird gerade in einem anderen Fenster bearbeitet.");
    return;
  }
  for (;;) {
    // Counted anew on each round, since the choice just carried out may have changed the number of
    // records.
    RecordCount = RecordsInFile();
    DrawMenu();
    unsigned char key = ReadChoice();
    if (key == console::kEsc) break;
    if (key == 'E') EnterNovel();
    if (key == 'A') BrowseNovels();
    if (key == 'S') statistics::StatisticsMenu();
  }
  CollectionFile.Close();
}

}  // namespace shell
