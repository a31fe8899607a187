// The cycle tables drawn as text pages, and the keys that pick a cycle on them.
#pragma once

#include <functional>
#include <optional>

#include "cycles/cycle_tables.h"

namespace cycles {

// The framed title of a series' cycle guide on rows 1-3 of a cleared screen, then the status
// line; the cursor ends in column 1 of row 6.
void DrawCycleTitle(CycleSeries series);

// One page from the cursor's row on: column heads, the cycles, the footer. Reads no key; the
// cursor ends right after the footer, in the colours 7 on 0.
void DrawCyclePage(CyclePage page);

// The cycle of the page whose key is the upper-cased key, or nullptr.
const CycleInfo* CycleForKey(CyclePage page, unsigned char key);

// The page a series' guide opens on.
CyclePage FirstPage(CycleSeries series);

// The page the footer key turns to ("W" on page 1, "Z" on page 2), if the key turns one.
std::optional<CyclePage> TurnedPage(CyclePage page, unsigned char key);

// Reads keys until one counts on the page: Esc, a cycle key or the page's turning key. The key
// comes back upper-cased; all others are dropped.
unsigned char ReadCyclePageKey(CyclePage page);

// Shows the page under what drawHeading draws on a cleared screen, turning pages with their
// footer keys, until a cycle is chosen (its row) or Esc (nullptr); page is left on the page
// shown last.
const CycleInfo* ChooseCycle(CyclePage& page, const std::function<void()>& drawHeading);

}  // namespace cycles
