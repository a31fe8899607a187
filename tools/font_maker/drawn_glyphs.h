// Glyphs drawn for this project, for the CP437 characters the console font has none of or shows
// as another character (its Greek letters are box pieces).
#pragma once

#include <map>
#include <string>

namespace font_maker {

// Eight rows of eight pixels each, top first, '#' set and '.' clear.
const std::map<unsigned char, std::string>& DrawnGlyphs();

}  // namespace font_maker
