// The menu of one collection, reached from a series menu.
#pragma once

namespace shell {

// Opens the file of CollectionKind, offers data entry, the browser and the statistics, and
// closes it on Esc.
void CollectionMenu();

}  // namespace shell
