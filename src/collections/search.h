// The search for a novel by parts of its title and author, with the terms of the last search.
#pragma once

#include <string>
#include <string_view>

namespace collections {

// Lives for one call of the browser.
struct SearchMemory {
  bool made = false;  // a search has been made in this browser call
  std::string title;  // upper-cased
  std::string author;
};
extern SearchMemory SearchTerms;

void ResetSearch();

// Sets CurrentIndex to the next novel whose title and author hold the terms, or leaves it on
// the novel shown when nothing is found.
void SearchNovels();

}  // namespace collections
