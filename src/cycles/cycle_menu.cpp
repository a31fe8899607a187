/*
 * Alternates between choosing a cycle and showing its summary, whose file name is worked out from
 * the series and the number.
 */
#include "cycles/cycle_menu.h"

#include "console/keyboard.h"
#include "console/screen.h"
#include "cycles/cycle_pages.h"
#include "viewer/viewer.h"

namespace cycles {

// After a summary the page it was chosen on shows again.
void CycleMenu(CycleSeries series) {
  // ChooseCycle changes this variable by reference, so it outlives each summary; a null result
  // ends the loop.
  CyclePage page = FirstPage(series);
  auto drawTitle = [series] {
    console::ClearScreen();
    DrawCycleTitle(series);
  };
  while (const CycleInfo* cycle = ChooseCycle(page, drawTitle)) ShowCycleSummary(series, cycle->number);
}

std::string CycleSummaryFile(CycleSeries series, int number) {
  std::string name = "DATEN\\ZYKLEN\\ZYKLUS";
  if (series == CycleSeries::A) {
    // 7 becomes "07"; the two digits hold numbers up to 99.
    name += static_cast<char>('0' + number / 10);
    name += static_cast<char>('0' + number % 10);
  } else {
    name += '_';
    // 1 gives A and 9 gives I, the letters that SeriesBCycles has as keys.
    name += static_cast<char>('A' + number - 1);  // the cycle's key
  }
  return name + ".TXT";
}

void ShowCycleSummary(CycleSeries series, int number) {
  viewer::ShowDocument("VESKAR V" VESKAR_VERSION " - Zyklenzusammenfassung",
                       CycleSummaryFile(series, number));
}

}  // namespace cycles
