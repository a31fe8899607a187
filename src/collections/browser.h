// The novel browser: one novel per screen, paging, jumping, and the actions on the novel.
#pragma once

#include <cstdint>

namespace collections {

// The record index of the novel shown; novel number CurrentIndex + 1.
extern std::int32_t CurrentIndex;

// From the start prompt to Esc; needs the collection open and RecordCount set.
void BrowseNovels();
// The title and author of RecordBuffer on two lines, then a blank one.
void WriteNovelLines();
// " Datei enthält ... Romane." and the prompt for the start number, the cursor behind it.
void ShowStartPrompt();

}  // namespace collections
