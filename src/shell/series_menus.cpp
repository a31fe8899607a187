#include "shell/series_menus.h"

namespace shell {

// The series menus come with the novel collections; until then the entries lead back.
void SeriesAMenu() {}
void SeriesBMenu() {}

}  // namespace shell
