// The menus of the two series, reached from the main menu.
#pragma once

namespace shell {

void SeriesAMenu();
void SeriesBMenu();

}  // namespace shell
