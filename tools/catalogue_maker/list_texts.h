// The reference lists: written in UTF-8 in the repository, with references to the catalogues that
// are filled in when the lists are made, and read by the program as CP437.
//
// In a list text
//   {A:12}            is the title of series A novel 12 ({T:..} paperbacks, {B:..} series B),
//   {A:12=Der Titel}  is the same and fixes that novel's title,
//   {A#12}            is the number 12, right-aligned in four columns, checked to exist,
//   {A.12}            is the same number as written, for running text,
//   @A 1-6,8          (a line of its own) lists those novels, one line each: number and title,
//   @report Thema     (a line of its own) is the next KV-Report: report and novel number, topic;
//                     the list needs one such line for every report the catalogue holds,
//   # ...             at the start of a line is a note that is left out.
// The leading blanks of a directive line indent the lines it makes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue_maker/catalogue.h"

namespace catalogue_maker {

struct ListSource {
  std::string name;  // the file name in DATEN, as in the repository
  std::string text;  // UTF-8
};

PinnedTitles CollectPins(const std::vector<ListSource>& lists);

// The list as the program reads it: CP437, lines of at most 80 characters ending in CR LF.
std::string ExpandList(const ListSource& list, const Catalogues& catalogues);

}  // namespace catalogue_maker
