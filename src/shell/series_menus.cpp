/*
 * Builds the menus of the two series from constant tables and runs them with RunBoxMenu. Each
 * entry names a function without parameters that opens a collection, the cycles, the authors or a
 * text document. These functions return false so that the menu comes back afterwards; Leave alone
 * returns true and ends it.
 */
#include "shell/series_menus.h"

#include <string>

#include "authors/author_directory.h"
#include "catalogue/collection_file.h"
#include "cp437/cp437.h"
#include "cycles/cycle_menu.h"
#include "shell/box_menu.h"
#include "shell/collection_menu.h"
#include "viewer/viewer.h"

namespace shell {
namespace {

bool OpenCollection(collections::Kind kind) {
  // CollectionMenu takes no argument, so the kind is handed over in this global and must be set
  // first. The author statistics compare the same global with the joint novels.
  collections::CollectionKind = kind;
  CollectionMenu();
  return false;
}

bool SeriesANovels() { return OpenCollection(collections::Kind::SeriesANovels); }
bool SeriesAPaperbacks() { return OpenCollection(collections::Kind::SeriesAPaperbacks); }
bool SeriesBNovels() { return OpenCollection(collections::Kind::SeriesBNovels); }

bool SeriesACycles() {
  cycles::CycleMenu(cycles::CycleSeries::A);
  return false;
}

bool SeriesBCycles() {
  cycles::CycleMenu(cycles::CycleSeries::B);
  return false;
}

// Both series menus share this entry, since the directory is opened without naming a series.
bool Authors() {
  authors::AuthorDirectory();
  return false;
}

// Each list is captioned with the program, its version and the subject.
bool Show(std::string_view subject, std::string_view fileName) {
  viewer::ShowDocument("VESKAR V" VESKAR_VERSION " - " + std::string(subject), fileName);
  return false;
}

bool SeriesAHardcovers() { return Show("Hardcover", "DATEN\\KV-HARD.TXT"); }
bool Bearers() { return Show("Vitalkern-Träger"_cp, "DATEN\\VK.TXT"); }
bool Mutants() { return Show("Mutanten", "DATEN\\MUTANTEN.TXT"); }
bool SeriesADrawings() { return Show("Rißzeichnungen"_cp, "DATEN\\KV-RISS.TXT"); }
bool Reports() { return Show("KV-Reporte", "DATEN\\KVR.TXT"); }
bool TimeAdventures() { return Show("Zemir-Zeitabenteuer", "DATEN\\ZE-ZEIT.TXT"); }
bool SeriesBHardcovers() { return Show("Zemir-Hardcover", "DATEN\\ZE-HARD.TXT"); }
bool SeriesBDrawings() { return Show("Zemir-Rißzeichnungen"_cp, "DATEN\\ZE-RISS.TXT"); }

bool Leave() { return true; }

// The third number is the column where the label starts, chosen to centre it near column 27 or 55:
// "Hardcover" runs from 23 to 31. The number after the label is the position of the key letter in
// it, counted from 0, so D in "Hardcover" is 3. A changed label needs both worked out again.
constexpr MenuEntry kSeriesAEntries[] = {
    {17, 5, 22, "Heftromane", 0, 'H', SeriesANovels},
    {45, 5, 49, "Taschenbücher"_cp, 0, 'T', SeriesAPaperbacks},
    {17, 9, 23, "Hardcover", 3, 'D', SeriesAHardcovers},
    {45, 9, 52, "Zyklen", 1, 'Y', SeriesACycles},
    {17, 13, 23, "VK-Träger"_cp, 0, 'V', Bearers},
    {45, 13, 51, "Mutanten", 0, 'M', Mutants},
    {17, 17, 24, "Autoren", 0, 'A', Authors},
    {45, 17, 48, "Rißzeichnungen"_cp, 0, 'R', SeriesADrawings},
    {17, 21, 22, "KV-Reporte", 0, 'K', Reports},
    {45, 21, 53, "Ende", 0, 'E', Leave},
};

// Keys are unique within a menu: "Zeitabenteuer" has Z here, so "Zyklen" answers to Y, as in the
// other menu.
constexpr MenuEntry kSeriesBEntries[] = {
    {17, 6, 22, "Heftromane", 0, 'H', SeriesBNovels},
    {45, 6, 52, "Zyklen", 1, 'Y', SeriesBCycles},
    {17, 10, 21, "Zeitabenteuer", 0, 'Z', TimeAdventures},
    {45, 10, 51, "Hardcover", 3, 'D', SeriesBHardcovers},
    {17, 14, 24, "Autoren", 0, 'A', Authors},
    {45, 14, 48, "Rißzeichnungen"_cp, 0, 'R', SeriesBDrawings},
    {31, 19, 39, "Ende", 0, 'E', Leave},
};

// The number is the title's starting column: 55 characters from 13 and 41 characters from 20 are
// both centred on column 40.
constexpr BoxMenu kSeriesAMenu = {"K a d e n   V o r l i x   D a t e n v e r w a l t u n g", 13,
                                  kSeriesAEntries};
constexpr BoxMenu kSeriesBMenu = {"Z e m i r   D a t e n v e r w a l t u n g", 20, kSeriesBEntries};

}  // namespace

void SeriesAMenu() { RunBoxMenu(kSeriesAMenu); }
void SeriesBMenu() { RunBoxMenu(kSeriesBMenu); }

}  // namespace shell
