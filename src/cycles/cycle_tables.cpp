/*
 * Holds the rows of both series as constants and hands out the slice that a page shows. Nothing is
 * copied, so pages are drawn from and searched in the same rows, and the order here is the order
 * on the screen. The names pass through _cp and are CP437 bytes, while the periods are plain ASCII
 * padded with blanks to keep the numbers behind them in line.
 */
#include "cycles/cycle_tables.h"

#include "cp437/cp437.h"

namespace cycles {

// Each range starts one after the end of the row above. Keys must be upper case, because
// CycleForKey converts only the pressed key. Cycle 26 has the key 1: ChooseCycle tests for a page
// turn first, so a Z on page A2 would turn back to A1 and never choose a row.
const CycleInfo SeriesACycles[26] = {
    {1, 'A', "Die Sternenpforte von Aldebar"_cp, "1971-1984    ", 1, 49, false},
    {2, 'B', "Das Erbe der Tharonen"_cp, "2040-2045    ", 50, 99, false},
    {3, 'C', "Die Schwarmwelten"_cp, "2102-2114    ", 100, 149, false},
    {4, 'D', "Der Aufstand der Kolonien"_cp, "2326-2329    ", 150, 199, false},
    {5, 'E', "Die Nebelfürsten"_cp, "2400-2406    ", 200, 299, false},
    {6, 'F', "Das Zeitgefängnis"_cp, "2435-2437    ", 300, 399, false},
    {7, 'G', "Die Wächter von Quarnos"_cp, "3430-3438    ", 400, 499, false},
    {8, 'H', "Der Krieg der Kristalle"_cp, "3438-3443    ", 500, 569, false},
    {9, 'I', "Die Flucht nach Vandor"_cp, "3444         ", 570, 599, false},
    {10, 'J', "Das Imperium der Stille"_cp, "3444-3458    ", 600, 649, false},
    {11, 'K', "Die Sporen des Chaos"_cp, "3459-3460    ", 650, 699, false},
    {12, 'L', "Die Rückkehr der Vergessenen"_cp, "3580-3582    ", 700, 799, false},
    {13, 'M', "Das galaktische Konzil"_cp, "3582-3586    ", 800, 867, false},
    {14, 'N', "Die Dunkelwolke"_cp, "3585-3587    ", 868, 899, false},
    {15, 'O', "Der Ring von Meridian"_cp, "3587         ", 900, 999, false},
    {16, 'P', "Die Hüter des Lichts"_cp, " 424 SKR     ", 1000, 1099, false},
    {17, 'Q', "Das Netz der Maschinen"_cp, " 426- 427 SKR", 1100, 1199, false},
    {18, 'R', "Die Stadt unter dem Eis"_cp, " 427- 430 SKR", 1200, 1299, false},
    {19, 'S', "Der Pakt der sieben Welten"_cp, " 445- 447 SKR", 1300, 1349, false},
    {20, 'T', "Die Säulen der Ewigkeit"_cp, " 447- 448 SKR", 1350, 1399, false},
    {21, 'U', "Das Sternenmeer von Karrhun"_cp, "1143-1147 SKR", 1400, 1499, false},
    {22, 'V', "Die Herren der Gezeiten"_cp, "1169-1174 SKR", 1500, 1599, false},
    {23, 'W', "Der Schatten des Zwillingssterns"_cp, "1200-1201 SKR", 1600, 1649, false},
    {24, 'X', "Die Brücken zu den fernen Sternhaufen"_cp, "1201-1216 SKR", 1650, 1699, false},
    {25, 'Y', "Das Vermächtnis der ersten Siedler"_cp, "1216-1218 SKR", 1700, 1749, false},
    {26, '1', "Die Chronik der verlorenen Flotte"_cp, "1218-     SKR", 1750, 1799, true},
};

// Key and number must stay in step here, because CycleSummaryFile works out the letter from the
// number. The ranges join without gaps, as in series A.
const CycleInfo SeriesBCycles[9] = {
    {1, 'A', "Das Erwachen von Zemir"_cp, "  ? - ?      ", 1, 99, false},
    {2, 'B', "Die Tore der Zeit"_cp, "  ? - ?      ", 100, 199, false},
    {3, 'C', "Der Fluch der Kalvaren"_cp, "  ? - ?      ", 200, 299, false},
    {4, 'D', "Die Jagd durch die Epochen"_cp, "  ? - ?      ", 300, 399, false},
    {5, 'E', "Das Reich der Schattenkönige"_cp, "  ? - ?      ", 400, 499, false},
    {6, 'F', "Die Insel im Nichts"_cp, "  ? - ?      ", 500, 549, false},
    {7, 'G', "Der gläserne Kontinent"_cp, "  ? - ?      ", 550, 599, false},
    {8, 'H', "Die letzte Expedition"_cp, "  ? - ?      ", 600, 674, false},
    {9, 'I', "Das Ende der Zeitlinien"_cp, "  ? - ?      ", 675, 850, false},
};

std::span<const CycleInfo> CyclesOnPage(CyclePage page) {
  switch (page) {
    case CyclePage::A1: return std::span(SeriesACycles).first(13);
    // Takes what is left after the first 13 rows, which is cycles 14 to 26.
    case CyclePage::A2: return std::span(SeriesACycles).subspan(13);
    case CyclePage::B: return SeriesBCycles;
  }
  // Reached only with a value outside the enum; the page then has no rows, and Esc is the one key
  // that counts.
  return {};
}

}  // namespace cycles
