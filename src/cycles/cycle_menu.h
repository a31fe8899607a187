// The cycle menu of a series: its cycle table, and the summary of the cycle chosen.
#pragma once

#include <string>

#include "cycles/cycle_tables.h"

namespace cycles {

// Runs until Esc; the screen still shows the last page drawn.
void CycleMenu(CycleSeries series);

// "DATEN\ZYKLEN\ZYKLUS01.TXT" ... "ZYKLUS26.TXT" for series A, "ZYKLUS_A.TXT" ... for series B.
std::string CycleSummaryFile(CycleSeries series, int number);

// Shows the summary in the document viewer until the user leaves it.
void ShowCycleSummary(CycleSeries series, int number);

}  // namespace cycles
